#pragma once
// Three small parts of the front end: the music and effects switches, the
// language flags under the main menu, and the half-size picture of the
// saved game in the saved-game menu.
#include "high_scores.hpp"
#include "play_screen.hpp"

#include "qf/display.hpp"

#include <functional>
#include <memory>

namespace qf {
class Bitmap;
class BitmapData;
} // namespace qf

namespace fallingblocks {

class Audio;
class GameRequests;
class ImageButton;

class SettingsBar : public qf::Sprite {
public:
  SettingsBar(const FrontKit& kit, Audio& audio);
  const char* className() const override { return "SettingsBar"; }
  bool musicOverlayShown() const;
  bool effectsOverlayShown() const;

private:
  void refresh();
  Audio& audio_;
  std::shared_ptr<ImageButton> music_, effects_;
  std::shared_ptr<qf::Bitmap> musicOff_, effectsOff_;
};

class LanguagePanel : public qf::Sprite {
public:
  LanguagePanel(const FrontKit& kit, GameRequests& requests);
  const char* className() const override { return "LanguagePanel"; }
  // Every flag but the current language's takes clicks (done each time the panel is shown).
  void refresh();

private:
  FrontKit kit_;
  std::vector<std::shared_ptr<ImageButton>> flags_;
};

class SavedGameInfo : public qf::Sprite {
public:
  // `makeScreen` gives a throw-away play screen for the picture.
  SavedGameInfo(const FrontKit& kit, std::function<std::unique_ptr<PlayScreen>()> makeScreen);
  const char* className() const override { return "SavedGameInfo"; }
  void updateScreenshot();
  const std::shared_ptr<qf::BitmapData>& picture() const { return picture_; }

private:
  std::function<std::unique_ptr<PlayScreen>()> makeScreen_;
  std::shared_ptr<qf::BitmapData> picture_;
  std::shared_ptr<ImageButton> button_;
};

} // namespace fallingblocks
