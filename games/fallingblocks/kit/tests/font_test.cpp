// Bitmap fonts: the atlas layout read from the metrics, measuring, drawing
// (glyph cells and inline icons replace the target's pixels), and the five
// packed fonts.
#include "test_fonts.hpp"

#include "menu_text.hpp"
#include "res_id.hpp"
#include "utf8.hpp"

#include <gtest/gtest.h>

namespace fallingblocks {
namespace {

using test::evenFont;
using test::metricsBytes;

// Builds the font in two passes. A first font over a bitmap one pixel high is used only to ask
// where each cell lies, then the real font gets an atlas painted cell by cell at those places.
// Both passes must use the same atlas width, because the width decides where rows break. The atlas
// is eight lines high, so a charset may fill at most eight rows. Widths and height go into single
// bytes, so they must stay below 256.
Font fontOf(const std::string& chars, const std::vector<int>& widths, int height, int atlasWidth,
            std::shared_ptr<const IconTable> icons = nullptr) {
  auto bytes = metricsBytes(chars, widths, height);
  Font layout(std::make_shared<qf::BitmapData>(atlasWidth, 1), ByteReader(qf::Bytes(bytes)), nullptr);
  return Font(test::numberedAtlas(layout, atlasWidth, 8 * height), ByteReader(qf::Bytes(bytes)), std::move(icons));
}

// The rule is that a cell starts a new row when x + width is equal to or above the atlas width. In
// the atlas 50 wide, 20 sits at 0, then 20 + 40 = 60 breaks, 40 + 10 = 50 breaks on exact
// equality, 10 + 30 = 40 stays, and 40 + 19 = 59 breaks again.
TEST(FontLayout, ACellThatWouldReachTheAtlasRightEdgeStartsTheNextRow) {
  const struct {
    int atlasWidth;
    std::vector<int> widths;
    std::vector<std::pair<int, int>> cells; // x, row
  } cases[] = {
      {100, {30, 30, 30, 30}, {{0, 0}, {30, 0}, {60, 0}, {0, 1}}},
      {90, {30, 30, 30, 30}, {{0, 0}, {30, 0}, {0, 1}, {30, 1}}},
      {50, {20, 40, 10, 30, 19}, {{0, 0}, {0, 1}, {0, 2}, {10, 2}, {0, 3}}},
  };
  for (const auto& c : cases) {
    Font font = fontOf(std::string("abcde").substr(0, c.widths.size()), c.widths, 30, c.atlasWidth);
    for (std::size_t k = 0; k < c.cells.size(); ++k) {
      qf::Rect cell = font.cell(k);
      EXPECT_EQ(cell.x, c.cells[k].first) << c.atlasWidth << " cell " << k;
      EXPECT_EQ(cell.y, 30 * c.cells[k].second) << c.atlasWidth << " cell " << k;
      EXPECT_EQ(cell.width, c.widths[k]);
      EXPECT_EQ(cell.height, 30);
    }
  }
}

// A character's glyph is its first place in the charset; metrics cut short
// read their missing widths and line height as 0.
TEST(FontMetrics, TheFirstPlaceOfACharacterCountsAndMissingFieldsReadAsZero) {
  // The third width, 30, belongs to the second "a" and is never used for measuring. It still takes
  // its byte in the metrics, so the height 24 is found only if that repeated character is counted
  // when the widths are read.
  Font repeated = fontOf("aba", {10, 20, 30}, 24, 256);
  EXPECT_EQ(repeated.getWidth("a"), 10);
  EXPECT_EQ(repeated.getWidth("b"), 20);
  EXPECT_EQ(repeated.getHeight(), 24);

  // The bytes are a two-byte length of the charset, high byte first, then the characters, one
  // width byte for each, and one height byte. With 7 as the only width, "b" has none and measures
  // 0. In the fourth case 30 is the height and the two 99s after it are ignored. The last case
  // announces 9 characters but carries 2, and those 2 are kept.
  const struct {
    std::vector<std::uint8_t> bytes;
    std::size_t chars;
    int widthOfB, height;
  } cases[] = {
      {{}, 0, 0, 0},
      {{0, 3, 'a', 'b', 'c', 7}, 3, 0, 0},
      {{0, 3, 'a', 'b', 'c', 7, 8, 9}, 3, 8, 0},
      {{0, 3, 'a', 'b', 'c', 7, 8, 9, 30, 99, 99}, 3, 8, 30},
      {{0, 9, 'a', 'b'}, 2, 0, 0},
  };
  for (const auto& c : cases) {
    Font font(std::make_shared<qf::BitmapData>(64, 64), ByteReader(qf::Bytes(c.bytes)), nullptr);
    EXPECT_EQ(font.charset().size(), c.chars) << c.bytes.size();
    EXPECT_EQ(font.getWidth("b"), c.widthOfB) << c.bytes.size();
    EXPECT_EQ(font.getHeight(), c.height) << c.bytes.size();
  }
}

// A picture source for the icon table: "COB" a 20 by 12 picture, "BM1" 6 by 20.
std::shared_ptr<const IconTable> testIcons() {
  return std::make_shared<IconTable>([](int id) -> std::shared_ptr<const qf::BitmapData> {
    if (id == ResID::PNG_COINICON) return std::make_shared<qf::BitmapData>(20, 12, true, 0xFFC0A000);
    if (id == ResID::PNG_MINISBLOCK1) return std::make_shared<qf::BitmapData>(6, 20, true, 0xFF00A0C0);
    return nullptr;
  });
}

// An icon code is the bar and the three characters after it, measured as one picture: "a|COBb" is
// 10 + 20 + 10 = 40. An unknown code adds nothing, so "a|XYZb" is 20. The range is half open, and
// an end of 0 means the end of the text: "abcd" from 1 to 3 measures "bc", from 2 to 0 measures
// "cd".
TEST(FontMeasure, IconsCountTheirWidthAndMarkupAndUnknownCharactersNothing) {
  Font font = evenFont(" abcd0", 10, 5, 30, 512, testIcons());
  const struct {
    const char* text;
    int first, end, width;
  } cases[] = {
      {"ab", 0, 0, 20},     {"a b", 0, 0, 25},    {"\u00B7$ab", 0, 0, 20}, {"<a>b^$", 0, 0, 20},
      {"|COB", 0, 0, 20},   {"a|COBb", 0, 0, 40}, {"a|BM1", 0, 0, 16},     {"a\u20ACb", 0, 0, 20},
      {"abcd", 2, 0, 20},   {"abcd", 0, 0, 40},   {"abcd", 1, 3, 20},      {"", 0, 0, 0},
      {"a|XYZb", 0, 0, 20}, {"a|CO", 0, 0, 10},   {"\u00B7$ab", 2, 0, 20}, {"a|COBb", 1, 5, 20},
  };
  for (const auto& c : cases) EXPECT_EQ(font.getWidth(c.text, c.first, c.end), c.width) << c.text;
  EXPECT_EQ(font.getWidthMW("|COB"), 40);
  EXPECT_EQ(font.getWidthMW("\u00B7a"), 20);
  EXPECT_EQ(font.monoWidth(), 10);
  EXPECT_EQ(evenFont("ab", 10, 5, 30).monoWidth(), 0); // no "0" in the charset
}

// The bar must not count as a mark, since it introduces an icon code. U+00B8 directly follows the
// middle dot, so it shows that the match is exact.
TEST(FontMarks, OnlyTheFiveAlignmentAndUnderlineMarksAreNotDrawn) {
  for (char32_t mark : {U'<', U'>', U'\u00B7', U'^', U'$'}) EXPECT_FALSE(Font::isNotAlignChar(mark));
  for (char32_t other : {U'a', U' ', U'|', U'%', U'.', U'\u00B8', U'\u00A1'}) EXPECT_TRUE(Font::isNotAlignChar(other));
}

TEST(FontDraw, GlyphCellsReplaceTheTargetsPixelsAndTheResultIsTheEndOfTheText) {
  Font font = evenFont(" ab", 10, 5, 30);
  qf::BitmapData target(100, 40, true, 0xFFFFFFFF);
  EXPECT_EQ(font.draw("", target, 7, 3), 7);
  // draw returns an absolute x, whereas drawChar returns only the advance. From x = 7, "a" covers
  // columns 7 to 16, the blank 17 to 21 and "b" 22 to 31, so the text ends at 32. Its rows run
  // from 3 to 32.
  EXPECT_EQ(font.draw("a b\u00B7$", target, 7, 3), 7 + 25);
  EXPECT_EQ(target.getPixel32(7, 3), 0xFF000002u);   // "a" is glyph 1, numbered 2
  EXPECT_EQ(target.getPixel32(22, 32), 0xFF000003u); // "b" after the 5-pixel blank
  EXPECT_EQ(target.getPixel32(6, 3), 0xFFFFFFFFu);   // left of the text, untouched
  EXPECT_EQ(target.getPixel32(32, 3), 0xFFFFFFFFu);  // after the text: the marks drew nothing
  EXPECT_EQ(font.drawChar(U'\u20AC', target, 50, 0), 0);
  EXPECT_EQ(font.drawChar(U'\u20AC', target, 50, 0, true), 0);
  EXPECT_EQ(target.getPixel32(50, 0), 0xFFFFFFFFu);

  // A transparent pixel of a cell replaces what was there: nothing is blended.
  auto bytes = metricsBytes("a", {10}, 30);
  auto atlas = std::make_shared<qf::BitmapData>(64, 30, true, 0xFF102030);
  // The hole lands on a target pixel that is still opaque white. Blending would leave the white
  // showing; copying makes the pixel 0.
  atlas->setPixel32(1, 1, 0);
  Font holed(atlas, ByteReader(qf::Bytes(bytes)), nullptr);
  holed.draw("a", target, 0, 0);
  EXPECT_EQ(target.getPixel32(1, 1), 0u);
  EXPECT_EQ(target.getPixel32(0, 0), 0xFF102030u);
}

// "1" is 4 wide but takes the 12 of "0" in monospaced mode, so "11" ends at 24 instead of 8.
TEST(FontDraw, MonospacedGlyphsAdvanceByTheWidthOfZero) {
  Font font = fontOf("01", {12, 4}, 20, 256);
  qf::BitmapData target(80, 20, true, 0);
  EXPECT_EQ(font.drawChar(U'1', target, 0, 0, true), 12);
  EXPECT_EQ(font.drawChar(U'1', target, 0, 0), 4);
  EXPECT_EQ(font.draw("11", target, 0, 0, true), 24);
  EXPECT_EQ(font.draw("11", target, 0, 0), 8);
  EXPECT_EQ(font.getWidth("11"), 8); // measuring has no monospaced mode
}

TEST(FontDraw, AnIconIsCentredOnTheLine) {
  Font font = evenFont(" ab", 10, 5, 30, 512, testIcons());
  qf::BitmapData target(100, 40, true, 0);
  // The 6 by 20 icon is centred by (30 - 20) / 2 = 5, so it covers rows 5 to 24 and columns 10 to
  // 15. "b" then starts at 16 and the text ends at 10 + 6 + 10 = 26.
  EXPECT_EQ(font.draw("a|BM1b", target, 0, 0), 26);
  EXPECT_EQ(target.getPixel32(10, 4), 0u); // the 20-pixel icon starts 5 below the line's top
  EXPECT_EQ(target.getPixel32(10, 5), 0xFF00A0C0u);
  EXPECT_EQ(target.getPixel32(15, 24), 0xFF00A0C0u);
  EXPECT_EQ(target.getPixel32(10, 25), 0u);
  EXPECT_EQ(target.getPixel32(16, 0), 0xFF000003u); // "b" follows the icon
}

// The packed fonts hold the characters their callers draw, and the two
// clock fonts share one set of cells.
TEST(PackedFonts, EachFontHoldsTheCharactersItsCallersDraw) {
  ResourceManager resources(test::packedAssets());
  Fonts fonts(resources);
  for (int id = 0; id < FONT_COUNT; ++id) EXPECT_GT(fonts.get(id).getHeight(), 0) << id;

  // Walks a text by decoded characters and reports the first one the font lacks, then stops, so a
  // text yields at most one failure. Line breaks, marks and icon codes are skipped because they
  // need no glyph. Placeholders are not skipped, so "%" must be in the charset too.
  auto holds = [&](int id, std::string_view text) {
    const Font& font = fonts.get(id);
    for (std::size_t at = 0; at < text.size();) {
      auto step = utf8::decode(text, at);
      at = step.next;
      if (step.ch == U'\n' || !Font::isNotAlignChar(step.ch)) continue;
      if (step.ch == U'|') { // an icon code
        for (int i = 0; i < 3; ++i) at = utf8::decode(text, at).next;
        continue;
      }
      if (font.charset().find(step.ch) == std::u32string::npos) {
        ADD_FAILURE() << "font " << id << " lacks U+" << std::hex << unsigned(step.ch) << " of \"" << text << "\"";
        return;
      }
    }
  };
  for (const auto& row : MenuText::TEXTS)
    for (std::string_view text : row) {
      holds(FONT_MAIN, text);
      holds(FONT_75, text);
      holds(FONT_ANNOUNCER, text);
    }
  holds(FONT_MAIN,
        "0123456789:=.AÀÁÂÃÄBCDEÈÉÊËFGHIÌÍÎÏJKLMNÑOÒÓÔÕÖPQRSTUÙÚÛÜVWXYZÇ¡!¿?"); // and the name entry's letters
  holds(FONT_75, "0123456789+pts");
  holds(FONT_CLOCK, "0123456789:");
  EXPECT_EQ(fonts.get(FONT_CLOCK).charset(), fonts.get(FONT_CLOCK2).charset());
  for (const char* text : {"0", "1", "9", "0:59", "12:34"})
    EXPECT_EQ(fonts.get(FONT_CLOCK).getWidth(text), fonts.get(FONT_CLOCK2).getWidth(text)) << text;
  EXPECT_EQ(fonts.get(FONT_MAIN).monoWidth(), fonts.get(FONT_MAIN).getWidth("0"));
}

TEST(PackedFonts, TheIconTableShowsItsTwentyThreePictures) {
  ResourceManager resources(test::packedAssets());
  Fonts fonts(resources);
  ASSERT_EQ(IconTable::codes().size(), 23u);
  for (auto [code, id] : IconTable::codes()) {
    auto picture = resources.getBitmapData(id);
    ASSERT_TRUE(picture) << code;
    EXPECT_EQ(fonts.get(FONT_MAIN).getWidth("|" + std::string(code)), picture->width()) << code;
  }
  // The loop above takes code and picture id from the same table, so two exchanged ids would still
  // agree there. This line ties one code to a picture named independently of the table.
  EXPECT_EQ(fonts.get(FONT_MAIN).getWidth("|COB"), resources.getBitmapData(ResID::PNG_COINICON)->width());
  EXPECT_EQ(fonts.get(FONT_MAIN).getWidthMW("|COB"), 4 * fonts.get(FONT_MAIN).monoWidth());
}

} // namespace
} // namespace fallingblocks
