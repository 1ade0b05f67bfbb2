/*
 * Builds the frame table of the top-level object: which children exist on which frames, under
 * which names, and how they are made. No child is created here; each placement stores a maker that
 * runs when its frame comes. The placements share one Builder whose depth counter rises with each
 * of them, so the order of the calls fixes the depths, and inserting or moving a call shifts the
 * depth of what follows.
 */
#include "timeline.hpp"

#include "art/art.hpp"
#include "art/layout.hpp"
#include "main_shell.hpp"

#include "qf/symbol_library.hpp"
#include "qf/text.hpp"

#include <functional>
#include <optional>

namespace piecepuzzle {
namespace {

using Maker = std::function<qf::DisplayObject::Ptr()>;

struct Builder {
  qf::Timeline& timeline;
  int depth = 0;
  // One child from frame `from` to frame `to`, named as the game finds it,
  // made when its frame comes: it keeps the transform and opacity the art
  // gives it, at (x, y) when that is given.
  void place(int from, int to, const std::string& name, Maker make, std::optional<qf::Point> at = {}) {
    qf::Placement p;
    // Counting starts at 1 and runs on across all frames: the backdrop gets 1, the cells 16 to 79,
    // tf_score 80.
    p.depth = ++depth;
    p.from = from;
    p.to = to;
    p.name = name;
    p.keepsMadeState = true;
    p.create = [make = std::move(make), at] {
      // A maker may return null; the position is then skipped and the null passed on.
      auto made = make();
      if (made && at) {
        made->x = at->x;
        made->y = at->y;
      }
      return made;
    };
    timeline.placements.push_back(std::move(p));
  }
};

// Widens the specific pointer an art function returns to the base pointer of Maker, so such
// functions can be passed by name.
template <class F> Maker sprite(F f) {
  return [f] { return qf::DisplayObject::Ptr(f()); };
}

} // namespace

std::string cellName(int board, int row, int column) {
  return "gr" + std::to_string(board) + "_btn_" + std::to_string(row) + "_" + std::to_string(column);
}

std::shared_ptr<const qf::Timeline> documentTimeline(std::shared_ptr<qf::SymbolLibrary> library) {
  constexpr int START = main::START_FRAME, MENU = main::MENU_FRAME, SLIDE = main::SLIDE_FRAME,
                GAME = main::GAME_FRAME;
  auto t = std::make_shared<qf::Timeline>();
  t->totalFrames = GAME;
  t->labels = {{"menu", MENU}, {"main", GAME}};
  t->stopFrames = {START, MENU, SLIDE, GAME};
  Builder b{*t};
  // These makers hold the library by shared pointer, so it lives at least as long as the timeline.
  // The symbol is kept as a bare pointer, so pass string literals, which never expire.
  auto byName = [library](const char* symbol) { return [library, symbol] { return library->create(symbol); }; };

  b.place(START, SLIDE, "", sprite(art::makeBackdrop));

  // The menu.
  b.place(MENU, MENU, "", sprite(art::makeTitle));
  b.place(MENU, MENU, "", sprite(art::makeBannerSpot));
  const struct {
    const char* name;
    const char* text;
  } buttons[] = {{"btnStart", "Play"}, {"btnHow", "How to play"}, {"btnMore", "More games"}, {"btnQuit", "Quit"}};
  double y = 182;
  for (const auto& button : buttons) {
    // The maker runs after this loop is gone, so it captures its own string, not the loop's
    // reference.
    std::string text = button.text;
    b.place(MENU, MENU, button.name, [text] { return art::makeMenuButton(text, 300, 62); }, qf::Point{590, y});
    // The four buttons land at y 182, 270, 358 and 446.
    y += 88;
  }
  b.place(MENU, MENU, "btnNext", sprite(art::makeNextButton), qf::Point{art::AD_X + 90, art::AD_Y + 262});
  b.place(MENU, SLIDE, "VersionNumber", [] { return art::makeVersion("version 1.0.0"); });
  b.place(MENU, MENU, "howto_mcc", sprite(art::makeHowToPanel));

  // The opening slide.
  b.place(SLIDE, SLIDE, "", sprite(art::makeBoardsPreview));
  b.place(SLIDE, SLIDE, "bc", sprite(art::makeSlide));

  // The game screen.
  b.place(GAME, GAME, "podklad", sprite(art::makeGameBackground));
  b.place(GAME, GAME, "", sprite(art::makeBoardTrays));
  b.place(GAME, GAME, "", sprite(art::makeSidePanels));
  // Four boards of four rows and four columns give 64 cells. They bypass place() because they need
  // a scale as well: position and scale come from one key on the game frame, while the shared
  // depth counter keeps them between the side panels and the score.
  for (int board = 1; board <= 4; ++board)
    for (int row = 1; row <= 4; ++row)
      for (int column = 1; column <= 4; ++column) {
        qf::Placement cell;
        cell.depth = ++b.depth;
        cell.from = cell.to = GAME;
        cell.name = cellName(board, row, column);
        cell.create = byName("PuzzleCell");
        qf::PlacedState s;
        s.x = art::cellX(board, column);
        s.y = art::cellY(board, row);
        s.scaleX = s.scaleY = art::CELL_SCALE;
        cell.keys = {{GAME, s}};
        t->placements.push_back(std::move(cell));
      }
  b.place(GAME, GAME, "tf_score", [] { return art::makeScoreText(); });
  b.place(GAME, GAME, "lev", sprite(art::makeLevelDisplay));
  b.place(GAME, GAME, "timing", sprite(art::makeTimerBar));
  b.place(GAME, GAME, "generator", byName("PiecePanelClip"), qf::Point{art::LEFT_X, 238});
  b.place(GAME, GAME, "rubish", sprite(art::makeTrash));
  b.place(GAME, GAME, "btnPause", [] { return art::makeIconButton(art::Icon::Pause); }, qf::Point{art::RIGHT_X, 30});
  b.place(GAME, GAME, "btnMute", [] { return art::makeIconButton(art::Icon::Sound); }, qf::Point{art::RIGHT_X + 70, 30});
  b.place(GAME, GAME, "btnExit", [] { return art::makeIconButton(art::Icon::Exit); }, qf::Point{art::RIGHT_X + 140, 30});
  b.place(GAME, GAME, "bll", sprite(art::makeBlocker));
  b.place(GAME, GAME, "score", sprite(art::makeScorePopup));
  b.place(GAME, GAME, "extra_amount", byName("BonusPopupClip"),
          qf::Point{art::BOARDS_X + art::BOARDS_W / 2, art::BOARDS_Y + art::BOARDS_W / 2});
  b.place(GAME, GAME, "mousepiece", byName("PointerPieceClip"));
  b.place(GAME, GAME, "mcGameOver", sprite(art::makeGameOverPanel));
  return t;
}

} // namespace piecepuzzle
