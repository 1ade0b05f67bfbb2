/*
 * Reads glyph metrics, maps each glyph to its cell in the atlas, and draws or measures UTF-8 text
 * with them. draw and getWidth walk the text by the same rules, handing "|" codes to icon and
 * skipping alignment marks, so that a measured width agrees with proportional drawing; a change to
 * one has to be made in the other. The fonts loaded by Fonts share one icon table, which loads its
 * pictures at the first lookup.
 */
#include "font.hpp"

#include "res_id.hpp"
#include "resource_manager.hpp"
#include "utf8.hpp"

#include "qf/bitmap.hpp"

namespace fallingblocks {

const std::vector<std::pair<std::string_view, int>>& IconTable::codes() {
  using namespace ResID;
  static const std::vector<std::pair<std::string_view, int>> table{
      {"BL1", PNG_SBLOCK1},        {"BL2", PNG_SBLOCK2},     {"BL3", PNG_SBLOCK3},     {"BL4", PNG_SBLOCK4},
      {"BL5", PNG_SBLOCK5},        {"BL6", PNG_SBLOCK6},     {"BL7", PNG_BLOCK7},      {"HE0", PNG_HELPICON0},
      {"HE1", PNG_HELPICON1},      {"HE2", PNG_HELPICON2},   {"HE3", PNG_HELPICON3},   {"HE4", PNG_HELPICON4},
      {"HE5", PNG_HELPICON5},      {"BM1", PNG_MINISBLOCK1}, {"BM2", PNG_MINISBLOCK2}, {"BM3", PNG_MINISBLOCK3},
      {"BM4", PNG_MINISBLOCK4},    {"BM5", PNG_MINISBLOCK5}, {"BM6", PNG_MINISBLOCK6}, {"COI", PNG_COINICON_MINI},
      {"CKM", PNG_CHECKMARK_MINI}, {"CLO", PNG_CLOCKICON},   {"COB", PNG_COINICON}};
  return table;
}

const qf::BitmapData* IconTable::find(std::string_view code) const {
  if (!filled_) {
    filled_ = true;
    // A picture the source cannot give is left out, so its code later reads as unknown; it is not
    // asked for again.
    for (auto [name, id] : codes())
      if (auto picture = source_(id)) pictures_.emplace(std::string(name), std::move(picture));
  }
  auto found = pictures_.find(code);
  // The table keeps ownership; the pointer is good only as long as the table lives.
  return found == pictures_.end() ? nullptr : found->second.get();
}

Font::Font(std::shared_ptr<const qf::BitmapData> atlas, ByteReader metrics, std::shared_ptr<const IconTable> icons)
    : atlas_(std::move(atlas)), icons_(std::move(icons)) {
  asciiIndex_.fill(-1);
  // The length counts bytes, while the widths below go by character: a charset of "Añ" has length
  // 3 but two width bytes. The reads have to stay in this order, since each one moves the
  // position.
  std::string charset = metrics.readUTFBytes(metrics.readUnsignedShort());
  for (std::size_t at = 0; at < charset.size();) {
    auto step = utf8::decode(charset, at);
    charset_.push_back(step.ch);
    at = step.next;
  }
  for (std::size_t i = 0; i < charset_.size(); ++i) widths_.push_back(metrics.readUnsignedByte());
  charHeight_ = metrics.readUnsignedByte();
  // Going backwards lets the first of two equal characters win: in "aba" the index of "a" is set
  // to 2 and then to 0.
  for (std::size_t i = charset_.size(); i-- > 0;) {
    char32_t ch = charset_[i];
    if (ch < 128)
      asciiIndex_[ch] = int(i);
    else
      otherIndex_[ch] = int(i);
  }
  int zero = glyphIndex(U'0');
  mw_ = zero < 0 ? 0 : widths_[std::size_t(zero)];

  // Cells run left to right in rows of the line height; a cell whose right
  // edge would reach the atlas's last column or beyond starts the next row.
  const int atlasWidth = atlas_ ? atlas_->width() : 0;
  int x = 0, y = 0;
  for (int width : widths_) {
    // In an atlas 100 wide, two glyphs of width 50 take two rows, because 50 + 50 already reaches
    // the limit.
    if (x + width >= atlasWidth) {
      x = 0;
      y += charHeight_;
    }
    cells_.push_back({double(x), double(y), double(width), double(charHeight_)});
    x += width;
  }
}

bool Font::isNotAlignChar(char32_t ch) {
  return ch != U'<' && ch != U'>' && ch != U'\u00B7' && ch != U'^' && ch != U'$';
}

int Font::glyphIndex(char32_t ch) const {
  if (ch < 128) return asciiIndex_[ch];
  auto found = otherIndex_.find(ch);
  return found == otherIndex_.end() ? -1 : found->second;
}

// The icon whose code follows the "|" at `at`; `next` is set past the code.
// A "|" with fewer than three characters after it ends the text, and a
// code the table lacks shows nothing: no text of the game holds either.
const qf::BitmapData* Font::icon(std::string_view text, std::size_t at, std::size_t& next) const {
  std::size_t end = at + 1;
  for (int i = 0; i < 3; ++i) {
    if (end >= text.size()) {
      next = text.size();
      return nullptr;
    }
    // The code is counted in characters, not bytes, so the step comes from the decoder.
    end = utf8::decode(text, end).next;
  }
  next = end;
  // draw passes the same variable as `at` and `next`; this still works because `at` is a copy that
  // keeps the position of the "|".
  return icons_ ? icons_->find(text.substr(at + 1, end - at - 1)) : nullptr;
}

int Font::drawChar(char32_t ch, qf::BitmapData& target, int x, int y, bool monospaced) const {
  int k = glyphIndex(ch);
  if (k < 0) return 0;
  // Without an atlas nothing is copied, but the advance is still returned, so layout does not
  // change.
  if (atlas_) target.copyPixels(*atlas_, cells_[std::size_t(k)], {double(x), double(y)});
  return monospaced ? mw_ : widths_[std::size_t(k)];
}

int Font::draw(std::string_view text, qf::BitmapData& target, int x, int y, bool monospaced) const {
  for (std::size_t at = 0; at < text.size();) {
    auto step = utf8::decode(text, at);
    if (step.ch == U'|') {
      if (auto* picture = icon(text, at, at)) {
        // Centres the icon on the line: with a line height of 20, a picture 12 high sits 4 pixels
        // down, and one 26 high starts 3 pixels above.
        target.copyPixels(*picture, picture->rect(), {double(x), double(y + (charHeight_ - picture->height()) / 2)});
        x += picture->width();
      }
      continue;
    }
    if (isNotAlignChar(step.ch)) x += drawChar(step.ch, target, x, y, monospaced);
    at = step.next;
  }
  return x;
}

int Font::getWidth(std::string_view text, int first, int end) const {
  int width = 0, index = 0;
  // An icon code counts as four characters but is measured as one picture. In "A|COIB", first 1
  // and end 5 measure just the icon; an icon that begins before `end` counts in full.
  for (std::size_t at = 0; at < text.size() && (end <= 0 || index < end);) {
    auto step = utf8::decode(text, at);
    if (index < first) {
      at = step.next;
      ++index;
      continue;
    }
    if (step.ch == U'|') {
      std::size_t next = 0;
      if (auto* picture = icon(text, at, next)) width += picture->width();
      index += int(utf8::length(text.substr(at, next - at)));
      at = next;
      continue;
    }
    if (isNotAlignChar(step.ch))
      if (int k = glyphIndex(step.ch); k >= 0) width += widths_[std::size_t(k)];
    at = step.next;
    ++index;
  }
  return width;
}

int Font::getWidthMW(std::string_view text) const { return int(utf8::length(text)) * mw_; }

Fonts::Fonts(const ResourceManager& resources) {
  using namespace ResID;
  // The function holds its own copy of `resources`, since the table calls it at the first lookup,
  // which can come after this constructor's argument is gone.
  auto icons = std::make_shared<IconTable>([resources](int id) { return resources.getBitmapData(id); });
  // The order must follow FontId, because get uses the id as an index.
  const std::pair<int, int> sources[FONT_COUNT] = {{PNG_CAMBRELSFONT, BIN_CAMBRELSFONT},
                                                   {PNG_CAMBRELSFONTCLOCK, BIN_CAMBRELSFONTCLOCK},
                                                   {PNG_CAMBRELSFONTANNOUNCER, BIN_CAMBRELSFONTANNOUNCER},
                                                   {PNG_CAMBRELSFONT75, BIN_CAMBRELSFONT75},
                                                   {PNG_CAMBRELSFONTCLOCK2, BIN_CAMBRELSFONTCLOCK}};
  // Missing metrics become an empty reader, which gives a font with no characters and a height of
  // 0.
  for (auto [atlas, metrics] : sources)
    fonts_.emplace_back(resources.getBitmapData(atlas), resources.getBinary(metrics).value_or(ByteReader({})), icons);
}

} // namespace fallingblocks
