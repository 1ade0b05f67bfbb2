/*
 * Turns a SavedGame into a scrambled byte record in a slot and back. The record is a 16-byte
 * header of four integers, then three AMF3 values: the cells, the targets and the generator state.
 * Writing encodes without checking; reading undoes the scramble and checks the fields in turn, and
 * the first fault is thrown as Refused and caught in decodeSavedGame. A refused record is erased
 * from the slot, so the caller gets either a whole game within the limits or none.
 */
#include "fallingblocks/logic/saved_game.hpp"

#include "big_endian.hpp"
#include "whole_number.hpp"

#include "fallingblocks/logic/level_rules.hpp"
#include "fallingblocks/logic/random_mt.hpp"
#include "qf/amf3.hpp"
#include "qf/log.hpp"

#include <exception>

namespace fallingblocks {
namespace {

constexpr std::uint8_t AMF3_ARRAY = 0x09;
constexpr std::uint8_t AMF3_BYTE_ARRAY = 0x0C;
constexpr std::size_t HEADER_SIZE = 16;

qf::Value intList(const auto& values) {
  qf::List list;
  list.reserve(values.size());
  for (auto v : values) list.emplace_back(v);
  return list;
}

// A refusal with its reason; the reader stops at the first one.
struct Refused {
  std::string fault;
};

std::int32_t wholeNumber(const qf::Value& v, const std::string& what) {
  if (!v.isNumber()) throw Refused{what + " is not a number"};
  auto n = wholeInt32(v);
  if (!n) throw Refused{what + " is not a 32-bit integer"};
  return *n;
}

void inRange(std::int32_t n, std::int32_t lo, std::int32_t hi, const std::string& what) {
  if (n < lo || n > hi)
    throw Refused{what + " " + std::to_string(n) + " outside " + std::to_string(lo) + " to " + std::to_string(hi)};
}

// One AMF3 value that must begin with the given marker.
qf::Value readValue(const qf::Bytes& plain, std::size_t& at, std::uint8_t marker, const std::string& what) {
  if (at >= plain.size()) throw Refused{"the record ends before " + what};
  // The marker is tested before decoding, so the kind of value is known afterwards; the call of
  // bytes() on the generator relies on it.
  if (plain[at] != marker) throw Refused{what + " has marker " + std::to_string(plain[at])};
  try {
    return qf::amf3::decode(plain, at);
  } catch (const std::exception& e) {
    // Decoder errors become refusals too, as decodeSavedGame catches nothing but Refused.
    throw Refused{what + ": " + e.what()};
  }
}

const qf::List& listOf(const qf::Value& v, std::size_t count, const std::string& what) {
  if (!v.isList() || v.list().size() != count)
    throw Refused{what + " is not a list of " + std::to_string(count)};
  return v.list();
}

CellRows readCells(const qf::Value& v) {
  CellRows cells{};
  const auto& rows = listOf(v, BOARD_ROWS, "the cells");
  for (int row = 0; row < BOARD_ROWS; ++row) {
    const auto& values = listOf(rows[std::size_t(row)], BOARD_COLS, "cell row " + std::to_string(row));
    for (int col = 0; col < BOARD_COLS; ++col) {
      std::string what = "cell " + std::to_string(row) + "," + std::to_string(col);
      std::int32_t value = wholeNumber(values[std::size_t(col)], what);
      // Type in bits 0-7, group field in bits 8-15, nothing above.
      inRange(value, 0, 0xFFFF, what);
      // 0x0203 is type 3 in group 2; the low byte alone is held against the block types.
      inRange(value & 0xFF, BLOCK_TYPE_EMPTY, BLOCK_TYPE_BLACK, what + " type");
      cells[std::size_t(row)][std::size_t(col)] = value;
    }
  }
  return cells;
}

int countOnBoard(const CellRows& cells, int type) {
  int n = 0;
  for (const auto& row : cells)
    for (auto value : row) n += (value & 0xFF) == type;
  return n;
}

// Targets only ever fall, and with them the rocks of their colour: a target
// never exceeds the rocks left, and a colour without one has no rocks.
TypeTable readTargets(const qf::Value& v, const CellRows& cells) {
  TypeTable targets{};
  const auto& values = listOf(v, BLOCK_TYPE_COUNT, "the targets");
  for (int type = 0; type < BLOCK_TYPE_COUNT; ++type) {
    std::string what = "target " + std::to_string(type);
    std::int32_t target = wholeNumber(values[std::size_t(type)], what);
    if (isColour(type)) {
      int rocks = countOnBoard(cells, type);
      // With 5 rocks left, a colour may want 0 to 5. NO_TARGET is let through as its own lower
      // bound, and the next line refuses it if rocks remain.
      inRange(target, target == NO_TARGET ? NO_TARGET : 0, rocks, what);
      if (target == NO_TARGET && rocks > 0) throw Refused{what + " is absent but the board holds its rocks"};
    } else {
      inRange(target, 0, 0, what);
    }
    targets[std::size_t(type)] = target;
  }
  return targets;
}

SavedGame readRecord(const qf::Bytes& plain) {
  // The four header reads below reach up to byte 15.
  if (plain.size() < HEADER_SIZE) throw Refused{"the record is " + std::to_string(plain.size()) + " bytes long"};
  SavedGame game;
  game.score = bigEndianAt(plain, 0);
  game.coins = bigEndianAt(plain, 4);
  game.time = bigEndianAt(plain, 8);
  game.level = bigEndianAt(plain, 12);
  inRange(game.score, 0, SCORE_MAX, "score");
  inRange(game.coins, 0, COINS_MAX, "coins");
  inRange(game.level, 0, MAX_STORED_LEVEL, "level");
  // Comes after the level check, since the time limit is looked up by level.
  inRange(game.time, 0, levelTimeMs(game.level), "time");
  std::size_t at = HEADER_SIZE;
  game.cells = readCells(readValue(plain, at, AMF3_ARRAY, "the cells"));
  // Needs the cells just read, because a colour's target is limited by its rocks on the board.
  game.targets = readTargets(readValue(plain, at, AMF3_ARRAY, "the targets"), game.cells);
  qf::Value generator = readValue(plain, at, AMF3_BYTE_ARRAY, "the generator");
  if (!RandomMT::plausibleExport(generator.bytes())) throw Refused{"the generator state is damaged"};
  game.generator = generator.bytes();
  // Each readValue has moved the position past its value, so it must now stand at the end.
  if (at != plain.size()) throw Refused{std::to_string(plain.size() - at) + " bytes follow the record"};
  return game;
}

} // namespace

// XOR with the same key undoes itself, so one function serves writing and reading: 0x41 with key
// 0x0F gives 0x4E, and 0x4E gives 0x41 again.
qf::Bytes scrambleRecord(const qf::Bytes& bytes, std::uint8_t key) {
  qf::Bytes out(bytes);
  for (auto& b : out) b ^= key;
  return out;
}

qf::Bytes encodeSavedGame(const SavedGame& game) {
  qf::Bytes out;
  out.reserve(HEADER_SIZE + 3 + BOARD_ROWS * (3 + 3 * BOARD_COLS) + 3 + 5 * BLOCK_TYPE_COUNT + 3 +
              RandomMT::EXPORT_SIZE);
  // The order is the format: readRecord expects score at byte 0, coins at 4, time at 8 and level
  // at 12, then cells, targets and generator.
  putBigEndian(out, game.score);
  putBigEndian(out, game.coins);
  putBigEndian(out, game.time);
  putBigEndian(out, game.level);
  qf::List rows;
  rows.reserve(BOARD_ROWS);
  for (const auto& row : game.cells) rows.push_back(intList(row));
  qf::amf3::encode(qf::Value(std::move(rows)), out);
  qf::amf3::encode(intList(game.targets), out);
  qf::amf3::encode(qf::Value(game.generator), out);
  return out;
}

RecordCheck decodeSavedGame(const qf::Bytes& plain) {
  try {
    return {readRecord(plain), {}};
  } catch (const Refused& refused) {
    return {std::nullopt, refused.fault};
  }
}

void writeSavedGame(SavedGameSlot& slot, const SavedGame& game) { slot.write(scrambleRecord(encodeSavedGame(game))); }

std::optional<SavedGame> readSavedGame(SavedGameSlot& slot) {
  auto stored = slot.read();
  // An empty slot is no fault: nothing is erased or logged.
  if (!stored) return std::nullopt;
  auto check = decodeSavedGame(scrambleRecord(*stored));
  if (!check.game) {
    // Erased so that the same bad record is not met again on the next read.
    slot.erase();
    qf::log::info("fallingblocks: the saved game is refused and erased: " + check.fault);
  }
  return check.game;
}

} // namespace fallingblocks
