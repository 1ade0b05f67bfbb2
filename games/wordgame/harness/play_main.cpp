// wordgame_play: plays the word game module in a window (or headless under
// a script) with this folder's stand-in for the host.
//   wordgame_play [--leaderboard] [--no-quit-button] [--no-more-games-button] [shell options]
// Shell options as for qfhost (--headless, --clock manual, --script FILE, --trace FILE, ...);
// --app-dir defaults to the build's application folder.
#include "host_harness.hpp"

#include "qf/application.hpp"
#include "qf/graphics.hpp"
#include "qf/input_events.hpp"
#include "qf/shell.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

#include <algorithm>
#include <iostream>
#include <memory>

namespace {

bool takeFlag(std::vector<std::string>& args, const char* flag) {
  auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

// What the host's more-games page would cover the game with.
std::shared_ptr<qf::Sprite> moreGamesPage(qf::Stage& stage) {
  auto page = std::make_shared<qf::Sprite>();
  page->name = "moreGamesPage";
  page->graphics().beginFill(0x10202A, 0.92);
  page->graphics().drawRect(0, 0, stage.contentWidth(), stage.contentHeight());
  page->graphics().endFill();
  auto text = std::make_shared<qf::TextField>();
  qf::TextFormat f;
  f.size = 28;
  f.color = 0xFFFFFF;
  f.align = qf::TextAlign::Center;
  text->defaultTextFormat = f;
  text->mouseEnabled = false;
  text->setWidth(stage.contentWidth());
  text->setHeight(80);
  text->y = stage.contentHeight() / 2.0 - 40;
  text->multiline = true;
  text->setText("The host's more-games page would show here.\nClick to go back to the game.");
  page->addChild(text);
  page->buttonMode = true;
  return page;
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  wordgame_harness::DisplayFlags flags;
  flags.showLeaderboardButtons = takeFlag(args, "--leaderboard");
  flags.showQuitButtons = !takeFlag(args, "--no-quit-button");
  flags.showMoreGamesButtons = !takeFlag(args, "--no-more-games-button");
  std::string error;
  auto options = qf::parseShellOptions(args, &error);
  if (!options) {
    std::cerr << "error: " << error << "\n" << qf::shellUsage();
    return 2;
  }
  if (options->appDir.empty()) options->appDir = WORDGAME_APP_DIR;

  std::unique_ptr<wordgame_harness::HostHarness> harness;
  qf::ShellApp app;
  app.frameRate = 32;
  app.background = 0x0C3A30;
  app.title = "Glimberry";
  app.start = [&](qf::Stage& stage) {
    harness = std::make_unique<wordgame_harness::HostHarness>(stage, flags);
    harness->relayLifecycle();
    harness->onQuit = [] { qf::Application::instance().exit(0); };
    harness->onMoreGames = [&stage, &harness] {
      auto page = moreGamesPage(stage);
      stage.addChild(page);
      page->on(qf::MouseEvent::CLICK, [&stage, &harness, p = page.get()](qf::Event&) {
        stage.removeChild(p);
        harness->notify("qfwMoreGamesDismissed");
      });
    };
    harness->start();
    return true;
  };
  int code = qf::runShell(*options, app);
  harness.reset();
  return code;
}
