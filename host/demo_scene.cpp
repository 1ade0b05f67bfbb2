/*
 * Builds a fixed scene laid out for 1024 by 600, with gradients, text, filters, five gems, an
 * input field and buttons that react through events and tweens. The helpers return finished
 * display objects, and startDemoScene places them and adds them to the stage, background first so
 * that it lies beneath the rest. Music comes from a separate module, and its button exists only if
 * the song could be started.
 */
#include "demo_scene.hpp"

#include "qf/files.hpp"
#include "qf/filters.hpp"
#include "qf/graphics.hpp"
#include "qf/loader.hpp"
#include "qf/log.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"
#include "qf/tween.hpp"

#include <cmath>
#include <filesystem>

namespace host {
using namespace qf;

namespace {

constexpr const char* kMusicModule = "demomusic.qfm";
constexpr const char* kMusicClass = "fallingblocks.DemoMusic";

std::shared_ptr<TextField> label(const std::string& text, double size, std::uint32_t color, bool bold = false) {
  auto t = make<TextField>();
  TextFormat f;
  f.size = size;
  f.color = color;
  f.bold = bold;
  t->defaultTextFormat = f;
  t->autoSize = AutoSize::Left;
  t->selectable = false;
  // Takes no mouse events, so a label on a button does not get in the way of the button's own.
  t->mouseEnabled = false;
  // Comes after the format and auto-size, so that callers can centre the label by its measured
  // width.
  t->setText(text);
  return t;
}

void background(Stage& stage) {
  auto bg = make<Shape>();
  Gradient g;
  g.stops = {{0x1B2A49, 1, 0}, {0x3A5A8C, 1, 255}};
  // The quarter turn makes the gradient run from top to bottom instead of left to right.
  g.matrix = Graphics::gradientBox(1024, 600, M_PI / 2);
  bg->graphics().beginGradientFill(g);
  bg->graphics().drawRect(0, 0, 1024, 600);
  bg->graphics().endFill();
  // A faint pattern of dots.
  bg->graphics().beginFill(0xFFFFFF, 0.05);
  // Every second row is shifted by half the spacing: y 20 starts at x 20, y 60 at x 40, y 100 at x
  // 20 again.
  for (int y = 20; y < 600; y += 40)
    for (int x = 20 + (y / 40 % 2) * 20; x < 1024; x += 40) bg->graphics().drawCircle(x, y, 3);
  bg->graphics().endFill();
  stage.addChild(bg);
}

std::shared_ptr<Sprite> gem(std::uint32_t color, double x, double y) {
  auto s = make<Sprite>();
  Gradient g;
  g.type = GradientType::Radial;
  // The rim is the colour at half brightness. The mask drops the bit each channel passes to its
  // neighbour in the shift: 0xFFB43B shifts to 0x7FDA1D and masks to 0x7F5A1D.
  g.stops = {{0xFFFFFF, 1, 0}, {color, 1, 110}, {(color >> 1) & 0x7F7F7F, 1, 255}};
  // The box runs from -50 to 30, so the highlight sits at -10, -10, up and left of the circle's
  // centre.
  g.matrix = Graphics::gradientBox(80, 80, 0, -50, -50);
  s->graphics().beginGradientFill(g);
  s->graphics().drawCircle(0, 0, 36);
  s->graphics().endFill();
  s->x = x;
  s->y = y;
  s->filters = {filter<DropShadowFilter>(6, 60, 0x000000, 0.45, 8, 8)};
  s->buttonMode = true;
  return s;
}

std::shared_ptr<Sprite> button(const std::string& text, double x, double y) {
  auto b = make<Sprite>();
  // Redraws the whole button from cleared graphics, so the mouse states differ only in the two
  // colours passed in.
  auto face = [b](std::uint32_t top, std::uint32_t bottom) {
    Graphics& g = b->graphics();
    g.clear();
    Gradient grad;
    grad.stops = {{top, 1, 0}, {bottom, 1, 255}};
    grad.matrix = Graphics::gradientBox(220, 64, M_PI / 2);
    g.lineStyle(2, 0x7A3B00);
    g.beginGradientFill(grad);
    g.drawRoundRect(0, 0, 220, 64, 28);
    g.endFill();
    // Ends the outline, so the pale gloss drawn next has no border.
    g.lineStyle();
    g.beginFill(0xFFFFFF, 0.25);
    g.drawRoundRect(8, 5, 204, 24, 20);
    g.endFill();
  };
  face(0xFFC24D, 0xF08A00);
  b->on(MouseEvent::ROLL_OVER, [face](Event&) { face(0xFFD77A, 0xF59A1A); });
  b->on(MouseEvent::ROLL_OUT, [face](Event&) { face(0xFFC24D, 0xF08A00); });
  // Pressing swaps the resting colours, which makes the face look pushed in.
  b->on(MouseEvent::MOUSE_DOWN, [face](Event&) { face(0xF08A00, 0xFFC24D); });
  // Goes back to the hover colours, as the pointer is still over the button on release.
  b->on(MouseEvent::MOUSE_UP, [face](Event&) { face(0xFFD77A, 0xF59A1A); });
  auto t = label(text, 26, 0x4A2400, true);
  t->name = "label";
  // 110 and 32 are half the face's width and height, so a label 90 wide starts at 65.
  t->x = 110 - t->width() / 2;
  t->y = 32 - t->height() / 2;
  b->addChild(t);
  b->x = x;
  b->y = y;
  b->buttonMode = true;
  b->filters = {filter<DropShadowFilter>(4, 90, 0x000000, 0.4, 6, 6)};
  return b;
}

// The music module, loaded before the first turn so the song plays from the start; null when
// there is no song (the module logs why, the loader why a module did not load).
std::shared_ptr<Loader> startMusic() {
  std::error_code ec;
  // With the error code, a failed check does not throw and counts as a missing file.
  if (!std::filesystem::exists(Files::folder(Files::Root::Application) / kMusicModule, ec)) {
    log::info(std::string("demo: no music, ") + kMusicModule + " is not in the application folder");
    return nullptr;
  }
  auto loader = make<Loader>();
  loader->loadNow(kMusicModule, {.allowCode = true});
  auto music = loader->getDefinition(kMusicClass);
  // A missing class ends the test before the call; otherwise the answer of `play` decides whether
  // the loader is kept.
  return music && music->call("play", {}).toFlag() ? loader : nullptr;
}

} // namespace

bool startDemoScene(Stage& stage) {
  background(stage);
  auto title = label("Runtime demo", 44, 0xFFFFFF, true);
  title->x = 512 - title->width() / 2;
  title->y = 40;
  title->filters = {filter<GlowFilter>(0x66CCFF, 0.6, 12, 12, 2)};
  stage.addChild(title);

  const std::uint32_t colors[] = {0xE84A5F, 0xFFB43B, 0x5CC16B, 0x3FA7E0, 0xA66BD6};
  std::vector<std::shared_ptr<Sprite>> gems;
  for (int i = 0; i < 5; ++i) {
    // The centres run 232, 372, 512, 652, 792, symmetric about the middle of the scene.
    auto g = gem(colors[i], 232 + i * 140, 250);
    g->name = "gem" + std::to_string(i);
    g->on(MouseEvent::CLICK, [g](Event&) {
      Tween::to(g, 400, {{TweenProperty::Rotation, g->rotation + 360}, {TweenProperty::ScaleX, 1}, {TweenProperty::ScaleY, 1}},
                ease::backOut);
      // Enlarges the gem at once; the tween ends at scale 1, so the change is temporary.
      g->scaleX = g->scaleY = 1.3;
    });
    stage.addChild(g);
    gems.push_back(g);
  }

  auto hint = label("Click a gem or a button. Type your name below.", 20, 0xDDE6F5);
  hint->x = 512 - hint->width() / 2;
  hint->y = 330;
  stage.addChild(hint);

  auto input = make<TextField>();
  TextFormat f;
  f.size = 24;
  f.color = 0x1B2A49;
  input->defaultTextFormat = f;
  input->type = TextFieldType::Input;
  input->background = true;
  input->backgroundColor = 0xF4F7FC;
  input->border = true;
  input->borderColor = 0x7A8BA8;
  input->maxChars = 16;
  input->x = 387;
  input->y = 380;
  input->setWidth(250);
  input->setHeight(38);
  input->name = "nameInput";
  stage.addChild(input);

  auto shuffle = button("Shuffle", 402, 460);
  shuffle->name = "shuffle";
  shuffle->on(MouseEvent::CLICK, [gems](Event&) {
    // Mirror the row: each gem moves to the slot opposite its own.
    for (auto& g : gems) {
      // Rounding gives a gem caught in motion a whole slot. From x 372 the slot is 1, and the
      // target is 232 + 3 * 140 = 652.
      double slot = std::round((g->x - 232) / 140);
      Tween::to(g, 500, {{TweenProperty::X, 232 + (4 - slot) * 140}}, ease::cubicInOut);
    }
  });
  stage.addChild(shuffle);

  // The falling-blocks menu song, from that game's music module; its button holds the module,
  // which shows nothing.
  if (std::shared_ptr<Loader> musicModule = startMusic()) {
    // Moves Shuffle left of its centred place, so that the two buttons, at 272 to 492 and 532 to
    // 752, are centred as a pair.
    shuffle->x = 272;
    auto toggle = button("Music off", 532, 460);
    toggle->name = "music";
    // The handler keeps the module loaded for as long as the button lives, but holds the button
    // itself weakly, so the button does not own itself through its own handler.
    toggle->on(MouseEvent::CLICK, [musicModule, weak = std::weak_ptr<Sprite>(toggle)](Event&) {
      auto music = musicModule->getDefinition(kMusicClass);
      music->set("on", !music->get("on").toFlag());
      auto self = weak.lock();
      if (!self) return;
      auto text = self->child<TextField>("label");
      // Reads the flag back from the module, and the label names what the next click does. The new
      // text has another width, so it is centred again.
      text->setText(music->get("on").toFlag() ? "Music off" : "Music on");
      text->x = 110 - text->width() / 2;
    });
    stage.addChild(toggle);
  }
  return true;
}

} // namespace host
