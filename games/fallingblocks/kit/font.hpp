#pragma once
// The game's bitmap fonts: a glyph atlas (every glyph side by side in rows)
// and its metrics (the characters, their widths, the line height). A font
// copies glyph cells into a target picture, measures text, and draws the
// inline icons a text calls up with "|" and a three-letter code.
//
// Metrics, big-endian: u16 n, n bytes of UTF-8 charset, one width byte per
// character of the charset, one line-height byte; later bytes are ignored
// and missing ones read as 0.
#include "byte_reader.hpp"

#include "qf/geometry.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qf {
class BitmapData;
}

namespace fallingblocks {

class ResourceManager;

enum FontId : int { FONT_MAIN = 0, FONT_CLOCK = 1, FONT_ANNOUNCER = 2, FONT_75 = 3, FONT_CLOCK2 = 4, FONT_COUNT = 5 };

// The pictures texts call up inline ("|COB"), shared by every font. It is
// filled with all its pictures at the first lookup and kept.
class IconTable {
public:
  using PictureSource = std::function<std::shared_ptr<const qf::BitmapData>(int bitmapId)>;
  explicit IconTable(PictureSource source) : source_(std::move(source)) {}
  // The picture of a code; null for a code the table lacks.
  const qf::BitmapData* find(std::string_view code) const;
  // The codes and the bitmap ids they show.
  static const std::vector<std::pair<std::string_view, int>>& codes();

private:
  PictureSource source_;
  mutable std::map<std::string, std::shared_ptr<const qf::BitmapData>, std::less<>> pictures_;
  mutable bool filled_ = false;
};

class Font {
public:
  // `icons` may be null: a font without one draws no icons.
  Font(std::shared_ptr<const qf::BitmapData> atlas, ByteReader metrics, std::shared_ptr<const IconTable> icons);

  // Draws with the top left corner at (x, y) and returns the x after the
  // last glyph or icon. Cells replace the target's pixels, alpha included.
  int draw(std::string_view text, qf::BitmapData& target, int x, int y, bool monospaced = false) const;
  // One glyph; returns its advance (0 for a character the font lacks).
  int drawChar(char32_t ch, qf::BitmapData& target, int x, int y, bool monospaced = false) const;
  // Characters `first` up to `end` (character indices; an end of 0 means
  // the whole text): icons count their picture's width, markup nothing.
  int getWidth(std::string_view text, int first = 0, int end = 0) const;
  // Every character (icon codes and markup too) at the width of "0".
  int getWidthMW(std::string_view text) const;
  int getHeight() const { return charHeight_; }
  int monoWidth() const { return mw_; }

  // False for the five alignment and underline marks "<", ">", "·", "^" and
  // "$", which no font draws or measures.
  static bool isNotAlignChar(char32_t ch);

  const std::u32string& charset() const { return charset_; }
  // The atlas cell of the character at `index` of the charset.
  qf::Rect cell(std::size_t index) const { return cells_[index]; }

private:
  int glyphIndex(char32_t ch) const;
  const qf::BitmapData* icon(std::string_view text, std::size_t at, std::size_t& next) const;

  std::shared_ptr<const qf::BitmapData> atlas_;
  std::shared_ptr<const IconTable> icons_;
  std::u32string charset_;
  std::vector<int> widths_;
  std::vector<qf::Rect> cells_;
  std::array<int, 128> asciiIndex_;
  std::unordered_map<char32_t, int> otherIndex_;
  int charHeight_ = 0;
  int mw_ = 0;
};

// The five fonts by id, made from the packed atlases and metrics with one
// icon table for all; fonts 1 (the clock) and 4 (the clock in its last
// seconds) share one metrics file.
class Fonts {
public:
  explicit Fonts(const ResourceManager& resources);
  // Fonts made elsewhere, in id order (tests, tools).
  explicit Fonts(std::vector<Font> fonts) : fonts_(std::move(fonts)) {}
  const Font& get(int id) const { return fonts_[std::size_t(id)]; }

private:
  std::vector<Font> fonts_;
};

} // namespace fallingblocks
