/*
 * Turns a text into a column of one-line pictures drawn with a bitmap font. With a wrap width,
 * build splits the text through wrapText and wrapTextLine, fills in the placeholders, then aligns
 * and draws each line; without one it draws the text as a single line. addLine stacks the pictures
 * by lineHeight_, which must be set before the first call.
 */
#include "label.hpp"

#include "utf8.hpp"

#include "qf/bitmap.hpp"

#include <algorithm>
#include <optional>

namespace fallingblocks {
namespace {

// The alignment a line's first character sets, if it is a mark.
std::optional<int> alignmentMark(char32_t first) {
  switch (first) {
  case U'<': return ALIGN_LEFT;
  case U'>': return ALIGN_RIGHT;
  case U'\u00B7': return ALIGN_CENTER;
  case U'^': return ALIGN_JUSTIFY;
  default: return std::nullopt;
  }
}

void replaceFirst(std::string& text, std::string_view what, std::string_view with) {
  if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
}

} // namespace

std::string fillPlaceholders(std::string line, const Placeholders& values) {
  // The size test makes sure a character follows "%H". With a cost of 40 at index 3, "%H3" becomes
  // "40"; one cost is filled in per line.
  if (auto at = line.find("%H"); at != std::string::npos && at + 2 < line.size()) {
    char d = line[at + 2];
    // Only "%H" and a digit of an ability is a cost; no text holds any other form.
    if (d >= '0' && d <= '5')
      replaceFirst(line, std::string("%H") + d, std::to_string(values.abilityCosts[std::size_t(d - '0')]));
  }
  replaceFirst(line, "%VERSION%", values.version);
  return line;
}

std::vector<std::string> wrapTextLine(std::string_view paragraph, const Font& font, int wrapWidth) {
  // Returning early keeps an empty paragraph as a blank line; the test at the end of this function
  // would drop it.
  if (utf8::length(paragraph) <= 1) return {std::string(paragraph)};
  std::vector<std::string_view> words;
  for (std::size_t start = 0;;) {
    // Two blanks in a row give an empty word between them, so the extra spacing survives in the
    // line.
    std::size_t blank = paragraph.find(' ', start);
    words.push_back(paragraph.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  const int blankWidth = font.getWidth(" ");
  std::vector<std::string> lines;
  std::string current;
  int running = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    int width = font.getWidth(words[i]);
    // `running` holds the line's words and the blanks after them. With a wrap width of 100 and a
    // blank of 5, words of 45 and 50 break, since 50 + 50 reaches the limit. A word wider than the
    // limit is not split and overruns its line.
    if (i > 0 && running + width >= wrapWidth) {
      current.pop_back(); // the blank after the line's last word
      lines.push_back(std::move(current));
      current.clear();
      running = 0;
    }
    current += words[i];
    if (i + 1 < words.size()) {
      current += ' ';
      running += width + blankWidth;
    }
  }
  if (!current.empty() && current != " ") lines.push_back(std::move(current));
  return lines;
}

std::vector<std::string> wrapText(std::string_view text, const Font& font, int wrapWidth) {
  // Once a text holds a line break, a paragraph needs its own break to count: "a\nb\n" gives two
  // lines, "a\nb" just "a".
  if (text.find('\n') == std::string_view::npos) return wrapTextLine(text, font, wrapWidth);
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break; // the text after the last line break is not shown
    auto paragraph = wrapTextLine(text.substr(start, end - start), font, wrapWidth);
    lines.insert(lines.end(), std::make_move_iterator(paragraph.begin()), std::make_move_iterator(paragraph.end()));
    start = end + 1;
  }
  return lines;
}

int getMaxWidth(const std::vector<std::string>& texts, const Font& font) {
  int widest = 0;
  for (const auto& text : texts) widest = std::max(widest, font.getWidth(text));
  return widest;
}

Label::Label(const LabelKit& kit, int textId, int language, LabelOptions options) {
  build(kit, kit.texts.get(textId, language), options);
}

Label::Label(const LabelKit& kit, std::string_view text, LabelOptions options) { build(kit, text, options); }

void Label::addLine(std::string text, std::shared_ptr<qf::BitmapData> picture, bool smoothing) {
  lineTexts_.push_back(std::move(text));
  auto line = std::make_shared<qf::Bitmap>(std::move(picture), qf::PixelSnapping::Auto, smoothing);
  // The count is taken before the line is added, so the first line sits at 0 and the second at
  // lineHeight_.
  line->y = double(lines_.size()) * lineHeight_;
  lines_.push_back(line);
  addChild(line);
}

void Label::build(const LabelKit& kit, std::string_view text, const LabelOptions& options) {
  // With both off, pointer events go to whatever holds the label, such as a button or the text
  // viewer.
  mouseEnabled = false;
  mouseChildren = false;
  const Font& font = kit.fonts.get(options.font);
  const int fontHeight = font.getHeight();
  lineHeight_ = options.lineHeight != 0 ? options.lineHeight : fontHeight;

  // This path leaves placeholders as they are and applies no alignment or underline.
  if (options.wrapWidth <= 0) {
    auto picture = std::make_shared<qf::BitmapData>(font.getWidth(text), fontHeight, true, 0);
    font.draw(text, *picture, 0, 0);
    addLine(std::string(text), std::move(picture), options.smoothing);
    return;
  }

  // Costs and the version are filled in after wrapping: the breaks were
  // chosen on the placeholders' widths, as the game's pages are laid out.
  std::vector<std::string> lines = wrapText(text, font, options.wrapWidth);
  for (auto& line : lines) line = fillPlaceholders(std::move(line), kit.values);
  // Measured again because a filled-in value can make a line wider than the wrap width. The
  // pictures share this width, so the lines align with each other.
  const int width = std::max(getMaxWidth(lines, font), options.wrapWidth);

  int align = options.align, x = 0;
  for (const auto& line : lines) {
    // A mark holds for the lines after it too, until another mark replaces it; it stays in the
    // text because the font neither draws nor measures it.
    if (auto mark = alignmentMark(utf8::first(line))) align = *mark;
    // With a width of 200 and a line of 120, centring gives x 40 and right alignment x 80.
    const int w = font.getWidth(line);
    if (align == ALIGN_CENTER)
      x = (width - w) / 2;
    else if (align == ALIGN_RIGHT)
      x = width - w;
    else if (align == ALIGN_LEFT)
      x = 0;
    // Justified lines keep the offset of the line before.
    auto picture = std::make_shared<qf::BitmapData>(width, fontHeight, true, 0);
    font.draw(line, *picture, x, 0);
    // A "$" anywhere underlines the whole line, over the glyphs already drawn. With a font height
    // of 20, x 40 and w 120, a dark band covers rows 17 to 19 from x 38, with a white line in row
    // 18 from x 39.
    if (line.find('$') != std::string::npos) {
      picture->fillRect({double(x - 2), double(fontHeight - 3), double(w + 4), 3}, 0xF0000000);
      picture->fillRect({double(x - 1), double(fontHeight - 2), double(w + 2), 1}, 0xFFFFFFFF);
    }
    addLine(line, std::move(picture), options.smoothing);
  }
}

void Label::setSmoothing(bool on) {
  for (auto& line : lines_) line->smoothing = on;
}

} // namespace fallingblocks
