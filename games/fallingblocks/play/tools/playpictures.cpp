// playpictures ASSETS OUTDIR: plays the play screen headless on fixed steps
// and draws a picture of each of its states: the level intro, a marked
// group, a removal popup, each ability in use, the targets-reached banner
// and glow, the level-end tally, the time running out and the game over.
#include "game_board_visuals.hpp"
#include "play_layout.hpp"
#include "quiet_ports.hpp"


#include "qf/bitmap.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

using namespace fallingblocks;

struct Seed : qf::RandomSource {
  double next() override { return 0.4321; }
};

class Session {
public:
  Session(const ResourceManager& resources, const LabelKit& labels, std::filesystem::path out)
      : resources_(resources), labels_(labels), out_(std::move(out)) {}

  void newGame() {
    make();
    play_->setLevel(0);
  }
  // The given board and purse, restored as a saved game.
  void restore(const CellRows& cells, const TypeTable& targets, int coins, int timeMs, int level = 0) {
    SavedGame game{12840, coins, timeMs, level, cells, targets, random_.getData()};
    writeSavedGame(slot_, game);
    make();
    play_->loadGame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) play_->update(1, FRAME_TIME_MS);
  }
  void until(int state, int limit = 3000) {
    for (int i = 0; i < limit && !(play_->getState() == state && play_->getRequestedState() < 0); ++i) frames(1);
  }
  void point(int row, int col) { stage_.pointerMove(cell(row, col)); }
  void click(qf::Point at) {
    stage_.pointerMove(at);
    stage_.pointerPress(at);
    stage_.pointerRelease(at);
  }
  void clickCell(int row, int col) { click(cell(row, col)); }
  void click(const qf::DisplayObject& node) {
    qf::Rect r = node.getBounds(&stage_);
    click({r.x + r.width / 2, r.y + r.height / 2});
  }
  bool picture(const std::string& name) {
    qf::BitmapData shot(SCREEN_WIDTH, SCREEN_HEIGHT, false, 0xFF000000);
    shot.draw(*play_->getScreen());
    bool ok = shot.writePng((out_ / (name + ".png")).string());
    if (!ok) std::cerr << "playpictures: cannot write " << name << "\n";
    return ok;
  }
  GameBoardVisuals& play() { return *play_; }
  // A cell of a group of at least `size` rocks, or (-1, -1).
  std::pair<int, int> groupCell(int size = 3) const {
    for (int row = 0; row < BOARD_ROWS; ++row)
      for (int col = 0; col < BOARD_COLS; ++col) {
        int group = play_->getBoard().getBlockGroup(row, col);
        if (isColour(play_->getBoard().getBlockType(row, col)) && play_->getBoard().countBlocksInGroup(group) >= size)
          return {row, col};
      }
    return {-1, -1};
  }

private:
  static qf::Point cell(int row, int col) { return {PLAYFIELD_X + col * 40.0 + 20, PLAYFIELD_Y + row * 40.0 + 20}; }
  void make() {
    if (play_) stage_.removeChild(play_->getScreen().get());
    play_ = std::make_unique<GameBoardVisuals>(PlayKit{labels_, resources_, cursor_, host_},
                                               GameBoardPorts{random_, seed_, slot_}, rays_, combos_);
    stage_.addChild(play_->getScreen());
  }

  const ResourceManager& resources_;
  const LabelKit& labels_;
  std::filesystem::path out_;
  qf::Stage stage_{SCREEN_WIDTH, SCREEN_HEIGHT};
  Cursor cursor_{stage_};
  QuietHost host_;
  RandomMT random_;
  Seed seed_;
  MemorySlot slot_;
  qf::SeededRandom rays_{5};
  ComboCache combos_;
  std::unique_ptr<GameBoardVisuals> play_;
};

bool run(Session& s) {
  bool ok = true;
  s.newGame();
  s.frames(9);
  ok &= s.picture("01_get_ready");
  s.until(BOARD_STATE_IDLE);
  auto [row, col] = s.groupCell(4);
  s.point(row, col);
  s.frames(3);
  ok &= s.picture("02_group_marked");
  s.clickCell(row, col);
  s.frames(4);
  ok &= s.picture("03_removal_popup");

  // The same board with coins to spend on every ability.
  s.until(BOARD_STATE_IDLE);
  CellRows cells = s.play().getBoard().cells();
  TypeTable targets = s.play().getTargets();
  auto ability = [&](int id) {
    s.restore(cells, targets, 4000, 120000, 3);
    s.until(BOARD_STATE_IDLE);
    s.click(s.play().helpPanel().icon(id));
    s.frames(12);
  };
  ability(ABILITY_SWAP_TWO_BLOCKS);
  s.clickCell(8, 6);
  s.frames(2);
  ok &= s.picture("04_swap_first_rock_picked");
  ability(ABILITY_SLIDE_LINE);
  s.clickCell(9, 10);
  s.frames(5);
  ok &= s.picture("05_slide_arrows");
  ability(ABILITY_TILT_BOARD);
  s.frames(8);
  s.point(4, 1); // over the left magnet: its rays show
  s.frames(1);
  ok &= s.picture("06_magnets_with_rays");
  ability(ABILITY_REMOVE_ALL_BLOCKS_FROM_COLOR);
  ok &= s.picture("07_remove_colour_help");

  // Every target met with groups left: the banner and the glow.
  TypeTable met{};
  s.restore(cells, met, 800, 90000, 5);
  s.until(BOARD_STATE_IDLE);
  s.frames(14);
  ok &= s.picture("08_targets_reached");

  // The level ends with 40 s left: the tally, then Continue.
  CellRows few{};
  for (int c = 0; c < BOARD_COLS; ++c) few[BOARD_ROWS - 1][std::size_t(c)] = 1 + c % 6;
  s.restore(few, met, 800, 40000, 5);
  s.until(BOARD_STATE_LEVEL_COMPLETED);
  s.frames(20);
  ok &= s.picture("09_level_completed_tally");
  s.frames(80);
  ok &= s.picture("10_level_completed_continue");

  // The last seconds, then the time is up.
  s.restore(cells, targets, 30, 9500, 2);
  s.until(BOARD_STATE_IDLE);
  for (int i = 0; i < 60 && !s.play().clock().pulsing(); ++i) s.frames(1);
  s.frames(1);
  ok &= s.picture("11_last_seconds");
  s.until(BOARD_STATE_NO_TIME);
  s.frames(40);
  ok &= s.picture("12_game_over");
  return ok;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: playpictures ASSETS OUTDIR\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto library = qf::SymbolLibrary::load(bytes, &error);
  if (!library) {
    std::cerr << "playpictures: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  ResourceManager resources(library);
  Fonts fonts(resources);
  CurrentLanguage language;
  Texts texts(language);
  LabelKit labels{fonts, texts, {{60, 120, 140, 400, 150, 1000}, "1.0"}};
  std::filesystem::create_directories(argv[2]);
  Session session(resources, labels, argv[2]);
  return run(session) ? 0 : 1;
}
