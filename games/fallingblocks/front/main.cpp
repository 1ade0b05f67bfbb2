/*
 * Runs the game from splash to shutdown. The host calls frame repeatedly: until the services exist
 * it only waits out the splash, then startUp builds everything and later calls either advance a
 * fade or update the board or the menu. Buttons and boards steer it through requested, which swaps
 * boards, picks the music and sets the fade direction. Host notices about pausing and overlays
 * mute the music for a time, remembering the player's switch in audioEnabled_.
 */
#include "main.hpp"

#include "resource_manager.hpp"

#include "qf/bitmap.hpp"

#include <algorithm>

namespace fallingblocks {

void FrameSmoother::reset(double nowMs) {
  samples_.clear();
  frameTime_ = 0;
  previous_ = current_ = nowMs;
}

// Keeps the average duration of recent frames. While the window fills, the mean is summed afresh:
// 16 and 20 give 18. Once it is full, only the difference between the newest and the dropped
// sample is applied, divided by the window size.
void FrameSmoother::measure(double nowMs) {
  previous_ = current_;
  current_ = nowMs;
  const double newest = current_ - previous_;
  samples_.push_back(newest);
  if (samples_.size() > MAX_SAMPLES) {
    const double oldest = samples_.front();
    samples_.pop_front();
    frameTime_ += (newest - oldest) / double(MAX_SAMPLES);
  } else {
    double sum = 0;
    for (double s : samples_) sum += s;
    frameTime_ = sum / double(samples_.size());
  }
}

Main::Main(MainPorts ports) : ports_(std::move(ports)) { name = "fallingblocksMain"; }

Main::~Main() {
  // The play screens and menus use the services: they go first, the sound facade last of all.
  gameBoard_.reset();
  removeChildren();
  menu_.reset();
  settingsBar_.reset();
  services_.reset();
}

// Either picture may be missing and is then skipped. The root is kept as a pointer for startUp, so
// it must live at least until then.
void Main::showSplash(qf::DisplayObjectContainer& screenRoot) {
  screenRoot_ = &screenRoot;
  splash_ = ports_.resources->getBitmap(ResID::JPG_FONDO_MENU);
  if (splash_) {
    splash_->name = "splash";
    screenRoot.addChild(splash_);
  }
  loading_ = ports_.resources->getBitmap(ResID::PNG_BLOCK1);
  if (loading_) {
    loading_->name = "loading";
    loading_->x = SCREEN_WIDTH - loading_->width() - 16;
    loading_->y = 16;
    screenRoot.addChild(loading_);
  }
}

void Main::onContainerReady() {
  // Only the first notice starts the wait; repeats neither extend it nor start it again after
  // start-up.
  if (!splashTime_ && !services_) splashTime_ = ports_.clock();
}

void Main::frame() {
  if (!services_) {
    // The splash stays more than two seconds after the host's ready notice.
    if (loading_) loading_->alpha = 0.5 + 0.5 * ((int(ports_.clock()) / 250) % 2);
    if (splashTime_ && ports_.clock() - *splashTime_ > SPLASH_MS) startUp();
    return;
  }
  // Frees the board that ended during the previous frame, once the call it was making has
  // returned.
  endedBoard_.reset();
  const double step = smoother_.step();
  switch (transition_) {
  case TRANSITION_FINISHED:
    if (playingGame_ && gameBoard_) gameBoard_->update(step, smoother_.frameTime());
    else menu_->update(step);
    break;
  case TRANSITION_TO_MENU:
    // During a fade neither the board nor the menu is updated. At a step of 1 the alpha changes by
    // 0.1 a frame, and a further frame sets the exact end value and finishes the transition.
    if (frontEnd_->alpha < 1) {
      frontEnd_->alpha += 0.1 * step;
    } else {
      frontEnd_->alpha = 1;
      // The game is hidden only now, because it shows through the front end until that is opaque.
      game_->visible = false;
      transition_ = TRANSITION_FINISHED;
    }
    break;
  case TRANSITION_TO_GAME:
    if (frontEnd_->alpha > 0) {
      frontEnd_->alpha -= 0.1 * step;
    } else {
      frontEnd_->alpha = 0;
      frontEnd_->visible = false;
      transition_ = TRANSITION_FINISHED;
    }
    break;
  }
  smoother_.measure(ports_.clock());
}

void Main::startUp() {
  splashTime_.reset();
  // The services come first: the kit, the menu and the settings bar all hold references into them.
  services_ = ports_.makeServices();
  cursor_.emplace(screenRoot_ ? *screenRoot_ : static_cast<qf::DisplayObjectContainer&>(*this));
  FrontKit kit{*services_->labels, *ports_.resources, *cursor_, *services_->storage};
  frontEnd_ = std::make_shared<qf::Sprite>();
  frontEnd_->name = "frontEnd";
  menu_ = std::make_shared<Menu>(MenuParts{kit, services_->language, *services_->audio, *this,
                                           [this] { return makePlayScreen(); }});
  game_ = std::make_shared<qf::Sprite>();
  game_->name = "game";
  settingsBar_ = std::make_shared<SettingsBar>(kit, *services_->audio);
  settingsBar_->x = SCREEN_WIDTH - 16 - settingsBar_->width();
  settingsBar_->y = 8;
  auto background = ports_.resources->getBitmap(ResID::JPG_FONDO_MENU);
  auto title = ports_.resources->getBitmap(ResID::PNG_ROTULO);
  if (background) frontEnd_->addChild(background);
  if (title) {
    title->x = title->y = 16;
    title->smoothing = true;
    frontEnd_->addChild(title);
  }
  frontEnd_->addChild(menu_);
  frontEnd_->alpha = 0;
  transition_ = TRANSITION_TO_MENU;
  // The game lies beneath the front end, so fading the front end reveals or covers it.
  addChild(game_);
  addChild(frontEnd_);
  frontEnd_->addChild(settingsBar_);
  services_->audio->playMsx(Audio::MUSIC_MENU);
  if (screenRoot_) {
    if (splash_) screenRoot_->removeChild(splash_.get());
    if (loading_) screenRoot_->removeChild(loading_.get());
  }
  splash_ = loading_ = nullptr;
  // Restarts the measurement here so that the time spent loading does not count as a long first
  // frame.
  smoother_.reset(ports_.clock());
}

std::unique_ptr<PlayScreen> Main::makePlayScreen() {
  FrontServices& s = *services_;
  return ports_.makePlayScreen(PlayScreenContext{GameBoardPorts{s.random, *s.platformRandom, *s.storage},
                                                 *ports_.resources, *s.labels, *cursor_, *s.audio, *this});
}

void Main::changeLanguage(int languageId) {
  if (!services_ || languageId == services_->language.id) return;
  services_->language.id = languageId;
  menu_->execute(MenuText::MAIN_MENU, MenuAction::GO_TO);
}

void Main::requested(int code) {
  if (!services_) return;
  Audio& audio = *services_->audio;
  // Both layers must be visible while one fades over the other; frame hides the covered or faded
  // one at the end.
  game_->visible = frontEnd_->visible = true;
  const bool toGame = code == REQUEST_START_GAME || code == REQUEST_RESUME_GAME || code == REQUEST_LOAD_GAME;
  transition_ = toGame ? TRANSITION_TO_GAME : TRANSITION_TO_MENU;
  // A fade to the game starts from full opacity, whereas one to the menu continues from the
  // current alpha.
  if (toGame) frontEnd_->alpha = 1;
  // Only detaches the screen. It must run before gameBoard_ is replaced or reset, since it finds
  // the screen through it.
  auto dropGame = [this] {
    if (gameBoard_) game_->removeChild(gameBoard_->getScreen().get());
  };
  switch (code) {
  case REQUEST_START_GAME:
    dropGame();
    gameBoard_ = makePlayScreen();
    game_->addChild(gameBoard_->getScreen());
    gameBoard_->setLevel(0);
    playingGame_ = true;
    break;
  // The board is kept while paused, and REQUEST_RESUME_GAME carries on with the same one.
  case REQUEST_PAUSE_GAME:
    menu_->execute(MenuText::GAME_PAUSED, MenuAction::GO_TO);
    playingGame_ = false;
    audio.playMsx(Audio::MUSIC_MENU);
    break;
  case REQUEST_RESUME_GAME:
    playingGame_ = true;
    audio.playMsx(Audio::MUSIC_INGAME);
    break;
  case REQUEST_END_GAME:
    dropGame();
    menu_->execute(MenuText::MAIN_MENU, MenuAction::GO_TO);
    if (gameBoard_) gameBoard_->saveGameEndRequested();
    gameBoard_.reset();
    playingGame_ = false;
    audio.playMsx(Audio::MUSIC_MENU);
    break;
  case REQUEST_LOAD_GAME:
    dropGame();
    gameBoard_ = makePlayScreen();
    gameBoard_->loadGame();
    game_->addChild(gameBoard_->getScreen());
    // Updates once with no time passed, as frame leaves the board alone until the fade is over.
    gameBoard_->update(0, 0);
    playingGame_ = true;
    break;
  case REQUEST_END_GAME_CHECK_SCORE:
    dropGame();
    // Must come before the move below, because it reads the score and level from gameBoard_.
    insertHighScore();
    // The request can come from within the board's own update, so the board is parked until the
    // next frame instead of being destroyed during that call.
    endedBoard_ = std::move(gameBoard_);
    playingGame_ = false;
    audio.playMsx(Audio::MUSIC_MENU);
    break;
  default: break;
  }
}

void Main::insertHighScore() {
  Storage& storage = *services_->storage;
  qf::Value table = storage.getArray(Storage::HIGHSCORES);
  // Board levels start at 0 and table levels at 1, so level 0 is stored as 1.
  int row = gameBoard_ ? fallingblocks::insertHighScore(table, gameBoard_->getScore(), gameBoard_->getLevel() + 1) : -1;
  if (row >= 0) {
    // Stored before the name entry opens, because saving the name reads this row back from the
    // store.
    storage.setArray(Storage::HIGHSCORES, table);
    menu_->buildEnterName(row);
  } else {
    menu_->execute(MenuText::MAIN_MENU, MenuAction::GO_TO);
  }
}

void Main::onMoreGamesShowing() {
  if (!services_ || moreGamesShowing_) return;
  Audio& audio = *services_->audio;
  audioEnabled_ = audio.isMsxEnabled();
  // Suspending comes before switching off; otherwise setMsxEnabled would store "off" as the
  // player's choice.
  audio.suspend();
  audio.setMsxEnabled(false);
  moreGamesShowing_ = true;
}

void Main::onMoreGamesDismissed() {
  if (!services_ || !moreGamesShowing_) return;
  Audio& audio = *services_->audio;
  // Resuming first lets the restored switch be written to the store and sound again.
  audio.resume();
  audio.setMsxEnabled(audioEnabled_);
  moreGamesShowing_ = false;
}

void Main::onGamePausing() {
  if (!services_ || moreGamesShowing_) return;
  Audio& audio = *services_->audio;
  // Only the first of several pauses remembers the switch; a second would read the "off" set here
  // and lose the player's choice.
  if (!audio.isSuspended()) {
    audioEnabled_ = audio.isMsxEnabled();
    audio.suspend();
    audio.setMsxEnabled(false);
  }
  audio.stopSfx(Audio::FX_BONUS);
  if (gameBoard_ && gameBoard_->isPlaying()) pauseGame();
}

void Main::onGameResumed() {
  // A resume that follows no handled pause (the sound is not suspended)
  // leaves the music switch as it is.
  if (!services_ || moreGamesShowing_ || !services_->audio->isSuspended()) return;
  Audio& audio = *services_->audio;
  audio.resume();
  audio.setMsxEnabled(audioEnabled_);
}

void Main::onGameQuitting() {
  if (!services_) return;
  // The host unloads the module next: the music stream and every effect stop now.
  services_->audio->suspend();
  services_->audio->shutDown();
}

} // namespace fallingblocks
