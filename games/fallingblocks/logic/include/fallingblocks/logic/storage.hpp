#pragma once
// The module's only persistent state: one local store, "storage", whose key
// "stored" holds an array of six typed slots. The slots live in memory once
// read; every setter writes the whole array back at once (the store writes
// its file atomically). A slot found missing or of the wrong type is put back
// to its default on reading, slot by slot, and a store that cannot be read
// or written never stops the game: it plays on from memory.
#include "fallingblocks/logic/saved_game.hpp"
#include "qf/local_store.hpp"
#include "qf/value.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace fallingblocks {

class Storage final : public SavedGameSlot {
public:
  static constexpr const char* STORE_NAME = "storage";
  static constexpr const char* STORED_KEY = "stored";

  static constexpr int FIRST_LAUNCH = 0; // flag
  static constexpr int MSX_SETTING = 1;  // flag: music on
  static constexpr int SFX_SETTING = 2;  // flag: effects on
  static constexpr int LANG_SETTING = 3; // text: a language code
  static constexpr int SAVED_GAME = 4;   // bytes (the scrambled record), or none
  static constexpr int HIGHSCORES = 5;   // rows best first: [name, level from 1, score]
  static constexpr int SLOT_COUNT = 6;

  // The store "storage"; none when it cannot be opened.
  static std::shared_ptr<qf::LocalStore> openStore();
  // Five rows named "Mirtlow", levels 5 down to 1, scores 50000 down to 10000.
  static qf::Value defaultHighScores();

  // Reads the slots (repairing them, or writing the defaults when the store
  // has none); systemLanguage is the default of LANG_SETTING.
  Storage(std::shared_ptr<qf::LocalStore> store, std::string systemLanguage);

  bool exists(int slot) const;
  // An empty or out-of-range slot reads as false, 0 or none.
  bool getBoolean(int slot) const;
  std::int32_t getInt(int slot) const;
  std::optional<std::string> getString(int slot) const;
  // The live array held in the slot (changing it changes the slot; setArray
  // then writes it), or null.
  qf::Value getArray(int slot) const;
  std::optional<qf::Bytes> getByteArray(int slot) const;
  qf::Value getObject(int slot) const;

  // Each stores the value (none allowed through the optional and null forms)
  // and writes the whole array.
  void setBoolean(int slot, bool value) { setObject(slot, value); }
  void setInt(int slot, std::int32_t value) { setObject(slot, value); }
  void setString(int slot, std::optional<std::string> value);
  void setArray(int slot, qf::Value list) { setObject(slot, std::move(list)); }
  void setByteArray(int slot, std::optional<qf::Bytes> bytes);
  void setObject(int slot, qf::Value value);

  // The SAVED_GAME slot as the board sees it.
  std::optional<qf::Bytes> read() const override { return getByteArray(SAVED_GAME); }
  void write(const qf::Bytes& record) override { setByteArray(SAVED_GAME, record); }
  void erase() override { setByteArray(SAVED_GAME, std::nullopt); }

private:
  qf::Value defaultFor(int slot) const;
  static bool holdsItsType(int slot, const qf::Value& value);
  void writeBack();

  std::shared_ptr<qf::LocalStore> store_;
  std::string systemLanguage_;
  qf::Value slots_;
};

} // namespace fallingblocks
