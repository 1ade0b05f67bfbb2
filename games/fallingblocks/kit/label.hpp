#pragma once
// The game's text block: a text of the text table, or one handed in, drawn
// once in a bitmap font into one picture per line. Without a wrap width it
// is one line exactly as wide as the text; with one, the text is broken
// into paragraphs and lines, ability costs and the version are filled in,
// and the lines follow the alignment and underline marks of the texts.
#include "font.hpp"
#include "util.hpp"

#include "qf/display.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fallingblocks {

enum Align : int { ALIGN_LEFT = -1, ALIGN_CENTER = 0, ALIGN_RIGHT = 1, ALIGN_JUSTIFY = 2 };

// What "%H" + d and "%VERSION%" stand for: the rules' ability prices and
// the build's version text, handed in by whoever builds the screens.
struct Placeholders {
  std::array<int, 6> abilityCosts{};
  std::string version;
};

// What every label needs; made once at start-up and lent to the screens.
struct LabelKit {
  const Fonts& fonts;
  const Texts& texts;
  Placeholders values;
};

struct LabelOptions {
  int font = FONT_MAIN;
  // 0 or less: one line, nothing wrapped, aligned, underlined or replaced.
  int wrapWidth = 0;
  int align = ALIGN_LEFT;
  // Between the tops of two lines; 0: the font's line height.
  int lineHeight = 0;
  bool smoothing = false;
};

class Label : public qf::Sprite {
public:
  // The text of `textId` in `language` (negative: the current language).
  Label(const LabelKit& kit, int textId, int language, LabelOptions options = {});
  // A given text, shown as it is written.
  Label(const LabelKit& kit, std::string_view text, LabelOptions options = {});
  const char* className() const override { return "Label"; }

  void setSmoothing(bool on);
  int getLineHeight() const { return lineHeight_; }
  // The line pictures, top to bottom, and the text each shows (placeholders
  // filled in).
  const std::vector<std::shared_ptr<qf::Bitmap>>& lines() const { return lines_; }
  const std::vector<std::string>& lineTexts() const { return lineTexts_; }

private:
  void build(const LabelKit& kit, std::string_view text, const LabelOptions& options);
  void addLine(std::string text, std::shared_ptr<qf::BitmapData> picture, bool smoothing);

  int lineHeight_ = 0;
  std::vector<std::shared_ptr<qf::Bitmap>> lines_;
  std::vector<std::string> lineTexts_;
};

// The lines of a text: each paragraph (up to a line break) wrapped on its
// own; what follows the last line break is not shown.
std::vector<std::string> wrapText(std::string_view text, const Font& font, int wrapWidth);
// The lines of one paragraph, broken before the word that would bring the
// line to the wrap width or beyond.
std::vector<std::string> wrapTextLine(std::string_view paragraph, const Font& font, int wrapWidth);
// The widest of the texts in the font; 0 for none.
int getMaxWidth(const std::vector<std::string>& texts, const Font& font);

// The line with its first "%H" + d (d 0 to 5) and first "%VERSION%" filled in.
std::string fillPlaceholders(std::string line, const Placeholders& values);

} // namespace fallingblocks
