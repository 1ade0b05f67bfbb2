// The saved-game record: its exact bytes, the round trip, every kind of
// damage refused whole, and resuming where the game was saved.
#include "fallingblocks/logic/saved_game.hpp"
#include "game_fixture.hpp"
#include "qf/amf3.hpp"
#include "qf/log.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace fallingblocks {
namespace {

using testing::MemorySlot;
using testing::platformValueForSeed;
using testing::RulesFixture;

// The shifts 24, 16, 8 and 0 put the high byte first, and the cast keeps the low eight bits of
// each shifted value.
void putInt(qf::Bytes& out, std::uint32_t n) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(n >> shift));
}

// The record of a level just set up, written out by hand from its layout:
// cell values 1-3 of one byte each, -1 targets in four bytes.
qf::Bytes recordByHand(const GameBoard& game, const qf::Bytes& generator) {
  // The header is four plain 32-bit words in the order score, coins, time, level. AMF3 values
  // start only after these 16 bytes.
  qf::Bytes out;
  putInt(out, std::uint32_t(game.getScore()));
  putInt(out, std::uint32_t(game.getCoins()));
  putInt(out, std::uint32_t(game.getTime()));
  putInt(out, std::uint32_t(game.getLevel()));
  // An AMF3 array is marker 0x09, then the count shifted left by one with the low bit set, then
  // 0x01 for an empty list of named members. 11 rows give 11 * 2 + 1 = 0x17, 24 cells give 0x31
  // and 9 targets give 0x13.
  out.insert(out.end(), {0x09, 0x17, 0x01});
  for (const auto& row : game.getBoard().cells()) {
    out.insert(out.end(), {0x09, 0x31, 0x01});
    // Marker 0x04 is an integer. One byte holds it only below 128, which is enough for the plain
    // cell types of a fresh level.
    for (auto cell : row) out.insert(out.end(), {0x04, std::uint8_t(cell)});
  }
  out.insert(out.end(), {0x09, 0x13, 0x01});
  for (auto target : game.getTargets()) {
    // AMF3 integers have 29 bits, so -1 is all ones and takes the full four bytes, while a small
    // target takes one.
    if (target < 0)
      out.insert(out.end(), {0x04, 0xFF, 0xFF, 0xFF, 0xFF});
    else
      out.insert(out.end(), {0x04, std::uint8_t(target)});
  }
  // 0x0C marks a byte array. Its length is written in groups of seven bits: 0xA7 0x11 is 39 * 128
  // + 17 = 5009, which is 2504 * 2 + 1 for the 2504 bytes of the generator.
  out.insert(out.end(), {0x0C, 0xA7, 0x11});
  out.insert(out.end(), generator.begin(), generator.end());
  return out;
}

TEST(SavedGame, ALevelJustSetUpIsWrittenByteForByte) {
  RulesFixture f;
  f.platform.value = platformValueForSeed(1);
  f.rules.setLevel(0);
  // The state is exported before the update, so the comparison also fails if a number is drawn
  // between the setup and the save.
  qf::Bytes generator = f.random.getData();
  f.rules.updateState(0); // leaving the setup saves
  ASSERT_TRUE(f.slot.record);
  // Scrambling is an exclusive or with one key byte, so the same function applied again restores
  // the plain record.
  qf::Bytes plain = scrambleRecord(*f.slot.record);
  // The cells take 3 + 11 * (3 + 24 * 2) = 564 bytes. The targets take 3 + 6 * 2 + 3 * 5 = 30, so
  // three of the nine are absent in this level. The generator takes 3 + 2504.
  EXPECT_EQ(plain.size(), 16u + 564 + 30 + 2507);
  EXPECT_EQ(plain, recordByHand(f.rules, generator));
  for (std::size_t i = 0; i < plain.size(); ++i)
    ASSERT_EQ((*f.slot.record)[i], plain[i] ^ SCRAMBLE_KEY) << "byte " << i << " is scrambled with the key";
}

// The fields must agree with each other, because the decoder checks targets against the cells. Row
// 0 holds 24 rocks of type 2, so its target of 20 fits; the other cells are type 1 with a target
// of 88; types 3 to 6 are not on the board and have -1.
SavedGame sampleGame() {
  SavedGame game;
  game.score = 1234;
  game.coins = 56;
  game.level = 3;
  game.time = 100000;
  for (auto& row : game.cells) row.fill(1);
  game.cells[0].fill(2);
  // The type sits in the low byte and the group in the byte above it, so this cell holds 51201.
  game.cells[1][5] = 1 | 200 << 8; // a group field as IDLE leaves it
  game.targets = {0, 88, 20, -1, -1, -1, -1, 0, 0};
  RandomMT random;
  random.setSeed(99);
  // 300 draws leave the index inside the state block, so the round trip carries a generator in use
  // and not a freshly seeded one.
  for (int i = 0; i < 300; ++i) random.randMT();
  game.generator = random.getData();
  return game;
}

TEST(SavedGame, RoundTripKeepsEveryField) {
  SavedGame game = sampleGame();
  qf::Bytes plain = encodeSavedGame(game);
  auto check = decodeSavedGame(plain);
  ASSERT_TRUE(check.game) << check.fault;
  EXPECT_EQ(*check.game, game);
  // Encoding the decoded game again must give the same bytes, which also catches a difference that
  // the equality of SavedGame might not see.
  EXPECT_EQ(encodeSavedGame(*check.game), plain);
}

TEST(SavedGame, WholeNumbersWrittenAsDoublesAreReadLikeIntegers) {
  qf::Bytes plain = encodeSavedGame(sampleGame());
  // The first cell's marker comes after the 16 header bytes, the three bytes that open the list of
  // rows and the three that open row 0, at offset 22.
  constexpr std::size_t FIRST_CELL = 16 + 3 + 3;
  ASSERT_EQ(plain[FIRST_CELL], 0x04);
  ASSERT_EQ(plain[FIRST_CELL + 1], 0x02);
  // 2.0 as an AMF3 double in place of the integer 2.
  const qf::Bytes asDouble = {0x05, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  // The two bytes of the integer give way to the nine of the double. Only the encoding changes, so
  // the decoded game must still equal the sample.
  plain.erase(plain.begin() + FIRST_CELL, plain.begin() + FIRST_CELL + 2);
  plain.insert(plain.begin() + FIRST_CELL, asDouble.begin(), asDouble.end());
  auto check = decodeSavedGame(plain);
  ASSERT_TRUE(check.game) << check.fault;
  EXPECT_EQ(*check.game, sampleGame());
}

// AMF3 integers carry seven bits a byte, so two bytes reach 16383. Group 63 makes the cell 1 + 63
// * 256 = 16129, which fits in two; group 64 makes it 16385 and needs a third. A cell without a
// group takes one, hence the extra of 1 or 2.
TEST(SavedGame, GroupFieldsWidenTheirCells) {
  SavedGame game = sampleGame();
  // The sample's own group field is taken out first, so the base size is that of a board of
  // one-byte cells.
  game.cells[1][5] = 1;
  std::size_t base = encodeSavedGame(game).size();
  struct Case {
    int group;
    std::size_t extra;
  };
  for (auto c : std::vector<Case>{{1, 1}, {63, 1}, {64, 2}, {255, 2}}) {
    game.cells[2][2] = 1 | c.group << 8;
    EXPECT_EQ(encodeSavedGame(game).size(), base + c.extra) << "group " << c.group;
  }
}

// The pieces of a record, to be damaged one at a time and written again.
struct Pieces {
  std::array<std::uint32_t, 4> header; // score, coins, time, level
  // These are kept as generic values so that a case can put in a wrong type or length, which the
  // fixed arrays of SavedGame cannot hold.
  qf::Value cells, targets, generator;
  // This runs on the finished bytes, for damage that is no change of a value, such as a cut or a
  // trailing byte. By default it does nothing.
  std::function<void(qf::Bytes&)> afterwards = [](qf::Bytes&) {};

  static Pieces of(const SavedGame& game) {
    Pieces p;
    // The casts keep the bit pattern, and the order is that of the record, with time before level.
    p.header = {std::uint32_t(game.score), std::uint32_t(game.coins), std::uint32_t(game.time),
                std::uint32_t(game.level)};
    qf::List rows;
    for (const auto& row : game.cells) rows.push_back(qf::List(row.begin(), row.end()));
    p.cells = std::move(rows);
    p.targets = qf::List(game.targets.begin(), game.targets.end());
    p.generator = game.generator;
    return p;
  }

  // The result is the plain record, not scrambled, as decodeSavedGame expects it.
  qf::Bytes bytes() const {
    qf::Bytes out;
    for (auto n : header) putInt(out, n);
    qf::amf3::encode(cells, out);
    qf::amf3::encode(targets, out);
    qf::amf3::encode(generator, out);
    afterwards(out);
    return out;
  }
};

struct Damage {
  // This becomes part of the test's name, so it must be unique among the cases and made of
  // letters, digits and underscores.
  const char* name;
  std::function<void(Pieces&)> apply;
  // Only a part of the message is given, so the wording around it can change without breaking the
  // case.
  const char* fault;
};

class DamagedRecords : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecords, AreRefusedWhole) {
  Pieces pieces = Pieces::of(sampleGame());
  // The untouched pieces must decode first; otherwise a mistake in Pieces would make each case
  // pass the refusal check for the wrong reason.
  ASSERT_TRUE(decodeSavedGame(pieces.bytes()).game) << "the sample itself is sound";
  GetParam().apply(pieces);
  auto check = decodeSavedGame(pieces.bytes());
  EXPECT_FALSE(check.game);
  EXPECT_NE(check.fault.find(GetParam().fault), std::string::npos) << check.fault;
}

// Both helpers return references into the nested lists, so assigning to them changes the pieces in
// place. They need the lists to be there and long enough.
qf::Value& cell(Pieces& p, int row, int col) { return p.cells.list()[std::size_t(row)].list()[std::size_t(col)]; }
qf::Value& target(Pieces& p, int type) { return p.targets.list()[std::size_t(type)]; }

// Each case makes one change to the sound sample, and some limits come from that sample: 25 is too
// many for target 2 because row 0 holds 24 such rocks, and 140000 is the clock limit at its level
// 3. Negative header values are written as their unsigned bit pattern and read back as signed.
// GeneratorAllZero spares the first and last four bytes, so only the state words are cleared and
// the index stays valid.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedRecords,
    ::testing::Values(
        Damage{"Empty", [](Pieces& p) { p.afterwards = [](qf::Bytes& b) { b.clear(); }; }, "0 bytes long"},
        Damage{"HeaderOnly", [](Pieces& p) { p.afterwards = [](qf::Bytes& b) { b.resize(16); }; },
               "ends before the cells"},
        Damage{"CutInTheGenerator", [](Pieces& p) { p.afterwards = [](qf::Bytes& b) { b.pop_back(); }; },
               "the generator:"},
        Damage{"TrailingByte", [](Pieces& p) { p.afterwards = [](qf::Bytes& b) { b.push_back(0); }; },
               "1 bytes follow"},
        Damage{"CellsNotAnArray", [](Pieces& p) { p.cells = "cells"; }, "the cells has marker"},
        Damage{"TenRows", [](Pieces& p) { p.cells.list().pop_back(); }, "the cells is not a list of 11"},
        Damage{"ShortRow", [](Pieces& p) { p.cells.list()[4].list().pop_back(); }, "cell row 4 is not a list of 24"},
        Damage{"CellIsText", [](Pieces& p) { cell(p, 3, 3) = "1"; }, "cell 3,3 is not a number"},
        Damage{"CellIsAFraction", [](Pieces& p) { cell(p, 3, 3) = 1.5; }, "cell 3,3 is not a 32-bit integer"},
        Damage{"CellHighBits", [](Pieces& p) { cell(p, 3, 3) = 1 | 1 << 16; }, "cell 3,3 65537 outside"},
        Damage{"CellTypeNine", [](Pieces& p) { cell(p, 3, 3) = 9; }, "cell 3,3 type 9 outside"},
        Damage{"EightTargets", [](Pieces& p) { p.targets.list().pop_back(); }, "the targets is not a list of 9"},
        Damage{"TargetsNotAnArray", [](Pieces& p) { p.targets = 7; }, "the targets has marker"},
        Damage{"GreyTarget", [](Pieces& p) { target(p, BLOCK_TYPE_GREY) = 1; }, "target 7 1 outside 0 to 0"},
        Damage{"TargetAboveTheRocksLeft", [](Pieces& p) { target(p, 2) = 25; }, "target 2 25 outside 0 to 24"},
        Damage{"TargetBelowAbsent", [](Pieces& p) { target(p, 3) = -2; }, "target 3 -2 outside"},
        Damage{"AbsentColourOnTheBoard", [](Pieces& p) { target(p, 2) = -1; }, "target 2 is absent"},
        Damage{"GeneratorShort", [](Pieces& p) { p.generator.bytes().pop_back(); }, "generator state is damaged"},
        Damage{"GeneratorIndex",
               [](Pieces& p) {
                 // The index is the last big-endian word and its two upper bytes are already zero,
                 // so changing the two lower ones is enough.
                 auto& g = p.generator.bytes();
                 g[g.size() - 2] = 0x02, g[g.size() - 1] = 0x71; // 625
               },
               "generator state is damaged"},
        Damage{"GeneratorAllZero",
               [](Pieces& p) { std::fill(p.generator.bytes().begin() + 4, p.generator.bytes().end() - 4, 0); },
               "generator state is damaged"},
        Damage{"GeneratorNotBytes", [](Pieces& p) { p.generator = qf::List{1, 2}; }, "the generator has marker"},
        Damage{"NegativeScore", [](Pieces& p) { p.header[0] = std::uint32_t(-1); }, "score -1 outside"},
        Damage{"ScoreAboveTheCap", [](Pieces& p) { p.header[0] = 10'000'000; }, "score 10000000 outside"},
        Damage{"CoinsAboveTheCap", [](Pieces& p) { p.header[1] = 1'000'000; }, "coins 1000000 outside"},
        Damage{"TimeAboveTheLevelClock", [](Pieces& p) { p.header[2] = 140'001; }, "time 140001 outside 0 to 140000"},
        Damage{"NegativeTime", [](Pieces& p) { p.header[2] = std::uint32_t(-5); }, "time -5 outside"},
        Damage{"NegativeLevel", [](Pieces& p) { p.header[3] = std::uint32_t(-1); }, "level -1 outside"},
        Damage{"LevelPastAnyGame", [](Pieces& p) { p.header[3] = 2147483647; }, "level 2147483647 outside"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedGame, ARefusedRecordIsErasedWithOneLogLine) {
  MemorySlot slot;
  // Sound bytes under the wrong key read as garbage.
  slot.record = scrambleRecord(encodeSavedGame(sampleGame()), SCRAMBLE_KEY ^ 0x01);
  qf::trace::Capture capture;
  // Reading with the right key leaves each byte off by its lowest bit. The score bytes 00 00 04 D2
  // become 01 01 05 D3, which is 16844243 and above the score cap.
  EXPECT_FALSE(readSavedGame(slot));
  EXPECT_FALSE(slot.record) << "erased";
  auto lines = capture.texts("log");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("saved game is refused"), std::string::npos) << lines[0];

  // Cleared so that the check below sees only what the second read logs. The slot is empty by now
  // because the first read erased it.
  capture.clear();
  EXPECT_FALSE(readSavedGame(slot)) << "an empty slot is no game";
  EXPECT_TRUE(capture.texts("log").empty()) << "and nothing to report";
}

TEST(SavedGame, LoadingARefusedRecordStartsANewGame) {
  RulesFixture f;
  f.slot.record = qf::Bytes{1, 2, 3};
  // Set before loadGame, because the new game is set up inside that call: the state is already the
  // level setup without an updateState.
  f.platform.value = platformValueForSeed(1);
  EXPECT_FALSE(f.rules.loadGame());
  EXPECT_FALSE(f.slot.record);
  EXPECT_EQ(f.rules.getState(), BOARD_STATE_LEVEL_SETUP);
  EXPECT_EQ(f.rules.getLevel(), 0);
  // No cell is empty, so the new board has been filled and not just cleared.
  EXPECT_EQ(f.rules.board.countBlocksType(BLOCK_TYPE_EMPTY), 0);
}

// One game is played until it is idle and then saved, and a second fixture loads a copy of its
// record. Both then draw 700 numbers, more than one state block, so the streams are compared
// across a twist.
TEST(SavedGame, ResumingRestoresTheBoardAndDrawsTheSameNumbers) {
  RulesFixture saved;
  saved.platform.value = platformValueForSeed(2024);
  saved.rules.setLevel(0);
  saved.rules.action = true;
  for (int frame = 0; frame < 4; ++frame) saved.rules.updateState(0);
  saved.rules.press(10, 0);
  for (int frame = 0; frame < 4; ++frame) saved.rules.updateState(500);
  ASSERT_EQ(saved.rules.getState(), BOARD_STATE_IDLE);
  ASSERT_TRUE(saved.rules.saveGameIfQuiet());
  // These are drawn after the save, so they are the numbers that follow the exported state.
  // Drawing them earlier would move the state that the record holds.
  std::vector<std::int32_t> next;
  for (int i = 0; i < 700; ++i) next.push_back(saved.random.randMT());

  RulesFixture resumed;
  resumed.slot.record = saved.slot.record;
  ASSERT_TRUE(resumed.rules.loadGame());
  // Loading only requests the get-ready state; the change happens in the next updateState.
  EXPECT_EQ(resumed.rules.getState(), BOARD_STATE_NONE);
  EXPECT_EQ(resumed.rules.getRequestedState(), BOARD_STATE_GET_READY);
  EXPECT_EQ(resumed.rules.board.cells(), saved.rules.board.cells());
  EXPECT_EQ(resumed.rules.getTargets(), saved.rules.getTargets());
  EXPECT_EQ(resumed.rules.getScore(), saved.rules.getScore());
  EXPECT_EQ(resumed.rules.getCoins(), saved.rules.getCoins());
  // The level clock counts down, so the next autosave is due at a lower time than the current one.
  EXPECT_EQ(resumed.rules.nextSaveTime, saved.rules.getTime() - AUTOSAVE_INTERVAL_MS);
  resumed.rules.updateState(700);
  EXPECT_EQ(resumed.rules.getState(), BOARD_STATE_GET_READY);
  EXPECT_EQ(resumed.rules.getTime(), saved.rules.getTime()) << "the clock stands still until the rocks fall";
  std::vector<std::int32_t> drawn;
  for (int i = 0; i < 700; ++i) drawn.push_back(resumed.random.randMT());
  // Equality also shows that neither loading nor the get-ready frame draws a number.
  EXPECT_EQ(drawn, next);
}

TEST(SavedGame, ALostGameErasesTheRecord) {
  for (int losing : {BOARD_STATE_NO_TIME, BOARD_STATE_NO_POSSIBLE_MOVES}) {
    RulesFixture f;
    // One byte is enough here, since the test asks only whether a record is still there.
    f.slot.record = qf::Bytes{1};
    // The request alone changes nothing yet; the losing state is entered in updateState, and the
    // record goes with it.
    f.rules.requestState(losing);
    f.rules.updateState(0);
    EXPECT_FALSE(f.slot.record) << "state " << losing;
  }
}

} // namespace
} // namespace fallingblocks
