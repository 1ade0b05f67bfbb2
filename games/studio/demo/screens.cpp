/*
 * Assembles the shell's screens as one six-frame timeline, in coordinates of a 1024 by 600 stage,
 * and builds the language box separately. shellTimeline() lists each piece with its frames, its
 * name and a maker; larger pieces such as the logo, the picker and the dialog have builders of
 * their own, which wrap a small timeline in the class that drives it. Nothing is drawn while the
 * list is built, since the makers run later.
 */
#include "screens.hpp"

#include "art.hpp"
#include "demo_game.hpp"
#include "flags.hpp"

#include "studio/picker.hpp"
#include "studio/shell.hpp"

#include "qf/filters.hpp"
#include "qf/input_events.hpp"

namespace studiodemo {
namespace {

using namespace art;
using namespace art::palette;

constexpr double BOX_W = 118, BOX_H = 40;

std::shared_ptr<qf::DisplayObject> titleLogo() {
  // Three plates: jade, lacquer (English and Hindi), amber (Dutch).
  struct Look {
    std::uint32_t plate, rim;
  };
  static const Look looks[] = {{JADE, GOLD}, {LACQUER, GOLD}, {0xD9822B, IVORY}};
  auto t = std::make_shared<qf::Timeline>();
  t->totalFrames = 3;
  t->stopFrames = {1, 2, 3};
  // One plate per frame, all at the same depth; frame 1 takes looks[0]. The look is copied into
  // the maker, which is still needed after the loop has ended.
  for (int frame = 1; frame <= 3; ++frame) {
    qf::Placement p;
    p.depth = 1;
    p.from = p.to = frame;
    p.name = "plate";
    p.create = [look = looks[frame - 1]] {
      auto s = std::make_shared<qf::Sprite>();
      panel(s->graphics(), -230, -52, 460, 104, 26, look.plate);
      // A tile as the emblem on each side.
      for (double side : {-1.0, 1.0}) {
        auto& g = s->graphics();
        // The emblems are centred on x -188 and 188 and are 44 wide, so their inner edges at -166
        // and 166 leave room for the title field, which runs from -150 to 150.
        double x = side * 188 - 22;
        g.beginFill(shade(look.plate, -0.5));
        g.drawRoundRect(x + 3, -31, 44, 60, 12);
        g.endFill();
        g.beginGradientFill(vertical(IVORY, shade(IVORY, -0.15), -34, 60));
        g.drawRoundRect(x, -34, 44, 60, 12);
        g.endFill();
        g.lineStyle(3, look.rim);
        g.drawCircle(x + 22, -4, 11);
        g.lineStyle();
      }
      auto name = valueField("title", -150, -36, 300, 72, 52, IVORY);
      name->setText("Kelvaris");
      name->filters = {qf::filter<qf::GlowFilter>(shade(look.plate, -0.6), 0.9, 6, 6, 3)};
      s->addChild(name);
      return s;
    };
    t->placements.push_back(std::move(p));
  }
  auto logo = std::make_shared<LogoMc>(t);
  logo->name = "mc_logo";
  logo->x = 512;
  logo->y = 96;
  return logo;
}

std::shared_ptr<qf::DisplayObject> picker() {
  auto artwork = oneFrame({
      {"bg",
       [] {
         auto s = std::make_shared<qf::Shape>();
         panel(s->graphics(), 0, 0, BOX_W, BOX_H, 12, TEAL);
         auto& g = s->graphics();
         g.beginFill(GOLD);
         // The arrow spans x 98 to 114. The text field below starts at 50 and is 46 wide, so it
         // ends at 96, just short of it.
         g.drawPolygon({{BOX_W - 20, 24}, {BOX_W - 12, 16}, {BOX_W - 4, 24}});
         g.endFill();
         return s;
       }},
      {"mc_",
       [] {
         auto f = flagClip();
         f->x = 10;
         f->y = (BOX_H - FLAG_H) / 2;
         return f;
       }},
      {"txt", [] { return valueField("txt", 50, 6, 46, 30, 18, IVORY, qf::TextAlign::Left); }},
  });
  auto choose = std::make_shared<ChooseMc>(artwork);
  choose->name = "mc_language";
  choose->x = 24;
  choose->y = 540;
  return choose;
}

std::shared_ptr<qf::DisplayObject> dialog() {
  auto artwork = oneFrame({
      {"veil",
       [] {
         auto s = std::make_shared<qf::Shape>();
         s->graphics().beginFill(0x000000, 0.55);
         // The dialog's origin is put at the stage centre, (512, 300), so this rectangle covers
         // exactly the stage. Veil and panel share one shape, which comes first in the list and so
         // lies under both buttons.
         s->graphics().drawRect(-512, -300, 1024, 600);
         s->graphics().endFill();
         panel(s->graphics(), -250, -130, 500, 260, 28, TEAL);
         return s;
       }},
      {"bt_continues", [] { return placed(std::make_shared<Button>("bt_continues", "d_ContinuePreviousGame", 400, 70, JADE, 26), -200, -95); }},
      {"bt_new", [] { return placed(std::make_shared<Button>("bt_new", "d_StartNewGame", 400, 70, LACQUER, 26), -200, 20); }},
  });
  auto d = std::make_shared<SaveDialog>(artwork);
  d->name = "mc_play";
  d->x = 512;
  d->y = 300;
  return d;
}

// The box's button lights up under the pointer.
void paintHover(qf::Sprite& button, double alpha) {
  // Clearing first keeps repeated rollovers from adding up. The rectangle is drawn even at alpha
  // 0, because it is all the sprite contains and gives it an extent to catch the pointer.
  auto& g = button.graphics();
  g.clear();
  g.beginFill(GOLD, alpha);
  g.drawRect(0, 0, BOX_W, BOX_H);
  g.endFill();
}

void drawCross(qf::Graphics& g) {
  g.lineStyle(5, IVORY);
  g.moveTo(-9, -9);
  g.lineTo(9, 9);
  g.moveTo(9, -9);
  g.lineTo(-9, 9);
  g.lineStyle();
}

std::shared_ptr<qf::DisplayObject> panelShape(double x, double y, double w, double h, std::uint32_t color) {
  auto s = std::make_shared<qf::Shape>();
  panel(s->graphics(), x, y, w, h, 26, color);
  return s;
}

// Collects the children of a timeline. Every add() takes the next depth, whatever its frames, so
// the order of the calls is the stacking order and no two children share a depth.
struct Frames {
  std::shared_ptr<qf::Timeline> t = std::make_shared<qf::Timeline>();
  int depth = 1;
  void add(int from, int to, const std::string& name, Maker make) {
    t->placements.push_back(placement(depth++, from, to, name, std::move(make)));
  }
};

} // namespace

qf::DisplayObject::Ptr makeBox() {
  auto box = std::make_shared<qf::MovieClip>();
  auto bg = std::make_shared<qf::Shape>();
  bg->name = "bg";
  auto& g = bg->graphics();
  g.beginGradientFill(vertical(shade(TEAL, 0.12), NIGHT, 0, BOX_H));
  g.drawRect(0, 0, BOX_W, BOX_H);
  g.endFill();
  g.lineStyle(1, GOLD, 0.8);
  // Set in by half the line's width so that the outline stays inside the box.
  g.drawRect(0.5, 0.5, BOX_W - 1, BOX_H - 1);
  g.lineStyle();
  box->addChild(bg);
  auto flag = flagClip();
  flag->name = "m";
  flag->x = 10;
  flag->y = (BOX_H - FLAG_H) / 2;
  box->addChild(flag);
  box->addChild(valueField("txt", 50, 6, 64, 30, 18, IVORY, qf::TextAlign::Left));
  auto bt = std::make_shared<qf::Sprite>();
  bt->name = "bt";
  bt->buttonMode = true;
  paintHover(*bt, 0.0);
  // The listeners are held by the button itself, so a shared pointer in them would keep it alive
  // for good.
  std::weak_ptr<qf::Sprite> weak = bt;
  bt->on(qf::MouseEvent::ROLL_OVER, [weak](qf::Event&) {
    if (auto b = weak.lock()) paintHover(*b, 0.25);
  });
  bt->on(qf::MouseEvent::ROLL_OUT, [weak](qf::Event&) {
    if (auto b = weak.lock()) paintHover(*b, 0.0);
  });
  // Added last so that it lies over the flag and the text and gets the pointer for the whole box.
  box->addChild(bt);
  return box;
}

std::shared_ptr<const qf::Timeline> shellTimeline() {
  Frames f;
  f.t->totalFrames = 6;
  f.t->stopFrames = {1, 2, 3, 4, 5, 6};
  // These numbers must match the frames in the add() calls below. Frame 2 carries no label and
  // shows the backdrop alone.
  f.t->labels = {{"menu", 3}, {"help", 4}, {"game", 5}, {"over", 6}};
  f.add(1, 6, "bg", [] { return backdrop(); });
  f.add(1, 1, "loading", [] { return caption("Loading", 312, 270, 400, 60, 30, IVORY); });

  // Menu.
  f.add(3, 3, "mc_logo", [] { return titleLogo(); });
  f.add(3, 3, "d_Play", [] { return placed(std::make_shared<Button>("d_Play", "d_Play", 320, 74, JADE, 34), 352, 200); });
  f.add(3, 3, "d_Help", [] { return placed(std::make_shared<Button>("d_Help", "d_Help", 320, 60, TEAL, 26), 352, 296); });
  f.add(3, 3, "d_More", [] { return placed(std::make_shared<Button>("d_More", "d_More", 320, 60, SKY, 26), 352, 376); });
  // The button's first text is its instance name and the second its caption's key; as here, the
  // two need not be the same.
  f.add(3, 3, "d_High", [] { return placed(std::make_shared<Button>("d_High", "d_High Score", 320, 60, 0xC2862E, 26), 352, 456); });
  f.add(3, 3, "d_Quit", [] { return placed(std::make_shared<Button>("d_Quit", Button::Icon(drawCross), 56, 56, LACQUER), 946, 22); });
  f.add(3, 3, "mc_language", [] { return picker(); });
  // Comes last on the menu frame, so that its veil covers the logo, the buttons and the picker.
  f.add(3, 3, "mc_play", [] { return dialog(); });

  // Help.
  f.add(4, 4, "panel", [] { return panelShape(112, 40, 800, 500, TEAL); });
  f.add(4, 4, "title", [] { return caption("d_Howtoplay", 200, 62, 624, 60, 38, GOLD); });
  // Both texts are aligned to the top, so a short translation leaves its gap below. Their boxes
  // end at y 340 and 422, ahead of the button at 448.
  f.add(4, 4, "rules", [] { return caption("d_HowtoplayText_MahjongMain", 160, 140, 704, 200, 26, IVORY, true, "top"); });
  f.add(4, 4, "flowers", [] { return caption("d_HowtoplayText_MahjongSubtext", 160, 352, 704, 70, 22, shade(GOLD, 0.35), true, "top"); });
  f.add(4, 4, "d_Hgo", [] { return placed(std::make_shared<Button>("d_Hgo", "d_Back", 260, 62, JADE, 28), 382, 448); });

  // Game: the game screen the artwork places there.
  f.add(5, 5, "GameInterface", [] { return std::make_shared<DemoGame>(); });

  // Game over.
  f.add(6, 6, "panel", [] { return panelShape(262, 110, 500, 350, TEAL); });
  f.add(6, 6, "heading", [] { return caption("d_YourScore", 300, 130, 424, 64, 40, GOLD); });
  f.add(6, 6, "d_Score", [] { return valueField("d_Score", 312, 196, 400, 90, 64, IVORY); });
  f.add(6, 6, "d_RePlay", [] { return placed(std::make_shared<Button>("d_RePlay", "d_Play Again", 320, 66, JADE, 30), 352, 298); });
  f.add(6, 6, "d_Submit", [] { return placed(std::make_shared<Button>("d_Submit", "d_Submit Score", 320, 56, SKY, 26), 352, 382); });
  return f.t;
}

} // namespace studiodemo
