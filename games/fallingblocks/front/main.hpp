#pragma once
// The module's root: the splash until the host is ready and two seconds
// more, then the services, the front end (background, title, menu,
// settings bar) and one frame handler for everything: the fades between
// front end and game, the menu, the play screen. It turns the host's
// notices into sound changes and pauses, and the requests of the menus
// and the play screen into moves between them.
#include "front_services.hpp"
#include "menu.hpp"
#include "play_screen.hpp"
#include "requests.hpp"

#include "qf/display.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace fallingblocks {

class ResourceManager;
class SettingsBar;

// What the root asks of the host.
class HostLink {
public:
  virtual ~HostLink() = default;
  virtual void showMoreGames() = 0;
  virtual void requestQuit() = 0;
};

// The running mean of the latest frame durations, and the step it gives.
class FrameSmoother {
public:
  static constexpr std::size_t MAX_SAMPLES = 66;
  static constexpr double FRAME_TIME = 1000.0 / 30;
  static constexpr double MAX_STEP = 4;
  void reset(double nowMs);
  // Adds the duration since the previous call.
  void measure(double nowMs);
  double frameTime() const { return frameTime_; }
  double step() const { return std::min(frameTime_ / FRAME_TIME, MAX_STEP); }

private:
  std::deque<double> samples_;
  double frameTime_ = 0, previous_ = 0, current_ = 0;
};

struct MainPorts {
  std::shared_ptr<const ResourceManager> resources;
  std::function<std::unique_ptr<FrontServices>()> makeServices;
  PlayScreenFactory makePlayScreen;
  HostLink& host;
  std::function<double()> clock;
};

class Main : public qf::Sprite, public GameRequests {
public:
  static constexpr int SCREEN_WIDTH = 1024, SCREEN_HEIGHT = 600;
  static constexpr double SPLASH_MS = 2000;
  enum Transition : int { TRANSITION_FINISHED, TRANSITION_TO_MENU, TRANSITION_TO_GAME };
  enum Request : int {
    REQUEST_NONE, REQUEST_START_GAME, REQUEST_PAUSE_GAME, REQUEST_RESUME_GAME, REQUEST_END_GAME,
    REQUEST_LOAD_GAME, REQUEST_END_GAME_CHECK_SCORE
  };

  explicit Main(MainPorts ports);
  ~Main() override;
  const char* className() const override { return "FallingBlocksMain"; }

  // Stage one: the splash on the screen root (the module's adapter calls it
  // once the root is on the stage, before declaring the game ready).
  void showSplash(qf::DisplayObjectContainer& screenRoot);
  // One frame of the splash wait or of the running module.
  void frame();

  // The host's notices.
  void onContainerReady();
  void onMoreGamesShowing();
  void onMoreGamesDismissed();
  void onGamePausing();
  void onGameResumed();
  void onGameQuitting();

  // GameRequests.
  void startGame() override { requested(REQUEST_START_GAME); }
  void loadGame() override { requested(REQUEST_LOAD_GAME); }
  void pauseGame() override { requested(REQUEST_PAUSE_GAME); }
  void resumeGame() override { requested(REQUEST_RESUME_GAME); }
  void endGame() override { requested(REQUEST_END_GAME); }
  void endGameCheckScore() override { requested(REQUEST_END_GAME_CHECK_SCORE); }
  void showMoreGames() override { ports_.host.showMoreGames(); }
  void quit() override { ports_.host.requestQuit(); }
  void changeLanguage(int languageId) override;

  bool started() const { return services_ != nullptr; }
  bool playingGame() const { return playingGame_; }
  int transitionState() const { return transition_; }
  double frontEndAlpha() const { return frontEnd_ ? frontEnd_->alpha : 0; }
  const FrameSmoother& smoother() const { return smoother_; }
  PlayScreen* gameBoard() const { return gameBoard_.get(); }
  Menu* menu() const { return menu_.get(); }
  SettingsBar* settingsBar() const { return settingsBar_.get(); }
  FrontServices* services() const { return services_.get(); }

private:
  void startUp();
  void requested(int code);
  void insertHighScore();
  std::unique_ptr<PlayScreen> makePlayScreen();

  MainPorts ports_;
  std::shared_ptr<qf::DisplayObject> splash_, loading_;
  qf::DisplayObjectContainer* screenRoot_ = nullptr;
  std::optional<double> splashTime_;
  std::unique_ptr<FrontServices> services_;
  std::optional<Cursor> cursor_;
  std::shared_ptr<qf::Sprite> game_, frontEnd_;
  std::shared_ptr<Menu> menu_;
  std::shared_ptr<SettingsBar> settingsBar_;
  std::unique_ptr<PlayScreen> gameBoard_;
  // A play screen that ended the game from inside its own frame: kept until the
  // next frame, so that frame returns into a live object.
  std::unique_ptr<PlayScreen> endedBoard_;
  bool playingGame_ = false;
  int transition_ = TRANSITION_FINISHED;
  FrameSmoother smoother_;
  bool audioEnabled_ = false;
  bool moreGamesShowing_ = false;
};

} // namespace fallingblocks
