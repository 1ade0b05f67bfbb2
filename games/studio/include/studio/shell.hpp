#pragma once
// The top-level screen object of a studio module: six frames (start, an
// unused one, "menu", "help", "game", "over"), each of which stops the clip.
// It completes the handshake with the host, runs the menu, help and
// game-over screens with the build's buttons, music and notices, offers the
// continue-or-new dialog and hands the player to the game screen that the
// artwork places on "game".
#include "studio/build.hpp"
#include "studio/save.hpp"

#include "qf/events.hpp"
#include "qf/movie_clip.hpp"

#include <memory>
#include <string>

namespace qf {
class Symbol;
}

namespace QF_STUDIO_NS {

// The continue-or-new dialog `mc_play` of the menu: Continue `bt_continues`
// and New `bt_new`. Made hidden with each menu screen.
class SaveDialog : public qf::MovieClip {
public:
  explicit SaveDialog(const qf::Symbol& symbol);
  explicit SaveDialog(std::shared_ptr<const qf::Timeline> artwork);
  const char* className() const override { return "Save"; }

  // Opens the store named by the shell's title and decides what it offers.
  void decide(const std::string& title);

private:
  void clicks(bool continueSaved);
};

class StudioShell : public qf::MovieClip {
public:
  static constexpr int START_FRAME = 1;
  static constexpr const char* MENU = "menu";
  static constexpr const char* HELP = "help";
  static constexpr const char* GAME = "game";
  static constexpr const char* OVER = "over";
  static constexpr double BANNER_X = 37, BANNER_Y = 48;
  static constexpr int MENU_MUSIC_LOOPS = 10000000;
  static constexpr const char* LEADERBOARD = "HighScores";

  StudioShell(const Build& build, const qf::Symbol& symbol);
  StudioShell(const Build& build, std::shared_ptr<const qf::Timeline> timeline);
  ~StudioShell() override;
  const char* className() const override { return "StudioShell"; }

  std::string d_Gamename;
  bool onMore = false;

  // Sends the shell to a screen by its label (the game screens call it).
  void show(const char* label) { gotoAndStop(label); }

private:
  void bindFrames();
  void start();
  void menu();
  void help();
  void game();
  void over();
  void addNoticeHandlers();
  void playMenuMusic();
  void playGame();
  // Buttons act on the press.
  void bind(const char* child, std::function<void()> action);

  const Build& build_;
  bool started_ = false;
  qf::EventListener onPausing_, onQuitting_, onMoreShowing_, onMoreDismissed_, onResumed_;
};

} // namespace QF_STUDIO_NS
