#pragma once
// Tweens of display properties over time with easing curves.
#include "qf/display.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qf {

// Maps progress 0..1 to eased progress.
using Easing = double (*)(double);
namespace ease {
double linear(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
double sineInOut(double t);
double backOut(double t);
double elasticOut(double t);
double bounceOut(double t);
} // namespace ease

// The properties a tween can move.
enum class TweenProperty { X, Y, ScaleX, ScaleY, Rotation, Alpha, Width, Height };
double getProperty(const DisplayObject& d, TweenProperty p);
void setProperty(DisplayObject& d, TweenProperty p, double v);

class Tween {
public:
  struct Target {
    TweenProperty property;
    double to;
  };
  // Moves `object`'s properties to their targets over `durationMs` on the
  // loop's clock, updated every frame. A new tween on a property of the same
  // object takes that property over from the older one.
  static std::shared_ptr<Tween> to(std::shared_ptr<DisplayObject> object, double durationMs,
                                   std::vector<Target> targets, Easing easing = ease::linear,
                                   Callback<> onComplete = {}, double delayMs = 0);
  // Stops every tween of `object` where it stands.
  static void killTweensOf(const DisplayObject* object);
  static std::size_t activeCount();
  // Moves every tween to the current time (the loop does this once per frame).
  static void updateAll();

  void stop();
  bool running() const { return running_; }

private:
  // Forgets tweens made by a stopped domain and tweens of objects that are
  // gone (the loader's, before that module's code is unmapped).
  friend void dropTweensOf(const Domain* domain);
  struct Track {
    TweenProperty property;
    double from, to;
    bool owned = true;
  };
  bool update(std::int64_t now);
  std::weak_ptr<DisplayObject> object_;
  std::vector<Track> tracks_;
  std::int64_t start_ = 0;
  double duration_ = 0;
  Easing easing_ = ease::linear;
  Callback<> onComplete_;
  bool started_ = false, running_ = true;
  std::weak_ptr<Domain> domain_;
  bool hadDomain_ = false;
};

} // namespace qf
