/*
 * Opens links in the way each store needs, choosing by the link's scheme. The standard, Nook and
 * Nabi handlers report the link to the game statistics before opening it, while the iOS and
 * SnappCloud handlers do not. Links with no special scheme are put together again and opened
 * normally.
 */
#include "host/core/url_handlers.hpp"

#include "host/core/host_services.hpp"
#include "services/bridges/android_os.hpp"
#include "services/bridges/wrapper_tools.hpp"

#include "qf/link.hpp"

namespace host {
namespace {

void openNormally(const SimpleURL& url) { qf::openLink(url.address()); }

// A link without a protocol matches no scheme, and case counts.
bool hasScheme(const SimpleURL& url, std::string_view scheme) { return url.protocol && *url.protocol == scheme; }

// The Nook store application shows a product's page for its own scheme.
void openNookProductPage(const std::string& productId) { qf::openLink("nookdetails://" + productId); }

} // namespace

void StoreURLHandler::countLink(const SimpleURL& url) const {
  // Logs the part after the scheme, and nothing when there is no game data service.
  if (auto& stats = needs_.services.gameData) stats->logStat(services::IGameDataAPI::STAT_HANDLE_URL, url.rest);
}

void StandardURLHandler::handleURL(const SimpleURL& url) {
  countLink(url);
  openNormally(url);
}

void NookURLHandler::handleURL(const SimpleURL& url) {
  countLink(url);
  if (hasScheme(url, "nookdetails")) openNookProductPage(url.rest);
  else openNormally(url);
}

void NabiURLHandler::handleURL(const SimpleURL& url) {
  countLink(url);
  if (hasScheme(url, "nabidetails")) {
    debug("opening package:" + url.rest);
    // The store takes the bare rest, without the scheme.
    services::WrapperTools::launchNabiStore(url.rest);
  } else {
    openNormally(url);
  }
}

void iOSURLHandler::handleURL(const SimpleURL& url) {
  // Links with this scheme are dropped without opening anything.
  if (hasScheme(url, "something")) return;
  openNormally(url);
}

void SnappCloudURLHandler::handleURL(const SimpleURL& url) {
  if (hasScheme(url, "appplace")) {
    // Unlike the Nabi launch, the intent gets the full address, scheme included.
    services::AndroidOS::launchViewIntent(url.address());
    debug(url.address());
  } else {
    openNormally(url);
  }
}

} // namespace host
