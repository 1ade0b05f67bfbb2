#pragma once
// Code domains: every callback, timer and listener remembers the module whose
// code made it, so that module can be stopped at once and closed safely later.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qf {

// Something holding code of a domain that must be destroyed before the
// domain's module is closed.
class DomainBound {
public:
  virtual ~DomainBound() = default;
  virtual void releaseCode() = 0;
};

class Domain : public std::enable_shared_from_this<Domain> {
public:
  static std::shared_ptr<Domain> create(std::string name);
  // The domain whose code is running now; null while host code runs.
  static std::shared_ptr<Domain> current();

  const std::string& name() const { return name_; }
  std::uint64_t id() const { return id_; }
  bool stopped() const { return stopped_; }
  // From now on nothing is delivered to this domain's callbacks.
  void stop();
  // How many calls into this domain's code are on the stack.
  int activeCalls() const { return activeCalls_; }

  // Receives errors thrown by the domain's code at a runtime boundary.
  std::function<void(const std::string& message)> onUncaughtError;
  // Runs (once) when the domain stops, e.g. to drop registrations.
  void onStop(std::function<void()> fn);

  // Remembers `b` so releaseAll() can destroy its code before the close.
  void track(const std::shared_ptr<DomainBound>& b);
  // Destroys the code of everything tracked (the module is about to close).
  void releaseAll();

  // Makes this domain current for the lifetime of the scope.
  class Scope {
  public:
    explicit Scope(std::shared_ptr<Domain> d);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    std::shared_ptr<Domain> entered_, previous_;
  };

private:
  explicit Domain(std::string name);
  std::string name_;
  std::uint64_t id_;
  bool stopped_ = false;
  int activeCalls_ = 0;
  std::vector<std::function<void()>> stopHooks_;
  std::vector<std::weak_ptr<DomainBound>> tracked_;
  std::size_t pruneAt_ = 64;
};

// Reports an error that escaped code of `domain` (null: the host's own code).
void reportUncaught(const std::shared_ptr<Domain>& domain, const std::string& message);

// Runs `fn` as code of `domain`: skipped when that domain has stopped or is
// gone, errors are caught and reported. Returns whether `fn` ran to its end.
// `hadDomain` tells whether the callback was made inside a domain at all.
template <class F>
bool runInDomain(const std::weak_ptr<Domain>& weak, bool hadDomain, F&& fn) {
  std::shared_ptr<Domain> d = weak.lock();
  if (hadDomain && (!d || d->stopped())) return false;
  Domain::Scope scope(d);
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const std::exception& e) {
    reportUncaught(d, e.what());
  } catch (...) {
    reportUncaught(d, "unknown error");
  }
  return false;
}

// The shared, type-erased part of a Callback. It is made only inside the
// runtime library, so its type never lives in a module's code: copies left
// anywhere after a module closed are harmless once releaseAll() destroyed
// the body.
class CallbackCore final : public DomainBound {
public:
  using Destroy = void (*)(void*);
  // Tags the core with the domain current now.
  static std::shared_ptr<CallbackCore> make(void* body, Destroy destroy);
  CallbackCore(void* body, Destroy destroy);
  ~CallbackCore() override;
  void releaseCode() override;
  void* body() const { return body_; }
  std::weak_ptr<Domain> domain;
  bool hadDomain = false;

private:
  void* body_;
  Destroy destroy_;
};

// A callable with identity: copies share one body; it is tagged with the
// domain current at its construction and does nothing once that domain stops.
template <class... Args> class Callback {
  using Body = std::function<void(Args...)>;

public:
  Callback() = default;
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, Callback>>>
  Callback(F&& f) : core_(CallbackCore::make(new Body(std::forward<F>(f)), &destroyBody)) {}

  void operator()(Args... args) const {
    if (!core_ || !core_->body()) return;
    auto keep = core_;
    runInDomain(keep->domain, keep->hadDomain, [&] {
      if (auto* body = static_cast<Body*>(keep->body())) (*body)(args...);
    });
  }
  explicit operator bool() const { return core_ && core_->body(); }
  bool operator==(const Callback& o) const { return core_ == o.core_; }
  std::shared_ptr<Domain> domain() const { return core_ ? core_->domain.lock() : nullptr; }
  bool belongsTo(const Domain* d) const {
    return core_ && core_->hadDomain && core_->domain.lock().get() == d;
  }
  const void* identity() const { return core_.get(); }

private:
  static void destroyBody(void* p) { delete static_cast<Body*>(p); }
  std::shared_ptr<CallbackCore> core_;
};

} // namespace qf
