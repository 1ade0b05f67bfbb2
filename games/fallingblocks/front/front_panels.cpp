/*
 * Builds three front-end widgets out of image buttons. The settings bar flips a switch in the
 * audio facade on a click and then reads it back to show or hide the disabled marks. The language
 * flags send their index as a language request, and the saved-game button shows a picture that is
 * redrawn from a temporary play screen on demand.
 */
#include "front_panels.hpp"

#include "audio.hpp"
#include "buttons.hpp"
#include "requests.hpp"
#include "resource_manager.hpp"

#include "qf/bitmap.hpp"
#include "qf/input_events.hpp"

namespace fallingblocks {

namespace {
constexpr int SCREEN_WIDTH = 1024, SCREEN_HEIGHT = 600;
}

SettingsBar::SettingsBar(const FrontKit& kit, Audio& audio) : audio_(audio) {
  name = "settingsBar";
  music_ = std::make_shared<ImageButton>(kit.resources, kit.cursor, ResID::PNG_ICONO_MUSICA, 0);
  music_->name = "btnMusic";
  effects_ = std::make_shared<ImageButton>(kit.resources, kit.cursor, ResID::PNG_ICONO_EFECTOS, 1);
  effects_->name = "btnEffects";
  effects_->x = music_->width() + 8;
  musicOff_ = kit.resources.getBitmap(ResID::PNG_ICONO_DISABLED);
  effectsOff_ = kit.resources.getBitmap(ResID::PNG_ICONO_DISABLED);
  effectsOff_->x = effects_->x;
  // Later children lie on top, so the disabled marks are added after the buttons they cover.
  for (auto& part : {qf::DisplayObject::Ptr(music_), qf::DisplayObject::Ptr(effects_), qf::DisplayObject::Ptr(musicOff_),
                     qf::DisplayObject::Ptr(effectsOff_)})
    addChild(part);
  music_->on(qf::MouseEvent::CLICK, [this](qf::Event&) {
    audio_.setMsxEnabled(!audio_.isMsxEnabled());
    refresh();
  });
  effects_->on(qf::MouseEvent::CLICK, [this](qf::Event&) {
    audio_.setSfxEnabled(!audio_.isSfxEnabled());
    refresh();
  });
  refresh();
}

void SettingsBar::refresh() {
  musicOff_->visible = !audio_.isMsxEnabled();
  effectsOff_->visible = !audio_.isSfxEnabled();
}

bool SettingsBar::musicOverlayShown() const { return musicOff_->visible; }
bool SettingsBar::effectsOverlayShown() const { return effectsOff_->visible; }

LanguagePanel::LanguagePanel(const FrontKit& kit, GameRequests& requests) : kit_(kit) {
  name = "languagePanel";
  // The order must match the language ids: the same i picks the picture, the name from
  // SUPPORTED_LANGS and the id sent to changeLanguage.
  const int pictures[] = {ResID::PNG_FLAG_EN, ResID::PNG_FLAG_ES, ResID::PNG_FLAG_PT};
  for (int i = 0; i < LANGUAGE_COUNT; ++i) {
    auto flag = std::make_shared<ImageButton>(kit.resources, kit.cursor, pictures[i], i);
    flag->name = "flag_" + std::string(SUPPORTED_LANGS[std::size_t(i)]);
    flag->x = i * (flag->width() + 4);
    // The panel keeps only a reference to requests, which must therefore outlive the flags.
    flag->on(qf::MouseEvent::CLICK, [&requests, i](qf::Event&) { requests.changeLanguage(i); });
    addChild(flag);
    flags_.push_back(std::move(flag));
  }
  on(qf::Event::ADDED_TO_STAGE, [this](qf::Event&) { refresh(); });
}

void LanguagePanel::refresh() {
  for (std::size_t i = 0; i < flags_.size(); ++i) {
    bool current = int(i) == kit_.labels.texts.current().id;
    flags_[i]->mouseEnabled = !current;
    flags_[i]->mouseChildren = !current;
  }
}

SavedGameInfo::SavedGameInfo(const FrontKit& kit, std::function<std::unique_ptr<PlayScreen>()> makeScreen)
    : makeScreen_(std::move(makeScreen)),
      picture_(std::make_shared<qf::BitmapData>(SCREEN_WIDTH, SCREEN_HEIGHT, false, 0xFFFFFFFF)) {
  name = "savedGameInfo";
  // The bitmap and picture_ share the same pixels, so updateScreenshot can redraw them without
  // touching the button.
  auto bitmap = std::make_shared<qf::Bitmap>(picture_, qf::PixelSnapping::Auto, true);
  button_ = std::make_shared<ImageButton>(kit.resources, kit.cursor, ResID::PNG_MARCO_BOTON, 0, bitmap);
  button_->name = "btnSnapshot";
  addChild(button_);
  // The 1024 by 600 picture appears at 512 by 300.
  scaleX = scaleY = 0.5;
}

// The saved game is loaded into a screen that is destroyed on return. If no screen can be made,
// the earlier picture stays, which is plain white before the first draw.
void SavedGameInfo::updateScreenshot() {
  auto screen = makeScreen_();
  if (!screen) return;
  screen->loadGame();
  screen->updateForScreenshot();
  picture_->draw(*screen->getScreen());
}

} // namespace fallingblocks
