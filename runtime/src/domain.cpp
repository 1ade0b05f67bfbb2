/*
 * Keeps track of which domain's code is running and which callbacks belong to it, so that a domain
 * can be stopped and its code released. A Scope makes a domain current, CallbackCore::make
 * registers new callbacks with it, and releaseAll later destroys their bodies even where others
 * still hold the callback.
 */
#include "qf/domain.hpp"

#include "qf/log.hpp"

#include <algorithm>
#include <atomic>

namespace qf {
namespace {
std::shared_ptr<Domain>& currentSlot() {
  static std::shared_ptr<Domain> slot;
  return slot;
}
std::atomic<std::uint64_t> nextId{1};
} // namespace

std::shared_ptr<Domain> Domain::create(std::string name) {
  return std::shared_ptr<Domain>(new Domain(std::move(name)));
}

Domain::Domain(std::string name) : name_(std::move(name)), id_(nextId++) {}

std::shared_ptr<Domain> Domain::current() { return currentSlot(); }

void Domain::stop() {
  if (stopped_) return;
  stopped_ = true;
  // Moved out first: a hook that calls onStop runs its function at once, as stopped_ is already
  // set.
  auto hooks = std::move(stopHooks_);
  stopHooks_.clear();
  for (auto& h : hooks) h();
}

void Domain::onStop(std::function<void()> fn) {
  if (stopped_) fn();
  else stopHooks_.push_back(std::move(fn));
}

void Domain::track(const std::shared_ptr<DomainBound>& b) {
  // Drop expired entries now and then so a long-lived domain does not grow.
  if (tracked_.size() >= pruneAt_) {
    std::erase_if(tracked_, [](const auto& w) { return w.expired(); });
    // With 100 live entries left, the next sweep waits for 200, so sweeping stays cheap per call.
    pruneAt_ = std::max<std::size_t>(64, tracked_.size() * 2);
  }
  tracked_.push_back(b);
}

void Domain::releaseAll() {
  auto all = std::move(tracked_);
  tracked_.clear();
  for (auto& w : all)
    if (auto b = w.lock()) b->releaseCode();
  onUncaughtError = nullptr;
}

Domain::Scope::Scope(std::shared_ptr<Domain> d) : entered_(std::move(d)), previous_(currentSlot()) {
  currentSlot() = entered_;
  if (entered_) ++entered_->activeCalls_;
}

Domain::Scope::~Scope() {
  if (entered_) --entered_->activeCalls_;
  currentSlot() = previous_;
}

std::shared_ptr<CallbackCore> CallbackCore::make(void* body, Destroy destroy) {
  auto core = std::make_shared<CallbackCore>(body, destroy);
  core->domain = Domain::current();
  // Tells a callback made outside any domain from one whose domain has gone.
  core->hadDomain = !core->domain.expired();
  if (auto d = core->domain.lock()) d->track(core);
  return core;
}

CallbackCore::CallbackCore(void* body, Destroy destroy) : body_(body), destroy_(destroy) {}

CallbackCore::~CallbackCore() { releaseCode(); }

void CallbackCore::releaseCode() {
  void* b = body_;
  // Cleared before the call, so the body is destroyed only once even if destroy_ leads back here.
  body_ = nullptr;
  if (b) destroy_(b);
}

void reportUncaught(const std::shared_ptr<Domain>& domain, const std::string& message) {
  if (domain && domain->onUncaughtError) {
    // A copy, as the handler may replace or clear onUncaughtError while it runs.
    auto handler = domain->onUncaughtError;
    Domain::Scope hostCode(nullptr);
    handler(message);
    return;
  }
  log::error(domain ? "uncaught error in " + domain->name() + ": " + message : "uncaught error: " + message);
}

} // namespace qf
