#include "main_shell.hpp"

#include "art/art.hpp"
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
double MainDevelopment::musicVol = 0.6;
double MainDevelopment::musicVolMult = 1;
double MainDevelopment::sfxVol = 0.9;
bool MainDevelopment::bInitTitle = true;

namespace {
constexpr double RUNNING_FPS = 30, PAUSED_FPS = 5;
constexpr const char* SOUNDS[] = {"SoundShoot", "SoundHit", "SoundGroup", "SoundWin", "SoundGameOver", "soundGliss",
                                  "MusicGame"};
} // namespace

MainDevelopment::MainDevelopment(std::shared_ptr<qf::SymbolLibrary> library,
                                 std::shared_ptr<const qf::Timeline> timeline)
    : MovieClip(std::move(timeline)), library_(std::move(library)) {
  name = "main";
  thisPtr = this;
  for (const char* sound : SOUNDS)
    if (auto bytes = library_->media(sound)) qf::Sound::registerBytes(sound, *bytes);
  stop();
  bShowingMoreGames = bPaused = false;
  pausedClip = nullptr;
  bReshowAd = false;
  if (stage()) added();
  else on(qf::Event::ADDED_TO_STAGE, [this](qf::Event&) { added(); });
}

MainDevelopment::~MainDevelopment() {
  if (thisPtr == this) thisPtr = nullptr;
}

void MainDevelopment::added() {
  if (apiCreated_) return;
  apiCreated_ = true;
  auto api = QFGameAPI::create(stage(), GAME_ID);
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
  addChildAt(page, std::min(titleIndex, numChildren()));
}

void MainDevelopment::gotoTitlePage() {
  removePage();
  title_ = std::make_shared<Title>();
  insertPage(title_);
}

void MainDevelopment::gotoInstructionsPage() { gotoInstructionsPageArcade(false); }

void MainDevelopment::gotoInstructionsPageArcade(bool arcade) {
  removePage();
  instructions_ = std::make_shared<Instructions>(arcade);
  insertPage(instructions_);
}

void MainDevelopment::gotoGamePage(bool arcade) {
  Game::gameStage = stage();
  removePage();
  gameMode = arcade ? "arcade" : "classic";
  game_ = getGame(arcade);
  if (!game_) return;
  game_->scaleX = Config::PAGE_SCALE_X;
  game_->scaleY = Config::PAGE_SCALE_Y;
  game_->x = game_->y = 0;
  insertPage(game_);
}

void MainDevelopment::gotoScorePage() {
  removePage();
  gotoAndStop(SCORE_FRAME);
}

std::shared_ptr<qf::Sprite> MainDevelopment::makePausedClip() {
  auto clip = std::dynamic_pointer_cast<qf::Sprite>(library_->create("PausedClip"));
  if (!clip) clip = std::make_shared<qf::Sprite>();
  clip->name = "PausedClip";
  clip->buttonMode = true;
  return clip;
}

void MainDevelopment::handleDeactivate() {
  if (bShowingMoreGames || bPaused) return;
  musicVolMult = 0;
  if (title_) {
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

void MainDevelopment::inGamePause() {
  bPaused = true;
  qf::SoundMixer::setVolume(0);
  stage()->setFrameRate(PAUSED_FPS);
  pausedClip = makePausedClip();
  pausedClip->on(qf::MouseEvent::CLICK, [this](qf::Event& e) {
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

Main* Main::thisPtr = nullptr;
std::shared_ptr<Game> Main::g;

namespace {

// Frame 1 holds the pages, which code inserts; frame 10 the score page.
std::shared_ptr<const qf::Timeline> rootTimeline(const qf::SymbolLibrary& library) {
  auto timeline = std::make_shared<qf::Timeline>();
  timeline->totalFrames = standard::MainDevelopment::SCORE_FRAME;
  timeline->stopFrames = {1, standard::MainDevelopment::SCORE_FRAME};
  const char* parts[] = {"ScoreBackdrop", "mcSubmitScore", "mcHighScores"};
  const qf::Point at[] = {{0, 0}, {art::SUBMIT_PANEL_X, art::SUBMIT_PANEL_Y}, {art::TABLE_PANEL_X, art::TABLE_PANEL_Y}};
  for (int i = 0; i < 3; ++i) {
    qf::Placement p;
    qf::Keyframe key;
    key.frame = standard::MainDevelopment::SCORE_FRAME;
    key.state.x = at[i].x;
    key.state.y = at[i].y;
    p.keys.push_back(key);
    p.depth = i + 1;
    p.from = p.to = standard::MainDevelopment::SCORE_FRAME;
    p.name = parts[i];
    p.create = [&library, name = std::string(parts[i])] { return library.create(name); };
    timeline->placements.push_back(std::move(p));
  }
  return timeline;
}

} // namespace

Main::Main(std::shared_ptr<qf::SymbolLibrary> library) : MainDevelopment(library, rootTimeline(*library)) {
  thisPtr = this;
}

Main::~Main() {
  if (thisPtr == this) thisPtr = nullptr;
  g = nullptr;
}

void Main::resetTimer() {
  if (g) g->resetTimer();
}

std::shared_ptr<standard::Game> Main::getGame(bool arcade) {
  g = std::make_shared<Game>(false, arcade);
  return g;
}

std::shared_ptr<qf::Sound> Main::getMusicGame() { return qf::Sound::byName("MusicGame"); }

void Main::childrenPlaced() {
  if (currentFrame() != SCORE_FRAME) {
    scorePage_ = nullptr;
    return;
  }
  if (!scorePage_) scorePage_ = std::make_unique<ScorePage>(*this);
}

} // namespace bubble
