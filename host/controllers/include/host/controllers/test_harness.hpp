#pragma once
// The desktop test console: a log of what the host and the game report, a
// status line and a row of buttons that run test commands. The runtime has
// one window, so the console is a panel over the stage's right side, shown
// when asked for; otherwise it still collects the log and shows nothing.
#include "host/controllers/commands.hpp"
#include "host/controllers/simple_button.hpp"

#include "qf/display.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qf {
class Stage;
class TextField;
} // namespace qf

namespace host {

class ALSettings;

class TestHarness {
public:
  static constexpr const char* SHOW_SETTING = "con";
  static constexpr const char* FIRST_LINE = "[Sandbox Start]";
  static constexpr double WINDOW_WIDTH = 600, WINDOW_HEIGHT = 800;
  static constexpr std::uint32_t ERROR_COLOUR = 0xFF0000;
  // The log lines the field shows, the latest last.
  static constexpr std::size_t SHOWN_LINES = 44;
  // Shown when setting `con` is "true" or qfhost runs with --console (`consoleRequested`).
  static bool wanted(bool consoleRequested, const ALSettings& settings);

  explicit TestHarness(bool shown = false) : shown_(shown) {}
  ~TestHarness();
  TestHarness(const TestHarness&) = delete;
  TestHarness& operator=(const TestHarness&) = delete;

  // Builds the log and, when the console is shown, its panel on `stage`.
  void createConsole(qf::Stage& stage, const std::vector<std::shared_ptr<ICommand>>& commands);
  // A line break and the text; a level other than 0 shows it red. Every
  // line also reaches the trace, as the host's log.
  void log(const std::string& msg, int level = 0);

  // "[Sandbox Start]" and every line since, each after a line break.
  std::string logText() const;
  const qf::TextField& logField() const { return *logField_; }
  // Null where the console does not show.
  const std::shared_ptr<qf::Sprite>& window() const { return window_; }
  const ButtonLayout* buttons() const { return buttons_.get(); }

private:
  void showTail();

  struct Line {
    std::string text;
    int level;
  };
  bool shown_;
  std::vector<Line> lines_;
  std::shared_ptr<qf::TextField> logField_;
  std::shared_ptr<qf::Sprite> window_;
  std::unique_ptr<ButtonLayout> buttons_;
};

} // namespace host
