#pragma once
// Typed events with capture, target and bubble phases, listener priority and
// re-entrant dispatch.
#include "qf/domain.hpp"
#include "qf/value.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qf {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
public:
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* EXIT_FRAME = "exitFrame";
  static constexpr const char* ADDED = "added";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* CANCEL = "cancel";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* OPEN = "open";
  static constexpr const char* SOUND_COMPLETE = "soundComplete";
  static constexpr const char* EXITING = "exiting";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }
  EventPhase eventPhase() const { return phase_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }

  void stopPropagation() { stopped_ = true; }
  void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
  void preventDefault() {
    if (cancelable_) prevented_ = true;
  }
  bool isDefaultPrevented() const { return prevented_; }

  // Free-form payload for events that carry a value.
  Value data;

  template <class T> T* as() { return dynamic_cast<T*>(this); }

private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_, cancelable_;
  EventPhase phase_ = EventPhase::None;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  bool stopped_ = false, stoppedNow_ = false, prevented_ = false;
};

using EventListener = Callback<Event&>;

class EventDispatcher {
public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher();

  // Higher priorities run first, equal ones in the order added. Adding the
  // same listener again for the same type and phase is ignored.
  void addEventListener(const std::string& type, EventListener listener, bool useCapture = false,
                        int priority = 0, bool weakReference = false);
  void removeEventListener(const std::string& type, const EventListener& listener, bool useCapture = false);
  // Convenience: wraps `fn` and returns the listener for a later remove.
  template <class F>
  EventListener on(const std::string& type, F&& fn, bool useCapture = false, int priority = 0) {
    EventListener l(std::forward<F>(fn));
    addEventListener(type, l, useCapture, priority);
    return l;
  }
  bool hasEventListener(const std::string& type) const;
  // Whether this object or an ancestor listens for `type`.
  bool willTrigger(const std::string& type) const;
  // Returns false when a listener prevented the default action.
  bool dispatchEvent(Event& event);
  bool dispatchEvent(Event&& event) { return dispatchEvent(event); }
  void removeAllListeners();
  std::size_t listenerCount() const;

  // Live listeners on all dispatchers (leak checks).
  static std::size_t totalListenerCount();

  // Broadcast events (enterFrame, exitFrame, activate, deactivate) go to every
  // dispatcher listening for them, on the display tree or not, in the order
  // they first listened; no capture or bubble phase.
  static bool isBroadcastType(const std::string& type);
  static void broadcast(Event& event);

protected:
  // The dispatcher an event travels to next while capturing and bubbling.
  virtual EventDispatcher* eventParent() const { return nullptr; }
  // A reference that keeps this object alive during a dispatch (null if not shared).
  virtual std::shared_ptr<const void> keepAlive() const { return nullptr; }

private:
  // Removes, from every dispatcher, the listeners made by a stopped domain's
  // code (the loader's, before that module's code is unmapped).
  friend void dropListenersOf(const Domain* domain);
  struct Entry {
    std::string type;
    EventListener listener;
    bool capture;
    int priority;
    bool removed = false;
  };
  void invoke(Event& event, bool capturePhase);
  void prune() const;
  mutable std::vector<std::shared_ptr<Entry>> entries_;
  std::ptrdiff_t broadcastSlot_ = -1;
};

} // namespace qf
