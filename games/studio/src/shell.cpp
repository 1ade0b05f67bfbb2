/*
 * Runs the module's outer flow: start, menu, help, game and game over are frames of one clip, and
 * each frame's script sets up its screen. start records the build, makes the host API and waits
 * for its ready event before going to the menu. There SaveDialog opens the store, and the play
 * button goes straight to the game or, when a saved game is found, shows the dialog. Host notices
 * stop the sounds or bring the menu song back. The build's flags choose between the banner and the
 * leaderboard form of the menu and game-over screens.
 */
#include "studio/shell.hpp"

#include "studio/helpers.hpp"
#include "studio/sound_output.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

namespace QF_STUDIO_NS {

using QF_HOSTAPI_NS::QFGameAPI;
using QF_HOSTAPI_NS::QFGameEvent;

namespace {

void stopAllSounds() { SoundOutput::current().stopAll(); }

#if QF_HOSTAPI_V2
// The early edition has no host flags to show buttons by.
void setVisible(qf::DisplayObjectContainer& screen, const char* name, bool on) {
  if (auto child = screen.getChildByName(name)) child->visible = on;
}
#endif

} // namespace

// ---- the continue-or-new dialog ----

SaveDialog::SaveDialog(const qf::Symbol& symbol) : MovieClip(symbol) { stop(); }
SaveDialog::SaveDialog(std::shared_ptr<const qf::Timeline> artwork) : MovieClip(std::move(artwork)) { stop(); }

void SaveDialog::decide(const std::string& title) {
  // Must come first: Save::saved reads the store opened here, and so does the menu's play button
  // later.
  Save::open(title);
  auto continueButton = getChildByName("bt_continues");
  auto newButton = getChildByName("bt_new");
  if (Save::saved()) {
    const char* type = Helpers::build->dialogActsOnClick ? qf::MouseEvent::CLICK : qf::MouseEvent::MOUSE_DOWN;
    if (continueButton) continueButton->on(type, [this](qf::Event&) { clicks(true); });
    if (newButton) newButton->on(type, [this](qf::Event&) { clicks(false); });
  } else {
    // Without a saved game the continue button is made dead and invisible, and the statics are set
    // for a new run right away, because the play button will then skip the dialog.
    if (auto button = std::dynamic_pointer_cast<qf::InteractiveObject>(continueButton)) button->mouseEnabled = false;
    if (continueButton) continueButton->alpha = 0;
    Save::startNewRun();
  }
  // The dialog is always left hidden; playGame shows it when it is needed.
  visible = false;
}

void SaveDialog::clicks(bool continueSaved) {
  if (continueSaved) {
    // The save is read again at the click, and a new run starts if it no longer passes.
    if (auto game = Save::saved()) Save::continueSaved(*game);
    else Save::startNewRun();
  } else {
    Save::out();
  }
  if (auto shell = Helpers::shell()) shell->gotoAndStop(StudioShell::GAME);
  if (Helpers::build->bannerBuild) QFGameAPI::removeAd();
}

// ---- the shell ----

StudioShell::StudioShell(const Build& build, const qf::Symbol& symbol) : MovieClip(symbol), build_(build) {
  bindFrames();
}

StudioShell::StudioShell(const Build& build, std::shared_ptr<const qf::Timeline> timeline)
    : MovieClip(std::move(timeline)), build_(build) {
  bindFrames();
}

StudioShell::~StudioShell() = default;

void StudioShell::bindFrames() {
  stop();
  name = "StudioShell";
  // The host writes its flags into the API while it loads the module, so
  // the API is made as soon as the shell is on the stage; the first
  // frame's script finds it done.
  on(qf::Event::ADDED_TO_STAGE, [this](qf::Event& e) {
    if (e.target() == this) start();
  });
  // Whichever comes first, the stage event or this frame, does the work; started_ turns the second
  // call away.
  addFrameScript(START_FRAME, [this] { start(); });
  addFrameScript(3, [this] { menu(); });
  addFrameScript(4, [this] { help(); });
  addFrameScript(5, [this] { game(); });
  addFrameScript(6, [this] { over(); });
  onPausing_ = qf::EventListener([](qf::Event&) { stopAllSounds(); });
  onQuitting_ = qf::EventListener([](qf::Event&) { stopAllSounds(); });
  // onMore marks that the host's list of games is showing, so a resume notice does not start the
  // menu song under it. Dismissing the list clears it, and so does entering the menu.
  onMoreShowing_ = qf::EventListener([this](qf::Event&) {
    stopAllSounds();
    onMore = true;
  });
  onMoreDismissed_ = qf::EventListener([this](qf::Event&) {
    if (Helpers::musicOn()) playMenuMusic();
    else stopAllSounds();
    onMore = false;
  });
  onResumed_ = qf::EventListener([this](qf::Event&) {
    if (Helpers::musicOn() && !onMore) playMenuMusic();
    else stopAllSounds();
  });
}

void StudioShell::bind(const char* childName, std::function<void()> action) {
  // A child the artwork lacks is skipped.
  if (auto child = getChildByName(childName)) child->on(qf::MouseEvent::MOUSE_DOWN, [action](qf::Event&) { action(); });
}

void StudioShell::start() {
  // Without a stage nothing is marked as started, so a later call can still succeed. A second full
  // run would switch both sound settings back on through Helpers::start.
  if (started_ || !stage()) return;
  started_ = true;
  // shared_from_this needs the shell to be owned by a shared pointer already, so this cannot run
  // from the constructor.
  Helpers::start(build_, std::static_pointer_cast<qf::MovieClip>(shared_from_this()));
  d_Gamename = build_.title;
  stop();
  auto api = QFGameAPI::create(stage(), build_.gameId);
  // The listener is in place before gameReady is called, so the ready event cannot be missed.
  api->addEventListener(QFGameEvent::CONTAINER_READY, [this](qf::Event&) { gotoAndStop(MENU); });
  QFGameAPI::gameReady();
}

void StudioShell::addNoticeHandlers() {
  // The listeners are made once in bindFrames, so each visit to the menu passes the same objects.
  QFGameAPI::addEventListener(QFGameEvent::GAME_PAUSING, onPausing_);
  QFGameAPI::addEventListener(QFGameEvent::GAME_QUITTING, onQuitting_);
  QFGameAPI::addEventListener(QFGameEvent::MORE_GAMES_SHOWING, onMoreShowing_);
  QFGameAPI::addEventListener(QFGameEvent::MORE_GAMES_DISMISSED, onMoreDismissed_);
  QFGameAPI::addEventListener(QFGameEvent::GAME_RESUMED, onResumed_);
}

// The leaderboard builds stop everything for their menu song; the banner
// build asks for its song by name over whatever plays.
void StudioShell::playMenuMusic() {
  if (build_.bannerBuild) {
    // Goes through paly as kind 2, so the effects toggle is not asked, and a module without this
    // sound stays silent.
    Helpers::paly("SMenu", 9999, 2);
  } else {
    stopAllSounds();
    SoundOutput::current().play("SStart", MENU_MUSIC_LOOPS);
  }
}

void StudioShell::menu() {
  addNoticeHandlers();
  // d_Gamename is the build's title, set in start, and names the store to open.
  if (auto dialog = child<SaveDialog>("mc_play")) dialog->decide(d_Gamename);
  if (build_.bannerBuild) {
    QFGameAPI::showAd(BANNER_X, BANNER_Y);
    bind("d_Play", [this] { playGame(); });
    bind("d_Next", [] { QFGameAPI::showNextAd(); });
    bind("d_Help", [this] {
      gotoAndStop(HELP);
      QFGameAPI::removeAd();
    });
    bind("d_Mores", [] { QFGameAPI::showMoreGames(); });
    bind("d_Moreh", [] { QFGameAPI::requestQuit(); });
    if (Helpers::musicOn()) playMenuMusic();
    else stopAllSounds();
  } else {
#if QF_HOSTAPI_V2
    QFGameAPI::reportGameState("main_menu");
    // The host's flags decide whether these buttons show; their actions are bound either way.
    setVisible(*this, "d_Quit", QFGameAPI::config->showQuitButtons);
    setVisible(*this, "d_High", QFGameAPI::config->showLeaderboardButtons);
#endif
    bind("d_High", [] { QFGameAPI::displayScoreboard(LEADERBOARD); });
    bind("d_Play", [this] { playGame(); });
    bind("d_Help", [this] { gotoAndStop(HELP); });
    bind("d_More", [] { QFGameAPI::showMoreGames(); });
    bind("d_Quit", [] { QFGameAPI::requestQuit(); });
    stopAllSounds();
    if (Helpers::musicOn()) SoundOutput::current().play("SStart", MENU_MUSIC_LOOPS);
  }
  onMore = false;
}

void StudioShell::playGame() {
  // With a saved game the click stops here, and the dialog's two buttons lead on to the game.
  if (Save::saved()) {
    if (auto dialog = getChildByName("mc_play")) dialog->visible = true;
    return;
  }
  stopAllSounds();
  gotoAndStop(GAME);
  if (build_.bannerBuild) QFGameAPI::removeAd();
}

void StudioShell::help() {
  bind("d_Hgo", [this] {
    // Sounds stop before the jump, as the menu starts its own song on arrival and a later stop
    // could cut it off.
    stopAllSounds();
    gotoAndStop(MENU);
  });
}

void StudioShell::game() {
  // Gives the shell the keyboard focus, which may still be on a clicked button.
  if (auto* s = stage()) s->setFocus(this);
}

void StudioShell::over() {
  auto score = std::to_string(Helpers::myScore);
  if (auto field = child<qf::TextField>("d_Score")) field->setText(score);
  bind("d_RePlay", [this] {
    // Takes down the banner that this screen puts up below; the menu then asks for its own.
    if (build_.bannerBuild) QFGameAPI::removeAd();
    stopAllSounds();
    gotoAndStop(MENU);
    if (build_.replayClearsSave) Save::out();
  });
  if (build_.bannerBuild) {
    QFGameAPI::showAd(BANNER_X, BANNER_Y);
    bind("d_Next1", [] { QFGameAPI::showNextAd(); });
    // The banner build has no jingle and no score to submit, so the rest is for the leaderboard
    // builds.
    return;
  }
#if QF_HOSTAPI_V2
  QFGameAPI::reportGameState("game_end");
#endif
  // The jingle follows the music setting, not the effects one, and plays once.
  if (build_.gameOverJingle && Helpers::musicOn()) {
    stopAllSounds();
    SoundOutput::current().play("SOver", 1);
  }
  bind("d_Submit", [] {
    // The score is sent before the board is opened, so the board is asked for after the new entry.
    QFGameAPI::submitScore(LEADERBOARD, Helpers::myScore, "");
    QFGameAPI::displayScoreboard(LEADERBOARD);
  });
#if QF_HOSTAPI_V2
  setVisible(*this, "d_Submit", QFGameAPI::config->showLeaderboardButtons);
#endif
}

} // namespace QF_STUDIO_NS
