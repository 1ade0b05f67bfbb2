#pragma once
// The displays that carry the abilities: the six ability icons with their
// prices (grey while unaffordable), which record the ability the player
// asks for; the panel with the active ability's help text and its cancel
// button; and the two magnets, which draw flickering rays toward the board.
#include "buttons.hpp"
#include "play_kit.hpp"

#include "qf/display.hpp"
#include "qf/random.hpp"

#include <array>
#include <memory>

namespace qf {
class NineSlice;
}

namespace fallingblocks {

class HelpIcon : public qf::Sprite {
public:
  HelpIcon(const PlayKit& kit, int type);
  const char* className() const override { return "HelpIcon"; }
  // The ability while enabled, -1 while disabled.
  int getType() const { return mouseEnabled ? type_ : -1; }
  void setEnabled(bool on);

private:
  int type_;
  std::shared_ptr<qf::Bitmap> button_, disabledIcon_;
};

class HelpPanel : public qf::Sprite {
public:
  HelpPanel(const PlayKit& kit);
  const char* className() const override { return "HelpPanel"; }
  void setHelpAvailable(int coins);
  int getRequestedHelp() const { return requestedHelp_; }
  void resetRequestedHelp();
  const HelpIcon& icon(int ability) const { return *helpIcons_[std::size_t(ability)]; }
  HelpIcon& icon(int ability) { return *helpIcons_[std::size_t(ability)]; }

private:
  void pressed(const HelpIcon& icon);
  PlayHost& host_;
  std::array<std::shared_ptr<HelpIcon>, 6> helpIcons_;
  int requestedHelp_ = -1;
};

class AbilityActivePanel : public qf::Sprite {
public:
  explicit AbilityActivePanel(const PlayKit& kit);
  const char* className() const override { return "AbilityActivePanel"; }
  void drawHelp(int ability, int step);
  const std::shared_ptr<ImageButton>& getCancelButton() const { return cancelButton_; }
  const std::shared_ptr<Label>& label() const { return label_; }
  const std::shared_ptr<qf::NineSlice>& frame() const { return frame_; }
  // The text id of an ability's help at step 0 or 1 (0: none).
  static int helpText(int ability, int step);

private:
  const LabelKit& labels_;
  std::shared_ptr<qf::NineSlice> frame_;
  std::shared_ptr<ImageButton> cancelButton_;
  std::shared_ptr<Label> label_;
};

class MagnetButton : public ImageButton {
public:
  MagnetButton(const PlayKit& kit, qf::RandomSource& rays, int pictureId, int id = 0);
  const char* className() const override { return "MagnetButton"; }
  void enableDrawMF(bool on) { drawMF_ = on; }
  bool drawsRays() const { return drawMF_; }
  void clearMagneticFields() { drawMF_ = false; }
  void drawMagneticFields(int side);
  // Polylines drawn by the last call (0 when it erased the rays).
  int rayCount() const { return rayCount_; }

protected:
  void pointerEntered(const qf::MouseEvent& event) override;
  void pointerLeft(const qf::MouseEvent& event) override;

private:
  PlayHost& host_;
  qf::RandomSource& random_;
  std::shared_ptr<qf::Sprite> raySprite_;
  bool drawMF_ = false;
  int rayCount_ = 0;
};

} // namespace fallingblocks
