/*
 * Carries the game from host handshake to menu, slide and play, and handles pausing and sound.
 * Joining the stage creates the host API, whose ready event opens the menu frame; frame scripts
 * then build the menu or game screen on entry. The flags bPaused and bShowingMoreGames and the
 * switch audio_ together decide whether sound may return and whether a resume is allowed.
 */
#include "main_shell.hpp"

#include "game_screen.hpp"
#include "menu_screen.hpp"
#include "parts.hpp"
#include "sounds.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/sound.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

namespace piecepuzzle {

using QF_HOSTAPI_NS::QFGameAPI;
using QF_HOSTAPI_NS::QFGameEvent;

main* main::mainPtr = nullptr;

namespace {
constexpr double AD_X = 130, AD_Y = 150;
}

main::main(const qf::Symbol& symbol, std::shared_ptr<qf::SymbolLibrary> library)
    : MovieClip(symbol), library_(std::move(library)) {
  name = "main";
  mainPtr = this;
  sounds::registerAll(*library_);
  addFrameScript(MENU_FRAME, [this] { enterMenu(); });
  addFrameScript(GAME_FRAME, [this] { enterGame(); });
  if (onStage())
    onAddedToStage();
  else
    on(qf::Event::ADDED_TO_STAGE, [this](qf::Event&) { onAddedToStage(); });
}

main::~main() {
  // A newer object may have taken over the pointer; clear it only if it is still this one's.
  if (mainPtr == this) mainPtr = nullptr;
}

void main::onAddedToStage() {
  // The object can be added to the stage again, but the API is created once.
  if (api_) return;
  api_ = QFGameAPI::create(stage(), GAME_ID);
  // Listen before gameReady() is called, so that a prompt answer isn't missed.
  api_->addEventListener(QFGameEvent::CONTAINER_READY, [this](qf::Event&) { onApiReady(); });
  QFGameAPI::gameReady();
}

void main::onApiReady() {
  api_->addEventListener(QFGameEvent::GAME_PAUSING, [this](qf::Event&) { handleDeactivate(); });
  api_->addEventListener(QFGameEvent::GAME_RESUMED, [this](qf::Event&) { handleActivate(); });
  api_->addEventListener(QFGameEvent::MORE_GAMES_SHOWING, [this](qf::Event&) { showMoreGames(); });
  api_->addEventListener(QFGameEvent::MORE_GAMES_DISMISSED, [this](qf::Event&) { hideMoreGames(); });
  gotoAndStop(MENU_FRAME);
}

void main::enterMenu() {
  stop();
  QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_MAIN_MENU);
  showAd();
  menu_ = std::make_unique<MenuScreen>(*this);
}

void main::startGame() {
  hideAd();
  QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_PLAYING);
  qf::SoundMixer::stopAll();
  gotoAndStop(SLIDE_FRAME);
  sounds::play(sounds::SWITCH, 300, 0.4);
  // menu_ must exist here; it stays alive through the slide, whose end enters the game frame.
  menu_->playSlide([this] { gotoAndStop("main"); });
}

void main::enterGame() {
  stop();
  // game_ is assigned before start() runs, so piece clips that change frame during the start can
  // reach the screen through nastavColor().
  game_ = std::make_unique<GameScreen>(*this);
  game_->start();
}

void main::showMenu() {
  // The old screen stays in game_ until the next game replaces it; once shut down, it ignores
  // hold().
  if (game_) game_->shutdown();
  qf::SoundMixer::stopAll();
  gotoAndStop("menu");
}

void main::nastavColor() {
  if (game_) game_->nastavColor();
}

void main::showAd() {
  QFGameAPI::showAd(AD_X, AD_Y);
  showNextButton(true);
}

void main::hideAd() {
  QFGameAPI::removeAd();
  showNextButton(false);
}

// The menu's next-advert button goes with the banner it turns: left alone
// under the how-to panel it would read as the panel's own "Next".
void main::showNextButton(bool shown) {
  if (auto next = getChildByName("btnNext")) next->visible = shown;
}

void main::devicePause() {
  if (bPaused) return;
  stage()->setFrameRate(PAUSED_FPS);
  bPaused = true;
  qf::SoundMixer::setVolume(0);
  pausedClip_ = library_->requireAs<qf::Sprite>("PausedClip");
  pausedClip_->name = "PausedClip";
  pausedClip_->buttonMode = true;
  pausedClip_->mouseChildren = false;
  pausedClip_->on(qf::MouseEvent::CLICK, [this](qf::Event& e) {
    e.stopPropagation();
    deviceResume();
  });
  addChild(pausedClip_);
  if (game_) game_->hold(true);
}

void main::deviceResume() {
  // The host's more-games display keeps its pause until hideMoreGames() clears the flag.
  if (!bPaused || bShowingMoreGames) return;
  if (pausedClip_) removeChild(pausedClip_.get());
  pausedClip_ = nullptr;
  stage()->setFrameRate(RUNNING_FPS);
  bPaused = false;
  // With the switch off the volume stays at 0 after the pause.
  if (audio_ == 1) qf::SoundMixer::setVolume(1);
  if (game_) game_->hold(false);
}

void main::handleDeactivate() {
  if (!bShowingMoreGames) devicePause();
}

void main::handleActivate() { deviceResume(); }

// Sets bPaused without the cover or the slower frame rate. While both flags are up, devicePause()
// and deviceResume() return at once.
void main::showMoreGames() {
  hideAd();
  qf::SoundMixer::setVolume(0);
  bPaused = true;
  bShowingMoreGames = true;
}

void main::hideMoreGames() {
  showAd();
  qf::SoundMixer::setVolume(1);
  bPaused = false;
  bShowingMoreGames = false;
}

void main::mute() { setAudio(audio_ == 1 ? 0 : 1); }

void main::setAudio(int on) {
  audio_ = on;
  if (auto button = getChildByName("btnMute")) button->alpha = on ? 1 : 0.6;
  // A pause keeps the sound off; its resume brings the switch's volume back.
  if (!bPaused) qf::SoundMixer::setVolume(on);
}

} // namespace piecepuzzle
