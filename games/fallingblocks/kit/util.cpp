/*
 * Looks up texts and language ids, softens picture corners, scrambles bytes and scales random
 * draws. The system's and the store's codes both go through one exact match, so they fall back to
 * English alike.
 */
#include "util.hpp"

#include "qf/bitmap.hpp"
#include "qf/random.hpp"

namespace fallingblocks {

std::string_view Texts::get(int textId, int language) const {
  if (language < 0) language = current_.id;
  if (textId < 0 || textId >= MenuText::COUNT || language >= LANGUAGE_COUNT) return {};
  return MenuText::TEXTS[std::size_t(textId)][std::size_t(language)];
}

int languageIndex(std::string_view code) {
  for (int i = LANGUAGE_COUNT - 1; i >= 0; --i)
    if (SUPPORTED_LANGS[std::size_t(i)] == code) return i;
  return EN;
}

int osLanguageIndex() { return languageIndex(qf::systemLanguage()); }

int storedLanguageIndex(const StoredLanguage& stored) { return languageIndex(stored.languageCode()); }

void applyAlphaCorner(qf::Bitmap& bitmap, const qf::BitmapData& mask) {
  if (!bitmap.bitmapData) return;
  const qf::BitmapData& source = *bitmap.bitmapData;
  const int w = source.width(), h = source.height(), mw = mask.width(), mh = mask.height();
  // Writes go to a copy while colours are read from the source, so other holders of the picture
  // see no change.
  auto corners = std::make_shared<qf::BitmapData>(w, h, true, 0);
  corners->copyPixels(source, source.rect(), {0, 0});
  auto withAlpha = [&](int x, int y, std::uint32_t alpha) {
    // A mask larger than the picture is clipped here.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    corners->setPixel32(x, y, (alpha << 24) | source.getPixel(x, y));
  };
  // The mask's width bounds y and its height bounds x, as the corner squares
  // of the game's art have always been laid out; for a square mask both
  // are its side.
  for (int y = 0; y < mw; ++y)
    for (int x = 0; x < mh; ++x) {
      // The bottom corners read the mask upside down: with height 3, y = 0 reads row 2 and lands
      // on row h - 3, so mask row 0 meets the bottom edge.
      std::uint32_t top = mask.getPixel32(x, y) & 0xFF, bottom = mask.getPixel32(x, mh - 1 - y) & 0xFF;
      withAlpha(x, y, top);
      withAlpha(w - 1 - x, y, top);
      withAlpha(x, h - mh + y, bottom);
      withAlpha(w - 1 - x, h - mh + y, bottom);
    }
  bitmap.bitmapData = corners;
}

std::vector<std::uint8_t> xorBytes(const std::vector<std::uint8_t>& bytes, int key) {
  std::vector<std::uint8_t> out(bytes.size());
  const auto k = static_cast<std::uint8_t>(key & 0xFF);
  for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<std::uint8_t>(bytes[i] ^ k);
  return out;
}

int randomRange(qf::RandomSource& source, int lo, int hi) {
  // Subtracting as doubles keeps a wide range from overflowing int. The cut comes before lo is
  // added: 0.3 over -10 to 10 gives -10 + 6 = -4.
  return lo + static_cast<int>(source.next() * (double(hi) - double(lo)));
}

} // namespace fallingblocks
