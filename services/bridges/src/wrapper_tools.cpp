/*
 * Gives typed answers from calls on the run's shared tool context, opened at first use. Nothing is
 * cached, so each request asks the native side anew. The package functions share one
 * fetch-and-parse step and then keep the part of each row they need.
 */
#include "services/bridges/wrapper_tools.hpp"

#include "services/bridges/device_id.hpp"
#include "services/bridges/extension_context.hpp"

namespace services {
namespace {

const ExtensionContext& tools() { return staticContext(WrapperTools::EXTENSION_ID); }

// Rows of "getInstalledPackages"; none unless it answered a text.
std::optional<std::vector<PackageInfo>> installedPackages() {
  // Missing, failed and non-text answers all become nullopt here; an empty text is still an answer
  // and gives an empty list.
  std::optional<std::string> answer = tools().call("getInstalledPackages").text();
  if (!answer) return std::nullopt;
  return parseInstalledPackages(*answer);
}

} // namespace

std::string WrapperTools::getLocaleCountry() { return tools().call("getLocaleCountry").text().value_or(""); }

std::string WrapperTools::getDeviceID() {
  // An empty native id is still a text and is hashed as it stands; only nullopt leads to the local
  // id.
  std::optional<std::string> nativeId = tools().call("getAndroidID").text();
  return hashDeviceId(nativeId ? *nativeId : localUniqueId());
}

// Gives the hash as well, not the raw id the native side answers.
std::string WrapperTools::getAndroidID() { return getDeviceID(); }

void WrapperTools::logDebug(const std::string& tag, const std::string& message) {
  tools().call("logDebug", {tag, message});
}

void WrapperTools::logError(const std::string& tag, const std::string& message) {
  tools().call("logError", {tag, message});
}

void WrapperTools::makeToast(const std::string& text) { tools().call("makeToast", {text}); }

std::optional<std::vector<PackageInfo>> WrapperTools::getInstalledPackages() { return installedPackages(); }

std::optional<std::vector<std::string>> WrapperTools::getInstalledPackageIDs() {
  auto packages = installedPackages();
  if (!packages) return std::nullopt;
  std::vector<std::string> ids;
  for (PackageInfo& package : *packages) ids.push_back(std::move(package.packageId));
  return ids;
}

std::optional<std::vector<std::string>> WrapperTools::getInstalledPackageLabels() {
  auto packages = installedPackages();
  if (!packages) return std::nullopt;
  std::vector<std::string> labels;
  // Rows without a label are skipped, so positions here need not match those of
  // getInstalledPackageIDs().
  for (PackageInfo& package : *packages)
    if (package.label && !package.label->empty()) labels.push_back(std::move(*package.label));
  return labels;
}

void WrapperTools::launchNabiStore(const std::string& appId) { tools().call("launchNabiStore", {appId}); }

} // namespace services
