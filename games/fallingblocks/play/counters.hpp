#pragma once
// The counters around the board: score and coins that roll toward a new
// value column by column, the level clock with its last-ten-seconds pulse,
// and one target counter per colour gathered in a panel that also runs the
// targets-reached banner. Each draws into one picture of its own, sized once,
// and only on frames in which what it shows changes.
#include "label.hpp"
#include "play_host.hpp"
#include "resource_manager.hpp"

#include "fallingblocks/logic/board.hpp"

#include "qf/bitmap.hpp"
#include "qf/display.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace fallingblocks {

// Rounds a counter makes in one frame: 1 for steps up to 1, 4 for 4.
int counterRounds(double step);

// A counter that draws text into its own field and counts its redraws.
class CounterField {
public:
  CounterField(const Font& font, int width);
  void draw(const Font& font, const std::string& text, int x = 0);
  const std::shared_ptr<qf::Bitmap>& node() const { return node_; }
  const std::string& text() const { return text_; }
  int redraws() const { return redraws_; }

private:
  std::shared_ptr<qf::Bitmap> node_;
  std::string text_;
  int redraws_ = 0;
};

// Score (counts up only, six digits, seven from 1,000,000) and coins (both
// ways, six digits, with the coin icon).
class RollingCounter : public qf::Sprite {
public:
  enum Kind { SCORE, COINS };
  RollingCounter(Kind kind, const LabelKit& kit, const ResourceManager& resources);
  const char* className() const override { return "RollingCounter"; }
  void setValue(std::int32_t v);
  void setValueX(std::int32_t v);
  void update(double step, bool forced = false);
  std::int32_t shown() const { return lastValue_; }
  const CounterField& field() const { return field_; }

private:
  Kind kind_;
  const Font& font_;
  CounterField field_;
  std::int32_t lastValue_ = -1, targetValue_ = 0;
};

class Clock : public qf::Sprite {
public:
  Clock(const LabelKit& kit, const ResourceManager& resources, PlayHost& host);
  const char* className() const override { return "Clock"; }
  void setValue(int seconds, double step, bool warn);
  const CounterField& field() const { return field_; }
  bool pulsing() const { return pulsing_; }
  static std::string timeText(int seconds);

private:
  const Fonts& fonts_;
  PlayHost& host_;
  CounterField field_;
  int lastValue_ = -1;
  int gls_ = 0;
  bool pulsing_ = false;
};

// One colour's target: its rock icon, the number left and, once reached,
// the lit overlay and a check mark, with a white flash as it reaches 0.
class BlocksLeftToRemove : public qf::Sprite {
public:
  BlocksLeftToRemove(int colourIndex, const LabelKit& kit, const ResourceManager& resources);
  const char* className() const override { return "BlocksLeftToRemove"; }
  void setValue(std::int32_t v);
  void subtract(std::int32_t n);
  // True when no flash runs.
  bool update(double step);
  std::int32_t shown() const { return lastValue_; }
  std::int32_t target() const { return targetValue_; }
  const CounterField& field() const { return field_; }
  bool checkShown() const { return check_->visible; }
  bool overlayShown() const { return overlay_->visible; }
  double flashOpacity() const { return flash_->visible ? flash_->alpha : 0; }

private:
  void applyOverlay() { overlay_->visible = targetValue_ <= 0; }
  const Font& font_;
  std::shared_ptr<qf::Bitmap> check_, icon_, overlay_;
  CounterField field_;
  int fieldWidth_;
  std::shared_ptr<qf::Sprite> flash_;
  std::int32_t lastValue_ = -1, targetValue_ = 0;
};

class BlocksLeftPanel : public qf::Sprite {
public:
  BlocksLeftPanel(const LabelKit& kit, const ResourceManager& resources);
  const char* className() const override { return "BlocksLeftPanel"; }
  void setBlocksLeftToRemove(const TypeTable& targets);
  void update(double step);
  void removedBlocks(int type, int count);
  void allCompleted();
  void finishCompleted();
  const BlocksLeftToRemove& counter(int colourIndex) const { return *bltr_[std::size_t(colourIndex)]; }
  int bannerState() const { return showCompleted_; }
  const std::shared_ptr<qf::Sprite>& banner() const { return completed_; }

private:
  std::array<std::shared_ptr<BlocksLeftToRemove>, 6> bltr_;
  std::shared_ptr<qf::Sprite> completed_;
  int showCompleted_ = 0;
  double scDir_ = 0;
};

} // namespace fallingblocks
