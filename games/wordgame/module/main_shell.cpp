/*
 * Runs the frame loop that ties the host to the play screen. Coming onto the stage connects to the
 * host; the ready event resets the state, creates the word list and moves to frame 5, where the
 * loop builds the play screen once. Until the word list is done, each frame unpacks a slice of it,
 * paused or not; the play screen advances only when unpaused. The step is measured at the end of a
 * frame, so a frame works with the time measured by the one before.
 */
#include "main_shell.hpp"

#include "dictionary.hpp"
#include "game_mc.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/bitmap.hpp"
#include "qf/input_events.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/sound.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

namespace wordgame {

using QF_HOSTAPI_NS::QFGameAPI;
using QF_HOSTAPI_NS::QFGameEvent;

main* main::mainPtr = nullptr;
double main::dt = 0;
std::optional<std::int64_t> main::LastTime;

namespace {

constexpr const char* SOUNDS[] = {"music", "found",  "noword", "heartbeat", "bird1",   "bird2",
                                  "bird3", "monkey", "type",   "backspace", "scramble"};
constexpr double MUSIC_MULT = 0.7, SFX_MULT = 0.9;

} // namespace

main::main(const qf::Symbol& symbol, std::shared_ptr<qf::SymbolLibrary> library)
    : MovieClip(symbol), library_(std::move(library)) {
  name = "main";
  mainPtr = this;
  for (const char* sound : SOUNDS)
    if (auto bytes = library_->media(sound)) qf::Sound::registerBytes(sound, *bytes);
  on(qf::Event::ADDED_TO_STAGE, [this](qf::Event&) { onAddedToStage(); });
  frameLoop_ = qf::EventListener([this](qf::Event&) { onFrame(); });
}

main::~main() {
  // Another document may have taken the pointer since; only the one it still names clears it.
  if (mainPtr == this) mainPtr = nullptr;
}

void main::onAddedToStage() {
  if (api_) return;
  api_ = QFGameAPI::create(stage(), GAME_ID);
  // Listens before gameReady announces the game, so an answer sent during that call is heard.
  api_->addEventListener(QFGameEvent::CONTAINER_READY, [this](qf::Event&) { onContainerReady(); });
  QFGameAPI::gameReady();
}

void main::onContainerReady() {
  mainPtr = this;
  addEventListener(qf::Event::ENTER_FRAME, frameLoop_);
  ResetTimer();
  bPaused = false;
  pausedClip = nullptr;
  api_->addEventListener(QFGameEvent::GAME_PAUSING, [this](qf::Event&) { handleDeactivate(); });
  api_->addEventListener(QFGameEvent::GAME_RESUMED, [this](qf::Event&) { handleActivate(); });
  api_->addEventListener(QFGameEvent::MORE_GAMES_SHOWING, [this](qf::Event&) { showMoreGames(); });
  api_->addEventListener(QFGameEvent::MORE_GAMES_DISMISSED, [this](qf::Event&) { hideMoreGames(); });
  theScene = nullptr;
  gameMusic = nullptr;
  sfxVol = 0.5;
  musicVol = 0.6;
  musicVolMult = MUSIC_MULT;
  sfxVolMult = SFX_MULT;
  if (auto artwork = library_->create("random")) {
    dictionary = std::make_unique<cDictionary>(*artwork);
  } else {
    // An all-black picture begins with a 0 byte, which ends the list at once: unpacking finishes
    // with no words, and the loop can use dictionary without a null check.
    qf::log::error("wordgame: the library has no word-list picture");
    dictionary = std::make_unique<cDictionary>(
        std::make_shared<qf::BitmapData>(cDictionary::kWidth, cDictionary::kHeight, false, 0xFF000000));
  }
  QFGameAPI::show3rdPartyAd("gameLoad");
  gotoAndStop(5);
}

void main::onFrame() {
  if (!dictionary->isDone()) dictionary->ConvertDictionary(dt);
  if (gameMusic) {
    gameMusic->setVolMult(musicVol * musicVolMult);
    gameMusic->Update(dt);
  }
  if (theScene) theScene->updateSfx();
  if (bPaused) {
    // Measuring goes on in a pause, so the unpacking and the music get steps of one paused frame,
    // about 0.2 s at 5 frames a second.
    UpdateTimer();
    return;
  }
  if (!defaultsSet && currentFrame() >= 5) createScene();
  if (theScene) theScene->update(dt);
  if (toScene) {
    // A fade of 0.2 s: with full steps at 32 frames a second alpha grows by about 0.16 and reaches
    // 1 on the seventh.
    toScene->alpha += 5 * dt;
    if (toScene->alpha >= 1) {
      toScene->alpha = 1;
      toScene = nullptr;
    }
  }
  UpdateTimer();
}

void main::createScene() {
  gameMusic = std::make_unique<CSoundClip>("music");
  // Must come before fadeIn, which would otherwise start the clip itself, without the loops.
  gameMusic->loop(0, 0, 9999999);
  gameMusic->fadeIn(1);
  theScene = library_->requireAs<GameMC>("GameMC");
  theScene->alpha = 0;
  addChild(theScene);
  theScene->initHelp();
  toScene = theScene;
  defaultsSet = true;
}

bool main::sceneRunning() const { return theScene && theScene->running(); }

void main::handleDeactivate() {
  if (bShowingMoreGames || bPaused) return;
  musicVolMult = sfxVolMult = 0;
  if (theScene && !sceneRunning()) QFGameAPI::removeAd();
  qf::SoundMixer::setVolume(0);
  stage()->setFrameRate(PAUSED_FPS);
  pausedClip = library_->requireAs<qf::Sprite>("PausedClip");
  pausedClip->name = "PausedClip";
  pausedClip->buttonMode = true;
  pausedClip->on(qf::MouseEvent::MOUSE_DOWN, [this](qf::Event&) { reallyActivate(); });
  addChild(pausedClip);
  bPaused = true;
}

void main::reallyActivate() {
  musicVolMult = MUSIC_MULT;
  sfxVolMult = SFX_MULT;
  if (bShowingMoreGames) return;
  if (theScene && !sceneRunning()) QFGameAPI::showAd(AD_X, AD_Y);
  stage()->setFrameRate(RUNNING_FPS);
  qf::SoundMixer::setVolume(1);
  if (pausedClip) removeChild(pausedClip.get());
  pausedClip = nullptr;
  // The next frame gets a step of 0 and the one after it 0.001, so no long paused step reaches the
  // game.
  ResetTimer();
  bPaused = false;
}

// The host's resume notice leaves the cover up: the player ends the pause.
void main::handleActivate() {}

void main::showMoreGames() {
  qf::SoundMixer::setVolume(0);
  stage()->setFrameRate(PAUSED_FPS);
  QFGameAPI::removeAd();
  bPaused = true;
  bShowingMoreGames = true;
}

void main::hideMoreGames() {
  qf::SoundMixer::setVolume(1);
  stage()->setFrameRate(RUNNING_FPS);
  if (theScene && !sceneRunning()) QFGameAPI::showAd(AD_X, AD_Y);
  bPaused = false;
  bShowingMoreGames = false;
  ResetTimer();
}

void main::ResetTimer() {
  dt = 0;
  LastTime.reset();
}

void main::UpdateTimer() {
  std::int64_t now = qf::Loop::instance().clock().nowMs();
  dt = LastTime ? double(now - *LastTime) / 1000 : 0.001;
  LastTime = now;
}

} // namespace wordgame
