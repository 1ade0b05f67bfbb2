/*
 * Moves numeric properties of display objects over time. Tween::to() puts a tween in one shared
 * list, and updateAll() reads the loop's clock once, updates a copy of that list and then drops
 * what has ended. The list keeps a tween alive even if its maker lets go of it, while the tween
 * holds its object only weakly and ends when the object is gone. stop() and killTweensOf() just
 * clear a flag, so the entry stays until the next updateAll().
 */
#include "qf/tween.hpp"

#include "qf/internal/unload.hpp"
#include "qf/loop.hpp"

#include <algorithm>
#include <cmath>

namespace qf {

namespace ease {
double linear(double t) { return t; }
double quadIn(double t) { return t * t; }
double quadOut(double t) { return t * (2 - t); }
double quadInOut(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
double cubicIn(double t) { return t * t * t; }
double cubicOut(double t) {
  double u = t - 1;
  return u * u * u + 1;
}
double cubicInOut(double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }
double sineInOut(double t) { return -(std::cos(M_PI * t) - 1) / 2; }
// Overshoots before it settles: at t = 0.5, u is -0.5 and the result is about 1.088, so a property
// passes its target and comes back.
double backOut(double t) {
  const double s = 1.70158;
  double u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
double elasticOut(double t) {
  // The formula gives about 1.0005 at t = 1, so the ends are set by hand to land exactly on the
  // target.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * M_PI / 3)) + 1;
}
double bounceOut(double t) {
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
  if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}
} // namespace ease

double getProperty(const DisplayObject& d, TweenProperty p) {
  switch (p) {
  case TweenProperty::X: return d.x;
  case TweenProperty::Y: return d.y;
  case TweenProperty::ScaleX: return d.scaleX;
  case TweenProperty::ScaleY: return d.scaleY;
  case TweenProperty::Rotation: return d.rotation;
  case TweenProperty::Alpha: return d.alpha;
  case TweenProperty::Width: return d.width();
  case TweenProperty::Height: return d.height();
  }
  return 0;
}

void setProperty(DisplayObject& d, TweenProperty p, double v) {
  switch (p) {
  case TweenProperty::X: d.x = v; break;
  case TweenProperty::Y: d.y = v; break;
  case TweenProperty::ScaleX: d.scaleX = v; break;
  case TweenProperty::ScaleY: d.scaleY = v; break;
  case TweenProperty::Rotation: d.rotation = v; break;
  case TweenProperty::Alpha: d.alpha = v; break;
  case TweenProperty::Width: d.setWidth(v); break;
  case TweenProperty::Height: d.setHeight(v); break;
  }
}

namespace {
std::vector<std::shared_ptr<Tween>>& active() {
  static std::vector<std::shared_ptr<Tween>> list;
  return list;
}
} // namespace

std::shared_ptr<Tween> Tween::to(std::shared_ptr<DisplayObject> object, double durationMs, std::vector<Target> targets,
                                 Easing easing, Callback<> onComplete, double delayMs) {
  auto t = std::shared_ptr<Tween>(new Tween());
  t->object_ = object;
  t->duration_ = std::max(0.0, durationMs);
  t->easing_ = easing ? easing : ease::linear;
  t->onComplete_ = std::move(onComplete);
  t->start_ = Loop::instance().clock().nowMs() + std::int64_t(std::max(0.0, delayMs));
  t->domain_ = Domain::current();
  t->hadDomain_ = !t->domain_.expired();
  // Ownership moves here, not when a delay is over, so a delayed tween silences an older one at
  // once. The new tween is not in the list yet and cannot disown its own tracks.
  for (auto& tg : targets) {
    // The newest tween owns the property.
    for (auto& other : active())
      if (other->object_.lock() == object)
        for (auto& tr : other->tracks_)
          if (tr.property == tg.property) tr.owned = false;
    t->tracks_.push_back({tg.property, 0, tg.to});
  }
  active().push_back(t);
  return t;
}

void Tween::killTweensOf(const DisplayObject* object) {
  for (auto& t : active())
    if (t->object_.lock().get() == object) t->running_ = false;
}

std::size_t Tween::activeCount() {
  return std::size_t(std::count_if(active().begin(), active().end(), [](auto& t) { return t->running_; }));
}

void Tween::stop() { running_ = false; }

bool Tween::update(std::int64_t now) {
  auto obj = object_.lock();
  if (!obj || !running_) return false;
  if (hadDomain_) {
    auto d = domain_.lock();
    if (!d || d->stopped()) return false;
  }
  if (now < start_) return true;
  if (!started_) {
    // Start values are read when the tween begins, after any delay.
    for (auto& tr : tracks_) tr.from = getProperty(*obj, tr.property);
    started_ = true;
  }
  // A zero duration jumps to the end at the first update. With start 1000, duration 200 and now
  // 1050, p is 0.25; a linear track from 10 to 50 is then set to 20.
  double p = duration_ <= 0 ? 1 : std::min(1.0, double(now - start_) / duration_);
  double e = easing_(p);
  bool anyOwned = false;
  for (auto& tr : tracks_) {
    if (!tr.owned) continue;
    anyOwned = true;
    setProperty(*obj, tr.property, tr.from + (tr.to - tr.from) * e);
  }
  // A tween that lost every track to newer ones ends here without calling onComplete.
  if (!anyOwned) return false;
  if (p >= 1) {
    running_ = false;
    onComplete_();
    return false;
  }
  return true;
}

void dropTweensOf(const Domain* domain) {
  std::erase_if(active(), [&](auto& t) {
    return t->object_.expired() || t->onComplete_.belongsTo(domain) || (t->hadDomain_ && t->domain_.lock().get() == domain);
  });
}

void Tween::updateAll() {
  std::int64_t now = Loop::instance().clock().nowMs();
  // A completion callback may make tweens, which would upset a walk over the list itself; those
  // wait for the next round.
  auto list = active();
  for (auto& t : list)
    if (!t->update(now)) t->running_ = false;
  std::erase_if(active(), [](auto& t) { return !t->running_; });
}

} // namespace qf
