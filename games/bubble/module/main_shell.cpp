/*
 * Runs the game's top level: it switches pages, starts the music, and handles pausing and the
 * host's events. Once on the stage it creates the host API, whose ready event binds the listeners;
 * the next frame update then opens the title page. Title, instructions and game are children
 * swapped through removePage and insertPage, while the score screen is another frame of this clip.
 * Pause flag, volumes and score are static so that pages can reach them. Main supplies the game
 * page, the music and the score page.
 */
#include "main_shell.hpp"

#include "field_page.hpp"
#include "pages.hpp"
#include "score_page.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/sound.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

#include "config.hpp"

#include <climits>

namespace bubble::standard {

using QF_HOSTAPI_NS::QFGameAPI;
using QF_HOSTAPI_NS::QFGameEvent;

MainDevelopment* MainDevelopment::thisPtr = nullptr;
std::string MainDevelopment::gameMode;
long long MainDevelopment::globalScore = 0;
bool MainDevelopment::bPaused = false;
bool MainDevelopment::bShowingMoreGames = false;
std::string MainDevelopment::lastName = "Press Here To Enter Name";
bool MainDevelopment::mUp = true;
bool MainDevelopment::mouseOnStage = true;
// The chosen volume and the mute are kept apart and multiplied: 0.6 * 1 plays at 0.6 and 0.6 * 0
// is silent, so the player's setting survives a pause.
double MainDevelopment::musicVol = 0.6;
double MainDevelopment::musicVolMult = 1;
double MainDevelopment::sfxVol = 0.9;
bool MainDevelopment::bInitTitle = true;

namespace {
constexpr double RUNNING_FPS = 30, PAUSED_FPS = 5;
constexpr const char* SOUNDS[] = {"SoundShoot", "SoundHit", "SoundGroup", "SoundWin", "SoundGameOver", "soundGliss",
                                  "MusicGame"};
} // namespace

MainDevelopment::MainDevelopment(const qf::Symbol& symbol, std::shared_ptr<qf::SymbolLibrary> library)
    : MovieClip(symbol), library_(std::move(library)) {
  name = "main";
  thisPtr = this;
  // Registered under their names, the sounds can be found later by name, as getMusicGame does. A
  // name without media in the library is skipped.
  for (const char* sound : SOUNDS)
    if (auto bytes = library_->media(sound)) qf::Sound::registerBytes(sound, *bytes);
  stop();
  bShowingMoreGames = bPaused = false;
  pausedClip = nullptr;
  bReshowAd = false;
  // The clip may be on the stage already or join it later. added() keeps a flag, so joining again
  // does not create the API twice.
  if (stage()) added();
  else on(qf::Event::ADDED_TO_STAGE, [this](qf::Event&) { added(); });
}

MainDevelopment::~MainDevelopment() {
  // Cleared only if it still points here, so destroying an older shell does not wipe the pointer
  // to a newer one.
  if (thisPtr == this) thisPtr = nullptr;
}

void MainDevelopment::added() {
  if (apiCreated_) return;
  apiCreated_ = true;
  auto api = QFGameAPI::create(stage(), GAME_ID);
  // The listener goes on before gameReady(), so the ready event cannot come too early to be heard.
  api->addEventListener(QFGameEvent::CONTAINER_READY, [this](qf::Event&) { onApiReady(); });
  QFGameAPI::gameReady();
}

void MainDevelopment::onApiReady() {
  on(qf::Event::ENTER_FRAME, [this](qf::Event&) { generalUpdate(); });
  // The stage tells of no pointer leaving it; a move over it brings the pointer back.
  stage()->on(qf::MouseEvent::MOUSE_MOVE, [](qf::Event&) { mouseOnStage = true; });
  on(qf::MouseEvent::MOUSE_UP, [](qf::Event&) { mUp = true; });
  on(qf::MouseEvent::MOUSE_DOWN, [](qf::Event&) { mUp = false; });
  auto api = QFGameAPI::getInstance();
  api->addEventListener(QFGameEvent::GAME_PAUSING, [this](qf::Event&) { handleDeactivate(); });
  api->addEventListener(QFGameEvent::MORE_GAMES_SHOWING, [this](qf::Event&) { showMoreGames(); });
  api->addEventListener(QFGameEvent::MORE_GAMES_DISMISSED, [this](qf::Event&) { hideMoreGames(); });
  QFGameAPI::show3rdPartyAd("gameLoad");
}

void MainDevelopment::generalUpdate() {
  if (bInitTitle && currentFrame() == 1) {
    bInitTitle = false;
    gotoTitlePage();
  }
  // Off frame 1, which includes the score screen, the music is neither started nor adjusted. The
  // lookup is repeated each frame until it finds a sound, and INT_MAX repeats amount to endless
  // play.
  if (currentFrame() != 1) return;
  if (!musicGame_) {
    musicGame_ = getMusicGame();
    if (musicGame_) musicGameSoundChannel = musicGame_->play(0, INT_MAX);
  }
  setMusicVol();
}

void MainDevelopment::setMusicVol() {
  if (musicGameSoundChannel) musicGameSoundChannel->setSoundTransform({musicVol * musicVolMult, 0});
}

void MainDevelopment::removePage() {
  for (std::shared_ptr<qf::DisplayObject> page :
       {std::shared_ptr<qf::DisplayObject>(title_), std::shared_ptr<qf::DisplayObject>(instructions_),
        std::shared_ptr<qf::DisplayObject>(game_)})
    if (page) removeChild(page.get());
  title_ = nullptr;
  instructions_ = nullptr;
  game_ = nullptr;
}

void MainDevelopment::insertPage(const std::shared_ptr<qf::DisplayObject>& page) {
  // The index is capped at the number of children, so with fewer children than titleIndex the page
  // simply goes on top.
  addChildAt(page, std::min(titleIndex, numChildren()));
}

void MainDevelopment::gotoTitlePage() {
  removePage();
  title_ = library_->requireAs<Title>("Title");
  insertPage(title_);
}

void MainDevelopment::gotoInstructionsPage() { gotoInstructionsPageArcade(false); }

void MainDevelopment::gotoInstructionsPageArcade(bool arcade) {
  removePage();
  instructions_ = library_->requireAs<Instructions>(arcade ? "InstructionsArcade" : "InstructionsClassic");
  insertPage(instructions_);
}

void MainDevelopment::gotoGamePage(bool arcade) {
  // Must come before getGame(), because play() binds its pointer and key listeners on this stage.
  Game::gameStage = stage();
  removePage();
  gameMode = arcade ? "arcade" : "classic";
  game_ = getGame(arcade);
  if (!game_) return;
  // The stretch is applied to the page as a whole; parts that must keep their shape undo it
  // themselves through placeUnstretched.
  game_->scaleX = Config::PAGE_SCALE_X;
  game_->scaleY = Config::PAGE_SCALE_Y;
  game_->x = game_->y = 0;
  insertPage(game_);
}

// The page is removed before the jump. On the score frame, childrenPlaced builds the score page.
void MainDevelopment::gotoScorePage() {
  removePage();
  gotoAndStop(SCORE_FRAME);
}

std::shared_ptr<qf::Sprite> MainDevelopment::makePausedClip() {
  auto clip = library_->requireAs<qf::Sprite>("PausedClip");
  clip->name = "PausedClip";
  clip->buttonMode = true;
  return clip;
}

void MainDevelopment::handleDeactivate() {
  // A game that is already paused keeps the cover it has, so a second one is never laid over it.
  if (bShowingMoreGames || bPaused) return;
  musicVolMult = 0;
  if (title_) {
    // The ad's state has to be read before it is hidden, so that handleActivate brings back only
    // an ad that was showing.
    bReshowAd = title_->bAdVisible;
    title_->hideAd();
  }
  qf::SoundMixer::setVolume(0);
  stage()->setFrameRate(PAUSED_FPS);
  pausedClip = makePausedClip();
  pausedClip->on(qf::MouseEvent::CLICK, [this](qf::Event&) { handleActivate(); });
  QFGameAPI::log("placing pause clip on screen");
  addChild(pausedClip);
  bPaused = true;
}

// While the host's games are showing, only the music factor is restored; sound, frame rate and the
// pause flag wait for hideMoreGames().
void MainDevelopment::handleActivate() {
  musicVolMult = 1;
  if (bShowingMoreGames) return;
  qf::SoundMixer::setVolume(1);
  stage()->setFrameRate(RUNNING_FPS);
  if (pausedClip) removeChild(pausedClip.get());
  pausedClip = nullptr;
  if (game_) resetTimer();
  if (bReshowAd && title_) title_->showAd();
  bPaused = false;
}

// The pause from the player's own button. It sets bPaused too, so a pause from the host in the
// meantime is ignored by handleDeactivate.
void MainDevelopment::inGamePause() {
  bPaused = true;
  qf::SoundMixer::setVolume(0);
  stage()->setFrameRate(PAUSED_FPS);
  pausedClip = makePausedClip();
  pausedClip->on(qf::MouseEvent::CLICK, [this](qf::Event& e) {
    // Keeps the click that resumes the game from travelling on to listeners further up.
    e.stopPropagation();
    inGameResume();
  });
  addChild(pausedClip);
}

void MainDevelopment::inGameResume() {
  bPaused = false;
  musicVolMult = 1;
  if (game_) resetTimer();
  qf::SoundMixer::setVolume(1);
  stage()->setFrameRate(RUNNING_FPS);
  if (pausedClip) removeChild(pausedClip.get());
  pausedClip = nullptr;
}

// Setting both flags holds the field and also makes handleDeactivate return early, so no pause
// cover appears here.
void MainDevelopment::showMoreGames() {
  qf::SoundMixer::setVolume(0);
  stage()->setFrameRate(PAUSED_FPS);
  if (title_) title_->hideAd();
  bPaused = bShowingMoreGames = true;
}

void MainDevelopment::hideMoreGames() {
  qf::SoundMixer::setVolume(1);
  stage()->setFrameRate(RUNNING_FPS);
  if (title_) title_->showAd();
  bPaused = bShowingMoreGames = false;
}

} // namespace bubble::standard

namespace bubble {

// Hides the base class's pointer of the same name. Both are set during construction, and each
// destructor clears its own.
Main* Main::thisPtr = nullptr;
std::shared_ptr<Game> Main::g;

Main::Main(const qf::Symbol& symbol, std::shared_ptr<qf::SymbolLibrary> library)
    : MainDevelopment(symbol, std::move(library)) {
  thisPtr = this;
}

Main::~Main() {
  if (thisPtr == this) thisPtr = nullptr;
  g = nullptr;
}

void Main::resetTimer() {
  if (g) g->resetTimer();
}

// The page is kept in g as well as by the shell. When the page itself asks to leave, through
// clickQuit or showPlayAgain, removePage drops the shell's reference while the page's code is
// still running, and g keeps it alive.
std::shared_ptr<standard::Game> Main::getGame(bool arcade) {
  g = library().requireAs<Game>("FieldPage");
  g->play(arcade);
  return g;
}

std::shared_ptr<qf::Sound> Main::getMusicGame() { return qf::Sound::byName("MusicGame"); }

// Ties the score page's life to its frame: it is made once on arrival, kept while the frame stays,
// and dropped on any other frame.
void Main::childrenPlaced() {
  if (currentFrame() != SCORE_FRAME) {
    scorePage_ = nullptr;
    return;
  }
  if (!scorePage_) scorePage_ = std::make_unique<ScorePage>(*this);
}

} // namespace bubble
