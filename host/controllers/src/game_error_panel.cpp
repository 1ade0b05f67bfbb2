/*
 * Builds a stage-sized cover holding a centred panel with a title, a message and a quit button,
 * all drawn in code. makeGameErrorPanel puts the tree together and returns its root, which the
 * caller still has to place on a stage. The button redraws its own face as the pointer comes and
 * goes, and a click does nothing but call the function the caller handed in.
 */
#include "game_error_panel.hpp"

#include "qf/filters.hpp"
#include "qf/graphics.hpp"
#include "qf/input_events.hpp"
#include "qf/text.hpp"

#include <cmath>

namespace host {
namespace {

constexpr const char* LABEL_FONT = "Cooper Black";
constexpr double PANEL_WIDTH = 600, PANEL_HEIGHT = 290;
constexpr double BUTTON_WIDTH = 200, BUTTON_HEIGHT = 60;

// The height is left to the callers, and each of them sets it. The field ignores the mouse so that
// it does not come between the pointer and the button beneath it.
std::shared_ptr<qf::TextField> label(const std::string& text, double size, std::uint32_t colour, double width) {
  auto field = qf::make<qf::TextField>();
  field->selectable = false;
  field->mouseEnabled = false;
  field->multiline = true;
  field->wordWrap = true;
  field->defaultTextFormat.font = LABEL_FONT;
  field->defaultTextFormat.size = size;
  field->defaultTextFormat.color = colour;
  field->defaultTextFormat.align = qf::TextAlign::Center;
  field->setWidth(width);
  field->setText(text);
  return field;
}

void drawButtonFace(qf::Graphics& g, bool lit) {
  // The same graphics are redrawn on each roll over and out; without clearing, the layers would
  // pile up and the translucent gloss would grow whiter.
  g.clear();
  // The darker rim below the face makes it stand up from the panel.
  g.beginFill(0x8A3B12);
  // The rim spans 4 to 64 and the face 0 to 60, so a strip of 4 stays visible below.
  g.drawRoundRect(0, 4, BUTTON_WIDTH, BUTTON_HEIGHT, 22);
  g.endFill();
  g.beginGradientFill(lit ? qf::verticalGradient(0xFFB35C, 0xE8702A, 0, 0, BUTTON_WIDTH, BUTTON_HEIGHT)
                          : qf::verticalGradient(0xF59A45, 0xD45E1E, 0, 0, BUTTON_WIDTH, BUTTON_HEIGHT));
  g.drawRoundRect(0, 0, BUTTON_WIDTH, BUTTON_HEIGHT, 22);
  g.endFill();
  // The gloss runs from 4 to 30, the middle of the face.
  g.beginFill(0xFFFFFF, 0.22);
  g.drawRoundRect(6, 4, BUTTON_WIDTH - 12, BUTTON_HEIGHT / 2 - 4, 16);
  g.endFill();
}

std::shared_ptr<qf::Sprite> quitButton(std::function<void()> onQuit) {
  auto button = qf::make<qf::Sprite>();
  button->name = "btnQuit";
  button->buttonMode = true;
  // The face is a shape of its own, so pushing it in moves neither the label nor the button.
  auto face = qf::make<qf::Shape>();
  drawButtonFace(face->graphics(), false);
  button->addChild(face);
  auto text = label("Quit", 26, 0xFFFFFF, BUTTON_WIDTH);
  // Takes a line as 1.4 times the font size: (60 - 36.4) / 2 puts the text at 11.8.
  text->y = (BUTTON_HEIGHT - 26 * 1.4) / 2;
  text->setHeight(26 * 1.5);
  text->filters = {std::make_shared<qf::DropShadowFilter>(1.5, 90, 0x6A2A08, 0.8, 2, 2)};
  button->addChild(text);

  // Stays in force until the function returns, so each listener below is registered under it.
  qf::Domain::Scope hostCode(nullptr);
  // Lit under the pointer, pushed in while held.
  button->on(qf::MouseEvent::ROLL_OVER, [face](qf::Event&) { drawButtonFace(face->graphics(), true); });
  // Also undoes the push, since a press dragged off the button may be released elsewhere.
  button->on(qf::MouseEvent::ROLL_OUT, [face](qf::Event&) {
    drawButtonFace(face->graphics(), false);
    face->y = 0;
  });
  button->on(qf::MouseEvent::MOUSE_DOWN, [face](qf::Event&) { face->y = 2; });
  button->on(qf::MouseEvent::MOUSE_UP, [face](qf::Event&) { face->y = 0; });
  // onQuit must hold a function: calling an empty one throws.
  button->on(qf::MouseEvent::CLICK, [onQuit = std::move(onQuit)](qf::Event&) { onQuit(); });
  return button;
}

} // namespace

std::shared_ptr<qf::Sprite> makeGameErrorPanel(double stageWidth, double stageHeight, std::function<void()> onQuit) {
  auto cover = qf::make<qf::Sprite>();
  cover->name = "gameErrorPanel";
  // The whole stage is covered, so nothing of a half-drawn game shows or takes a tap.
  cover->graphics().beginGradientFill(qf::verticalGradient(0x1E2B3A, 0x0E151E, 0, 0, stageWidth, stageHeight));
  cover->graphics().drawRect(0, 0, stageWidth, stageHeight);
  cover->graphics().endFill();

  auto panel = qf::make<qf::Sprite>();
  panel->name = "panel";
  // Rounded to whole units: a stage of 1025 by 600 gives 213 and 155.
  panel->x = std::round((stageWidth - PANEL_WIDTH) / 2);
  panel->y = std::round((stageHeight - PANEL_HEIGHT) / 2);
  panel->graphics().beginGradientFill(qf::verticalGradient(0xFBF4E4, 0xEADBBD, 0, 0, PANEL_WIDTH, PANEL_HEIGHT));
  panel->graphics().drawRoundRect(0, 0, PANEL_WIDTH, PANEL_HEIGHT, 36);
  panel->graphics().endFill();
  panel->filters = {std::make_shared<qf::DropShadowFilter>(8, 90, 0x000000, 0.45, 18, 18)};
  cover->addChild(panel);

  auto title = label("This game could not start", 30, 0x3A2A1C, PANEL_WIDTH - 60);
  title->name = "title";
  title->x = 30;
  title->y = 34;
  title->setHeight(50);
  panel->addChild(title);
  auto message = label("Something is wrong with this copy of the game.\nPlease install it again.", 19, 0x6B5A48,
                       PANEL_WIDTH - 60);
  message->name = "message";
  message->x = 30;
  message->y = 96;
  message->setHeight(70);
  panel->addChild(message);

  auto button = quitButton(std::move(onQuit));
  button->x = (PANEL_WIDTH - BUTTON_WIDTH) / 2;
  // Comes to 196, which clears the message ending at 166 and leaves 34 below the button, as above
  // the title.
  button->y = PANEL_HEIGHT - BUTTON_HEIGHT - 34;
  panel->addChild(button);
  return cover;
}

} // namespace host
