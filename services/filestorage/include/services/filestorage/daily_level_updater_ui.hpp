#pragma once
// The screen of the daily update: a background, a skip button and a
// progress bar, over the whole stage.
#include "qf/display.hpp"

#include <memory>

namespace qf {
class Shape;
}

namespace services {

class DailyLevelUpdaterUI : public qf::Sprite {
public:
  static constexpr const char* EVENT_SKIP = "skip";
  // Where the portrait design area (600 by 1024) puts them; another stage
  // keeps them centred across and at the same distance from the bottom edge,
  // so that a landscape stage still shows the bar and the button.
  static constexpr double BUTTON_X = 415, BUTTON_Y = 748, BAR_X = 117, BAR_Y = 753;
  static constexpr double BAR_WIDTH = 288, BAR_HEIGHT = 33;

  // A screen for a stage of that size, its bar at 0.
  DailyLevelUpdaterUI(double stageWidth, double stageHeight);
  const char* className() const override { return "DailyLevelUpdaterUI"; }

  // Redraws the bar for the fraction `p` (drawn within 0..1).
  void setProgress(double p);
  // Detaches the skip handler, drops the three parts and leaves the parent.
  void destroy();

  double barFraction() const { return shown_; }

private:
  void build(double stageWidth, double stageHeight);
  std::shared_ptr<qf::Sprite> background_, button_, bar_;
  std::shared_ptr<qf::Shape> fill_;
  qf::EventListener onTap_;
  double shown_ = 0;
};

} // namespace services
