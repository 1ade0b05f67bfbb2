#include "qf/events.hpp"

#include "qf/internal/unload.hpp"

#include <algorithm>
#include <unordered_set>

namespace qf {
namespace {
std::size_t liveListeners = 0;
// Every dispatcher that ever had a listener, for dropping a domain's listeners.
std::unordered_set<EventDispatcher*> listening;
// Dispatchers that listen for broadcast events; null where one was destroyed.
std::vector<EventDispatcher*> broadcastList;
int broadcasting = 0;

void compactBroadcastList(std::vector<EventDispatcher*>& list, auto&& setSlot) {
  std::size_t out = 0;
  for (auto* d : list)
    if (d) {
      setSlot(d, std::ptrdiff_t(out));
      list[out++] = d;
    }
  list.resize(out);
}
} // namespace

EventDispatcher::~EventDispatcher() {
  removeAllListeners();
  listening.erase(this);
  if (broadcastSlot_ >= 0) broadcastList[std::size_t(broadcastSlot_)] = nullptr;
}

void dropListenersOf(const Domain* domain) {
  // The dropped listeners die after the sweep: what they capture may hold the
  // last reference to a dispatcher, whose destructor edits these same lists.
  std::vector<std::shared_ptr<EventDispatcher::Entry>> dropped;
  for (EventDispatcher* d : listening) {
    std::erase_if(d->entries_, [&](const std::shared_ptr<EventDispatcher::Entry>& e) {
      if (e->removed || !e->listener.belongsTo(domain)) return false;
      e->removed = true;
      --liveListeners;
      dropped.push_back(e);
      return true;
    });
  }
}

bool EventDispatcher::isBroadcastType(const std::string& type) {
  return type == Event::ENTER_FRAME || type == Event::EXIT_FRAME || type == Event::ACTIVATE ||
         type == Event::DEACTIVATE;
}

void EventDispatcher::broadcast(Event& event) {
  ++broadcasting;
  std::size_t n = broadcastList.size();
  for (std::size_t i = 0; i < n; ++i) {
    EventDispatcher* d = broadcastList[i];
    if (!d) continue;
    // Held first: pruning dead listeners may drop the last owner of `d`.
    auto alive = d->keepAlive();
    if (!d->hasEventListener(event.type())) continue;
    event.target_ = d;
    event.phase_ = EventPhase::AtTarget;
    event.stopped_ = event.stoppedNow_ = false;
    d->invoke(event, false);
  }
  event.phase_ = EventPhase::None;
  event.currentTarget_ = nullptr;
  if (--broadcasting == 0 && broadcastList.size() > 64) {
    compactBroadcastList(broadcastList, [](EventDispatcher* d, std::ptrdiff_t slot) { d->broadcastSlot_ = slot; });
  }
}

void EventDispatcher::prune() const {
  // Listeners whose module stopped, or whose code was released, are gone.
  // They die after the erase, as their captures may own this dispatcher.
  std::vector<std::shared_ptr<Entry>> dropped;
  std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
    bool dead = !e->removed && !e->listener;
    if (!dead) {
      auto d = e->listener.domain();
      dead = d ? d->stopped() : false;
    }
    if (dead) {
      e->removed = true;
      --liveListeners;
    }
    if (e->removed) dropped.push_back(e);
    return e->removed;
  });
}

void EventDispatcher::addEventListener(const std::string& type, EventListener listener, bool useCapture,
                                       int priority, bool /*weakReference*/) {
  if (!listener) return;
  prune();
  for (auto& e : entries_)
    if (e->type == type && e->capture == useCapture && e->listener == listener) return;
  auto entry = std::make_shared<Entry>(Entry{type, std::move(listener), useCapture, priority});
  auto pos = std::find_if(entries_.begin(), entries_.end(),
                          [&](const std::shared_ptr<Entry>& e) { return e->priority < priority; });
  entries_.insert(pos, std::move(entry));
  ++liveListeners;
  listening.insert(this);
  if (broadcastSlot_ < 0 && isBroadcastType(type)) {
    broadcastSlot_ = std::ptrdiff_t(broadcastList.size());
    broadcastList.push_back(this);
  }
}

void EventDispatcher::removeEventListener(const std::string& type, const EventListener& listener,
                                          bool useCapture) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    auto& e = *it;
    if (!e->removed && e->type == type && e->capture == useCapture && e->listener == listener) {
      e->removed = true;
      --liveListeners;
      // Dies after the erase: its captures may own this dispatcher.
      auto dropped = std::move(e);
      entries_.erase(it);
      return;
    }
  }
}

void EventDispatcher::removeAllListeners() {
  auto dropped = std::move(entries_);
  entries_.clear();
  for (auto& e : dropped)
    if (!e->removed) {
      e->removed = true;
      --liveListeners;
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  prune();
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->type == type; });
}

bool EventDispatcher::willTrigger(const std::string& type) const {
  for (const EventDispatcher* d = this; d; d = d->eventParent())
    if (d->hasEventListener(type)) return true;
  return false;
}

std::size_t EventDispatcher::listenerCount() const {
  prune();
  return entries_.size();
}

std::size_t EventDispatcher::totalListenerCount() { return liveListeners; }

void EventDispatcher::invoke(Event& event, bool capturePhase) {
  if (entries_.empty()) return;
  event.currentTarget_ = this;
  // A snapshot: listeners added now wait for the next dispatch; removed ones
  // are skipped even when they were in the snapshot.
  auto snapshot = entries_;
  for (auto& e : snapshot) {
    if (e->removed || e->type != event.type() || e->capture != capturePhase) continue;
    e->listener(event);
    if (event.stoppedNow_) break;
  }
}

bool EventDispatcher::dispatchEvent(Event& event) {
  event.target_ = this;
  event.stopped_ = event.stoppedNow_ = false;
  std::vector<EventDispatcher*> path;
  for (EventDispatcher* d = eventParent(); d; d = d->eventParent()) path.push_back(d);
  // Listeners may detach or drop objects on the path; keep them alive until the end.
  std::vector<std::shared_ptr<const void>> alive{keepAlive()};
  for (auto* d : path) alive.push_back(d->keepAlive());

  event.phase_ = EventPhase::Capturing;
  for (auto it = path.rbegin(); it != path.rend() && !event.stopped_; ++it) (*it)->invoke(event, true);
  if (!event.stopped_) {
    // Capture listeners of the target itself do not hear its own events.
    event.phase_ = EventPhase::AtTarget;
    invoke(event, false);
  }
  if (event.bubbles_) {
    event.phase_ = EventPhase::Bubbling;
    for (auto it = path.begin(); it != path.end() && !event.stopped_; ++it) (*it)->invoke(event, false);
  }
  event.phase_ = EventPhase::None;
  event.currentTarget_ = nullptr;
  return !event.prevented_;
}

} // namespace qf
