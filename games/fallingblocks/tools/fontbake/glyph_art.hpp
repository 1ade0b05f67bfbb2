#pragma once
// Draws the glyphs of one font face as the game's bitmap-font cells: a fill
// with a vertical gradient, a dark outline around it and a soft drop shadow.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qf {
class BitmapData;
}

namespace fontbake {

struct Style {
  std::string fontFile;
  int pixelSize = 20;
  std::uint32_t fillTop = 0xFFFFFFFF, fillBottom = 0xFFFFFFFF;
  std::uint32_t outline = 0xFF000000;
  double outlineWidth = 0; // pixels
  std::uint32_t shadow = 0;
  int shadowX = 0, shadowY = 0;
  int atlasWidth = 512;
};

struct Glyph {
  char32_t ch;
  int width; // the cell's width, which is also the advance
};

struct BakedFont {
  std::vector<Glyph> glyphs;
  int lineHeight = 0;
  std::shared_ptr<qf::BitmapData> atlas;
};

// The glyphs of `charset` the face holds, in order, laid out as the game's
// fonts read their atlases (a cell that would reach the last column starts
// the next row). Throws std::runtime_error naming what failed.
BakedFont bake(const Style& style, const std::u32string& charset);

// The metrics file of a baked font (format in the kit's font.hpp).
std::vector<std::uint8_t> metrics(const BakedFont& font);

} // namespace fontbake
