/*
 * Wraps a native extension that may be absent, and keeps the shared contexts in one map by id. A
 * context starts unopened and counts as missing until opened: openOnce() tries a single time,
 * open() tries again while nothing was found. Users of processContext() must open it themselves;
 * staticContext() does so for its callers.
 */
#include "services/bridges/extension_context.hpp"

#include <exception>
#include <map>

namespace services {

std::optional<std::string> NativeAnswer::text() const {
  if (outcome != Outcome::Answered || !value.isText()) return std::nullopt;
  return value.text();
}

std::optional<double> NativeAnswer::number() const {
  if (outcome != Outcome::Answered || !value.isNumber()) return std::nullopt;
  return value.number();
}

ExtensionContext::ExtensionContext(std::string extensionId) : id_(std::move(extensionId)) {}

void ExtensionContext::openOnce() {
  if (!tried_) open();
}

bool ExtensionContext::open() {
  // Set before the attempt, so one that finds nothing also counts and openOnce() does not repeat
  // it.
  tried_ = true;
  if (extension_) return false;
  extension_ = qf::NativeExtension::create(id_);
  return extension_ != nullptr;
}

NativeAnswer ExtensionContext::call(const std::string& function, const qf::List& args,
                                    const qf::SecretArgs& secretArgs) const {
  if (!extension_) return {};
  try {
    return {NativeAnswer::Outcome::Answered, extension_->call(function, args, secretArgs)};
  } catch (const std::exception&) {
    // The runtime traced the failure; the bridge answers its fallback.
    return {NativeAnswer::Outcome::Failed, {}};
  }
}

qf::Value ExtensionContext::callOrThrow(const std::string& function, const qf::List& args,
                                        const qf::SecretArgs& secretArgs) const {
  if (!extension_) throw qf::NativeExtensionError("extension " + id_ + " is missing");
  return extension_->call(function, args, secretArgs);
}

void ExtensionContext::onStatus(const std::string& purpose, StatusListener listener) {
  // The context is tested first, so a call made before opening does not use up its purpose and can
  // be repeated later. For a purpose already held, the new listener is dropped and the first
  // stays.
  if (!extension_ || !listening_.insert(purpose).second) return;
  extension_->on(qf::StatusEvent::STATUS, [listener = std::move(listener)](qf::Event& event) {
    if (auto* status = event.as<qf::StatusEvent>()) listener(*status);
  });
}

namespace {
std::map<std::string, ExtensionContext, std::less<>>& processContexts() {
  static std::map<std::string, ExtensionContext, std::less<>> contexts;
  return contexts;
}
} // namespace

ExtensionContext& processContext(const std::string& extensionId) {
  auto& contexts = processContexts();
  auto it = contexts.find(extensionId);
  // A map does not move its elements on insertion, so references handed out earlier stay valid as
  // contexts are added.
  if (it == contexts.end()) it = contexts.emplace(extensionId, ExtensionContext(extensionId)).first;
  return it->second;
}

ExtensionContext& staticContext(const std::string& extensionId) {
  ExtensionContext& context = processContext(extensionId);
  context.openOnce();
  return context;
}

// Destroys the shared contexts, so references taken before this call must be fetched again.
void forgetProcessContexts() { processContexts().clear(); }

} // namespace services
