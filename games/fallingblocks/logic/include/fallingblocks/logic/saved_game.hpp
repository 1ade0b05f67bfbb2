#pragma once
// The one saved game: score, coins, clock, level, the board's cells, the
// colour targets and the generator's whole state, enough to resume at the
// start of a level or at a quiet moment within it.
//
// Record layout before scrambling (numbers big-endian):
//   0   4  score           signed 32-bit
//   4   4  coins           signed 32-bit
//   8   4  time            signed 32-bit, milliseconds left in the level
//  12   4  level           signed 32-bit, counted from 0
//  16  ..  cells           AMF3 array of 11 arrays of 24 integers (cell values, group fields included)
//  ..  ..  targets         AMF3 array of 9 integers, by block type
//  ..  2507 generator      AMF3 byte array of the generator's 2504-byte export
// Every byte is then XORed with SCRAMBLE_KEY.
#include "fallingblocks/logic/board.hpp"
#include "qf/value.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace fallingblocks {

// Records are readable only by builds that use the same key.
inline constexpr std::uint8_t SCRAMBLE_KEY = 0x6B;
// The highest level a record may hold: far past any played game, and low
// enough that the level counter can never wrap.
inline constexpr std::int32_t MAX_STORED_LEVEL = 999'999;

struct SavedGame {
  std::int32_t score = 0, coins = 0, time = 0, level = 0;
  CellRows cells{};
  TypeTable targets{};
  qf::Bytes generator;
  bool operator==(const SavedGame&) const = default;
};

// XOR of every byte with the key: the same call scrambles and unscrambles.
qf::Bytes scrambleRecord(const qf::Bytes& bytes, std::uint8_t key = SCRAMBLE_KEY);

qf::Bytes encodeSavedGame(const SavedGame& game);

// A plain record is taken only whole: every length, marker, shape and value
// is checked before anything is handed out. AMF3 doubles holding whole
// numbers are read like integers.
struct RecordCheck {
  std::optional<SavedGame> game;
  std::string fault; // what was wrong, when game is empty
};
RecordCheck decodeSavedGame(const qf::Bytes& plain);

// Where the scrambled record is kept (the store's SAVED_GAME slot).
class SavedGameSlot {
public:
  virtual std::optional<qf::Bytes> read() const = 0;
  virtual void write(const qf::Bytes& record) = 0;
  virtual void erase() = 0;

protected:
  ~SavedGameSlot() = default;
};

void writeSavedGame(SavedGameSlot& slot, const SavedGame& game);
// The stored game, or none when the slot is empty or its record is refused;
// a refused record is erased, with one log line that says why.
std::optional<SavedGame> readSavedGame(SavedGameSlot& slot);

} // namespace fallingblocks
