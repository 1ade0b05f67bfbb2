#include "host/controllers/test_harness.hpp"

#include "host/core/settings.hpp"

#include "qf/graphics.hpp"
#include "qf/log.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

#include <algorithm>

namespace host {
namespace {

qf::TextFormat informationFormat() {
  qf::TextFormat f;
  f.font = "Arial";
  f.size = 16;
  f.bold = true;
  f.color = 0x000000;
  return f;
}

} // namespace

bool TestHarness::wanted(bool consoleRequested, const ALSettings& settings) {
  return consoleRequested || settings.is(SHOW_SETTING, "true");
}

TestHarness::~TestHarness() = default;

void TestHarness::createConsole(qf::Stage& stage, const std::vector<std::shared_ptr<ICommand>>& commands) {
  logField_ = qf::make<qf::TextField>();
  logField_->name = "consoleLog";
  logField_->defaultTextFormat.font = "Arial";
  logField_->defaultTextFormat.size = 10;
  logField_->defaultTextFormat.color = 0x000000;
  logField_->multiline = true;
  logField_->wordWrap = true;
  logField_->border = true;
  logField_->x = 10;
  logField_->y = 10;
  logField_->setWidth(570);
  logField_->setHeight(570);
  logField_->setText(FIRST_LINE);
  if (!shown_) return;

  // Standing over the stage where its own window would stand beside it, the
  // console takes the pointer only on its buttons: a click anywhere else
  // reaches what lies beneath, as it would with the window beside the game.
  window_ = qf::make<qf::Sprite>();
  window_->name = "testConsole";
  window_->mouseEnabled = false;
  logField_->mouseEnabled = false;
  window_->graphics().lineStyle(1, 0x808080);
  window_->graphics().beginFill(0xF0F0F0, 0.96);
  window_->graphics().drawRect(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
  window_->graphics().endFill();

  auto panel = qf::make<qf::Sprite>();
  panel->name = "buttonPanel";
  panel->mouseEnabled = false;
  auto status = qf::make<qf::TextField>();
  status->name = "status";
  status->mouseEnabled = false;
  status->selectable = false;
  status->defaultTextFormat = informationFormat();
  status->setWidth(1024);
  status->setText("Ready");
  status->setHeight(status->textHeight() + 4);
  panel->addChild(status);
  double statusHeight = status->height();
  buttons_ = std::make_unique<ButtonLayout>(qf::Rect{0, statusHeight, 1024, 120 - statusHeight}, 4);
  for (const auto& command : commands) buttons_->addButton(qf::make<SimpleButton>(command));
  buttons_->attach(*panel);
  buttons_->layout();
  panel->x = 0;
  panel->y = 580;
  window_->addChild(panel);
  window_->addChild(logField_);

  // The console's own window would stand beside the game; over the stage it
  // keeps to the right side, as tall as the stage allows.
  double scale = std::min({1.0, stage.stageHeight() / WINDOW_HEIGHT, stage.stageWidth() / WINDOW_WIDTH});
  window_->scaleX = window_->scaleY = scale;
  window_->x = stage.stageWidth() - WINDOW_WIDTH * scale;
  stage.addChild(window_);
}

void TestHarness::log(const std::string& msg, int level) {
  level == 0 ? qf::log::info(msg) : qf::log::error(msg);
  lines_.push_back({msg, level});
  if (logField_) showTail();
}

std::string TestHarness::logText() const {
  std::string text = FIRST_LINE;
  for (const Line& line : lines_) text += "\n" + line.text;
  return text;
}

// The field cannot scroll: it shows the latest lines, errors in red.
void TestHarness::showTail() {
  std::size_t first = lines_.size() > SHOWN_LINES ? lines_.size() - SHOWN_LINES : 0;
  logField_->setText(first == 0 ? FIRST_LINE : "...");
  for (std::size_t i = first; i < lines_.size(); ++i) {
    int begin = logField_->length();
    logField_->appendText("\n" + lines_[i].text);
    if (lines_[i].level == 0) continue;
    qf::TextFormat error = informationFormat();
    error.color = ERROR_COLOUR;
    logField_->setTextFormat(error, begin, logField_->length());
  }
}

} // namespace host
