#pragma once
// The game's small helpers: texts in the current language, the language of
// the system or of the store, the soft corners of framed pictures, the byte
// scrambler of the saved game, and the platform-random range.
#include "menu_text.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf {
class Bitmap;
class BitmapData;
class RandomSource;
} // namespace qf

namespace fallingblocks {

// The language every text follows unless its caller names one. The menu
// owns it and changes it when a flag is picked; whoever looks texts up
// reads it at the moment of the lookup.
struct CurrentLanguage {
  int id = EN;
};

class Texts {
public:
  explicit Texts(const CurrentLanguage& current) : current_(current) {}
  // A negative language means the current one. Ids and languages outside
  // the table give the empty text.
  std::string_view get(int textId, int language = -1) const;
  const CurrentLanguage& current() const { return current_; }

private:
  const CurrentLanguage& current_;
};

// What the store keeps as the language setting (its LANG_SETTING slot),
// offered by the storage slots to whoever picks the starting language.
class StoredLanguage {
public:
  virtual ~StoredLanguage() = default;
  virtual std::string languageCode() const = 0;
};

// The language id of a code ("pt" gives PT) by exact comparison; English for
// any other code, regional forms such as "pt_BR" included.
int languageIndex(std::string_view code);
// The system's language (qf::systemLanguage) as a language id.
int osLanguageIndex();
int storedLanguageIndex(const StoredLanguage& stored);

// Gives `bitmap` a copy of its picture whose four corners take their alpha
// from the blue channel of `mask` (its top-left corner, mirrored for the
// other three); outside the corner squares the picture stays as it was.
void applyAlphaCorner(qf::Bitmap& bitmap, const qf::BitmapData& mask);

// Every byte XOR the key's low 8 bits; applying it twice gives the input back.
std::vector<std::uint8_t> xorBytes(const std::vector<std::uint8_t>& bytes, int key);

// A platform-random integer from lo to hi - 1 (the seed of a new game).
int randomRange(qf::RandomSource& source, int lo = 0, int hi = 100);

} // namespace fallingblocks
