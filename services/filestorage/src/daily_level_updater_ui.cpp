/*
 * Draws the screen shown while the day's levels are fetched: a backdrop with a title and a note, a
 * Skip button and a progress bar. The constructor builds the parts once and sets the bar to zero;
 * after that setProgress redraws just the fill, and the pointer handlers just the button's face. A
 * click on the button goes out as EVENT_SKIP, so what skipping means is left to whoever listens.
 * Once destroy has taken the parts off, setProgress does nothing.
 */
#include "services/filestorage/daily_level_updater_ui.hpp"

#include "qf/filters.hpp"
#include "qf/graphics.hpp"
#include "qf/input_events.hpp"
#include "qf/text.hpp"

#include <algorithm>
#include <cmath>

namespace services {
namespace {

constexpr double DESIGN_WIDTH = 600, DESIGN_HEIGHT = 1024;
constexpr double BUTTON_WIDTH = 150, BUTTON_HEIGHT = 43;
constexpr const char* LABEL_FONT = "Cooper Black";

// The palette of the screen: night blue, the host's orange, cream text.
constexpr std::uint32_t SKY_TOP = 0x24355E, SKY_BOTTOM = 0x101A33, DOTS = 0xFFFFFF;
constexpr std::uint32_t ORANGE_TOP = 0xF59A45, ORANGE_BOTTOM = 0xD45E1E, ORANGE_LIT_TOP = 0xFFB35C,
                        ORANGE_LIT_BOTTOM = 0xE8702A, ORANGE_RIM = 0x8A3B12, CREAM = 0xFBF4E4, MIST = 0xB9C6E4;

std::shared_ptr<qf::TextField> label(const std::string& text, double size, std::uint32_t colour, double width) {
  auto field = qf::make<qf::TextField>();
  field->selectable = false;
  field->mouseEnabled = false;
  field->defaultTextFormat.font = LABEL_FONT;
  field->defaultTextFormat.size = size;
  field->defaultTextFormat.color = colour;
  field->defaultTextFormat.align = qf::TextAlign::Center;
  field->setWidth(width);
  // Room for one line: size 22 gives 33 and size 36 gives 54. The two-line note sets its own
  // height afterwards.
  field->setHeight(std::ceil(size * 1.5));
  field->setText(text);
  return field;
}

void drawSky(qf::Graphics& g, double width, double height) {
  g.beginGradientFill(qf::verticalGradient(SKY_TOP, SKY_BOTTOM, 0, 0, width, height));
  g.drawRect(0, 0, width, height);
  g.endFill();
  // A faint lattice of dots keeps the large surface from looking flat.
  g.beginFill(DOTS, 0.05);
  // Rows are staggered: y = 24 is row 0 and starts at x = 24, y = 72 is row 1 and starts at x =
  // 48, and so on down.
  for (double y = 24; y < height; y += 48)
    for (double x = (int(y / 48) % 2 ? 48 : 24); x < width; x += 48) g.drawCircle(x, y, 3);
  g.endFill();
}

// A cloud with an arrow into it: something is coming down.
void drawDownloadBadge(qf::Graphics& g, double cx, double cy) {
  // Later shapes paint over earlier ones, so the shadow, six pixels lower than the disc, has to
  // come first.
  g.beginFill(0x000000, 0.25);
  g.drawCircle(cx, cy + 6, 62);
  g.endFill();
  g.beginGradientFill(qf::verticalGradient(0x3F5A92, 0x2A3F6C, 0, cy - 62, 124, 124));
  g.drawCircle(cx, cy, 62);
  g.endFill();
  g.beginFill(0xFFFFFF, 0.10);
  g.drawEllipse(cx - 44, cy - 54, 88, 40);
  g.endFill();
  g.beginFill(CREAM);
  // A shaft 24 wide runs down to cy + 2, where a head 56 wide begins and narrows to its tip at cy
  // + 30.
  g.drawPolygon({{cx - 12, cy - 34}, {cx + 12, cy - 34}, {cx + 12, cy + 2}, {cx + 28, cy + 2}, {cx, cy + 30},
                 {cx - 28, cy + 2}, {cx - 12, cy + 2}});
  g.endFill();
  g.beginFill(ORANGE_TOP);
  g.drawRoundRect(cx - 34, cy + 36, 68, 8, 8);
  g.endFill();
}

// Called again on each pointer event, so it clears first; otherwise the faces would pile up on one
// another.
void drawButtonFace(qf::Graphics& g, bool lit) {
  g.clear();
  g.beginFill(ORANGE_RIM);
  // The rim lies three pixels lower than the face, which covers all of it but the lower edge.
  g.drawRoundRect(0, 3, BUTTON_WIDTH, BUTTON_HEIGHT - 3, 18);
  g.endFill();
  double faceHeight = BUTTON_HEIGHT - 3;
  g.beginGradientFill(lit ? qf::verticalGradient(ORANGE_LIT_TOP, ORANGE_LIT_BOTTOM, 0, 0, BUTTON_WIDTH, faceHeight)
                          : qf::verticalGradient(ORANGE_TOP, ORANGE_BOTTOM, 0, 0, BUTTON_WIDTH, faceHeight));
  g.drawRoundRect(0, 0, BUTTON_WIDTH, BUTTON_HEIGHT - 3, 18);
  g.endFill();
  g.beginFill(0xFFFFFF, 0.22);
  g.drawRoundRect(6, 3, BUTTON_WIDTH - 12, (BUTTON_HEIGHT - 3) / 2 - 3, 12);
  g.endFill();
}

} // namespace

DailyLevelUpdaterUI::DailyLevelUpdaterUI(double stageWidth, double stageHeight) {
  name = "dailyLevelUpdater";
  build(stageWidth, stageHeight);
  setProgress(0);
}

void DailyLevelUpdaterUI::build(double stageWidth, double stageHeight) {
  // The design is centred across and tied to the bottom edge. A 1024 by 600 stage gives left = 212
  // and lift = 424, so a part designed for y = 753 lands on 329.
  double left = std::round((stageWidth - DESIGN_WIDTH) / 2), lift = DESIGN_HEIGHT - stageHeight;

  background_ = qf::make<qf::Sprite>();
  background_->name = "background";
  drawSky(background_->graphics(), stageWidth, stageHeight);
  // The message sits above the bar, wherever the bar ends up.
  double barTop = BAR_Y - lift;
  drawDownloadBadge(background_->graphics(), stageWidth / 2, barTop - 230);
  auto title = label("New levels are on their way", 36, CREAM, stageWidth);
  title->y = barTop - 150;
  title->filters = {std::make_shared<qf::DropShadowFilter>(2, 90, 0x050A18, 0.8, 4, 4)};
  background_->addChild(title);
  // Leaves 30 pixels at each side up to a limit of 560: a 600 wide stage gives 540, a 1024 wide
  // one 560.
  double noteWidth = std::min(stageWidth - 60, 560.0);
  // Broken by sense, not by the width, which would leave a word alone on the second line.
  auto note = label("Fetching today's puzzles.\nSkip to play with the ones you have.", 19, MIST, noteWidth);
  note->multiline = true;
  note->wordWrap = true;
  note->setHeight(std::ceil(19 * 3));
  note->x = std::round((stageWidth - noteWidth) / 2);
  note->y = barTop - 94;
  background_->addChild(note);

  button_ = qf::make<qf::Sprite>();
  button_->name = "btnSkip";
  button_->buttonMode = true;
  button_->useHandCursor = true;
  button_->x = left + BUTTON_X;
  button_->y = BUTTON_Y - lift;
  // The face is a shape of its own, so it can be redrawn and shifted without touching the caption.
  auto face = qf::make<qf::Shape>();
  drawButtonFace(face->graphics(), false);
  button_->addChild(face);
  auto text = label("Skip", 22, 0xFFFFFF, BUTTON_WIDTH);
  text->y = (BUTTON_HEIGHT - 3 - 22 * 1.35) / 2;
  text->filters = {std::make_shared<qf::DropShadowFilter>(1.5, 90, 0x6A2A08, 0.8, 2, 2)};
  button_->addChild(text);
  button_->filters = {std::make_shared<qf::DropShadowFilter>(3, 90, 0x000000, 0.4, 8, 8)};

  bar_ = qf::make<qf::Sprite>();
  bar_->name = "progressBar";
  bar_->mouseEnabled = false;
  bar_->x = left + BAR_X;
  bar_->y = BAR_Y - lift;
  bar_->graphics().beginFill(0x000000, 0.8);
  bar_->graphics().drawRect(0, 0, BAR_WIDTH, BAR_HEIGHT);
  bar_->graphics().endFill();
  fill_ = qf::make<qf::Shape>();
  bar_->addChild(fill_);

  // The order is both the painting order and the child index: background 0, button 1, bar 2.
  addChild(background_);
  addChild(button_);
  addChild(bar_);

  qf::Domain::Scope hostCode(nullptr);
  // Held weakly, so the handlers neither keep the face alive nor draw on it once it is gone.
  std::weak_ptr<qf::Shape> weakFace = face;
  auto redraw = [weakFace](bool lit, double y) {
    if (auto f = weakFace.lock()) {
      drawButtonFace(f->graphics(), lit);
      f->y = y;
    }
  };
  button_->on(qf::MouseEvent::ROLL_OVER, [redraw](qf::Event&) { redraw(true, 0); });
  button_->on(qf::MouseEvent::ROLL_OUT, [redraw](qf::Event&) { redraw(false, 0); });
  button_->on(qf::MouseEvent::MOUSE_DOWN, [redraw](qf::Event&) { redraw(true, 2); });
  button_->on(qf::MouseEvent::MOUSE_UP, [redraw](qf::Event&) { redraw(true, 0); });
  // Kept in a member because destroy needs the same listener to remove it; it captures `this` and
  // must not outlive the screen.
  onTap_ = qf::EventListener([this](qf::Event&) { dispatchEvent(qf::Event(EVENT_SKIP)); });
  button_->addEventListener(qf::MouseEvent::CLICK, onTap_);
}

void DailyLevelUpdaterUI::setProgress(double p) {
  if (!fill_) return;
  // NaN is turned to 0 beforehand, since std::clamp would hand it back unchanged.
  shown_ = std::clamp(std::isnan(p) ? 0.0 : p, 0.0, 1.0);
  qf::Graphics& g = fill_->graphics();
  g.clear();
  if (shown_ <= 0) return;
  g.beginFill(0xFFFFFF, 1);
  g.drawRect(0, 0, BAR_WIDTH * shown_, BAR_HEIGHT);
  g.endFill();
}

// Can be called twice: the first call empties the pointers, and each step tests its own.
void DailyLevelUpdaterUI::destroy() {
  if (button_) button_->removeEventListener(qf::MouseEvent::CLICK, onTap_);
  for (auto* part : {&background_, &button_, &bar_})
    if (*part) {
      removeChild(part->get());
      part->reset();
    }
  fill_.reset();
  // Comes last, because the parent may hold the last reference to this object.
  if (parent()) parent()->removeChild(this);
}

} // namespace services
