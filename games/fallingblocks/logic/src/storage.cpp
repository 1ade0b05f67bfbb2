/*
 * Keeps a fixed set of numbered slots as one list under a single key of the local store. The
 * constructor loads the list, replaces slots of the wrong type with defaults and writes the list
 * back if it changed anything. After that, reads come from the copy in memory, and each accepted
 * set writes the whole list again. Without a store, or when writing fails, the slots live on in
 * memory.
 */
#include "fallingblocks/logic/storage.hpp"

#include "whole_number.hpp"

#include "qf/log.hpp"

#include <exception>

namespace fallingblocks {
namespace {

constexpr const char* DEFAULT_PLAYER = "Mirtlow";
constexpr int DEFAULT_ROWS = 5;

bool wholeNumber(const qf::Value& v, std::int32_t lo) {
  auto n = wholeInt32(v);
  return n && *n >= lo;
}

// Text, a whole number from 1 and a whole number from 0, in that order.
bool highScoreRow(const qf::Value& row) {
  return row.isList() && row.list().size() == 3 && row.list()[0].isText() && wholeNumber(row.list()[1], 1) &&
         wholeNumber(row.list()[2], 0);
}

bool validSlot(int slot) { return slot >= 0 && slot < Storage::SLOT_COUNT; }

} // namespace

std::shared_ptr<qf::LocalStore> Storage::openStore() {
  try {
    return qf::LocalStore::get(STORE_NAME);
  } catch (const std::exception& e) {
    qf::log::error(std::string("fallingblocks: the store cannot be opened, nothing will be kept: ") + e.what());
    return nullptr;
  }
}

qf::Value Storage::defaultHighScores() {
  qf::List rows;
  // The rows run from 5 and 50000 down to 1 and 10000.
  for (int i = 0; i < DEFAULT_ROWS; ++i) rows.push_back(qf::List{DEFAULT_PLAYER, DEFAULT_ROWS - i, (DEFAULT_ROWS - i) * 10000});
  return rows;
}

qf::Value Storage::defaultFor(int slot) const {
  switch (slot) {
  case FIRST_LAUNCH:
  case MSX_SETTING:
  case SFX_SETTING: return true;
  case LANG_SETTING: return systemLanguage_;
  case HIGHSCORES: return defaultHighScores();
  // SAVED_GAME ends here: null is its empty state, which holdsItsType accepts.
  default: return nullptr;
  }
}

bool Storage::holdsItsType(int slot, const qf::Value& value) {
  switch (slot) {
  case FIRST_LAUNCH:
  case MSX_SETTING:
  case SFX_SETTING: return value.isFlag();
  case LANG_SETTING: return value.isText();
  case SAVED_GAME: return value.isNull() || value.isBytes();
  case HIGHSCORES:
    // One bad row discards the whole table; an empty list passes.
    if (!value.isList()) return false;
    for (const auto& row : value.list())
      if (!highScoreRow(row)) return false;
    return true;
  // A new slot needs a case here and in defaultFor, or each load would reset it to null.
  default: return false;
  }
}

Storage::Storage(std::shared_ptr<qf::LocalStore> store, std::string systemLanguage)
    : store_(std::move(store)), systemLanguage_(std::move(systemLanguage)) {
  qf::Value stored = store_ ? store_->value(STORED_KEY) : qf::Value();
  bool repaired = false;
  if (stored.isList()) {
    slots_ = stored;
    auto& slots = slots_.list();
    if (slots.size() != std::size_t(SLOT_COUNT)) {
      qf::log::info("fallingblocks: the stored slots were " + std::to_string(slots.size()) + ", now " +
                    std::to_string(SLOT_COUNT));
      // Resizing cuts surplus slots and appends blank ones, which the loop below fills with their
      // defaults.
      slots.resize(std::size_t(SLOT_COUNT));
      repaired = true;
    }
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
      auto& value = slots[std::size_t(slot)];
      if (holdsItsType(slot, value)) continue;
      value = defaultFor(slot);
      qf::log::info("fallingblocks: stored slot " + std::to_string(slot) + " was damaged and is back to its default");
      repaired = true;
    }
  } else {
    qf::List slots;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) slots.push_back(defaultFor(slot));
    slots_ = std::move(slots);
    repaired = true;
  }
  if (repaired) writeBack();
}

void Storage::writeBack() {
  if (!store_) return;
  try {
    // Failures are logged, not thrown, so slots_ keeps the new value for this run.
    store_->set(STORED_KEY, slots_);
    if (!store_->flush()) qf::log::error("fallingblocks: the store could not be written; the game goes on");
  } catch (const std::exception& e) {
    qf::log::error(std::string("fallingblocks: the store could not be written; the game goes on: ") + e.what());
  }
}

// A slot number out of range reads as null, which the typed getters below turn into false, 0 or no
// value.
qf::Value Storage::getObject(int slot) const { return validSlot(slot) ? slots_.list()[std::size_t(slot)] : qf::Value(); }

bool Storage::exists(int slot) const { return !getObject(slot).isNull(); }

bool Storage::getBoolean(int slot) const {
  qf::Value v = getObject(slot);
  return v.isFlag() && v.flag();
}

std::int32_t Storage::getInt(int slot) const {
  qf::Value v = getObject(slot);
  return v.isNumber() ? v.toInt() : 0;
}

std::optional<std::string> Storage::getString(int slot) const {
  qf::Value v = getObject(slot);
  if (!v.isText()) return std::nullopt;
  return v.text();
}

qf::Value Storage::getArray(int slot) const {
  qf::Value v = getObject(slot);
  return v.isList() ? v : qf::Value();
}

std::optional<qf::Bytes> Storage::getByteArray(int slot) const {
  qf::Value v = getObject(slot);
  if (!v.isBytes()) return std::nullopt;
  return v.bytes();
}

void Storage::setString(int slot, std::optional<std::string> value) {
  // No value is stored as null, so exists then says false.
  setObject(slot, value ? qf::Value(std::move(*value)) : qf::Value());
}

void Storage::setByteArray(int slot, std::optional<qf::Bytes> bytes) {
  setObject(slot, bytes ? qf::Value(std::move(*bytes)) : qf::Value());
}

void Storage::setObject(int slot, qf::Value value) {
  if (!validSlot(slot)) return;
  // The type is not checked here: a value that holdsItsType rejects is kept for this run and
  // replaced by the default on the next load.
  slots_.list()[std::size_t(slot)] = std::move(value);
  writeBack();
}

} // namespace fallingblocks
