// Labels: wrapping into paragraphs and lines, alignment and underline
// marks, placeholders, and the sizes callers lay labels out with. Most
// cases use a font whose letters are 10 pixels wide and whose blank is 5.
#include "test_fonts.hpp"

#include "menu_text.hpp"

#include <gtest/gtest.h>

namespace fallingblocks {
namespace {

struct LabelFixture : ::testing::Test {
  Font even = test::evenFont(test::LETTERS, 10, 5, 30);
  Fonts fonts{std::vector<Font>(FONT_COUNT, even)};
  CurrentLanguage current;
  Texts texts{current};
  LabelKit kit{fonts, texts, test::gameValues()};

  Label make(std::string_view text, LabelOptions options) { return Label(kit, text, options); }
};

using Lines = std::vector<std::string>;

TEST_F(LabelFixture, AParagraphBreaksBeforeTheWordThatReachesTheWrapWidth) {
  const struct {
    const char* paragraph;
    int wrap;
    Lines lines;
  } cases[] = {
      {"Start Game", 95, {"Start", "Game"}}, // exactly as wide as the wrap width: breaks
      {"Start Game", 96, {"Start Game"}},
      {"ab cd", 25, {"ab", "cd"}},
      {"ab cd ef", 70, {"ab cd", "ef"}},
      {"abcdefghij ab", 50, {"abcdefghij", "ab"}}, // a word wider than the width stands alone
      {"ab ", 100, {"ab "}},                       // blanks at the end stay
      {"ab  cd", 100, {"ab  cd"}},
      {" ab", 100, {" ab"}},
      {"a", 5, {"a"}},
      {" ", 5, {" "}},
      {"", 5, {""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wrapTextLine(c.paragraph, even, c.wrap), c.lines) << c.paragraph << " " << c.wrap;
}

TEST_F(LabelFixture, TextAfterTheLastLineBreakIsNotShown) {
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"ab cd", {"ab cd"}},
      {"ab\ncd", {"ab"}},
      {"ab\ncd\n", {"ab", "cd"}},
      {"ab\n\ncd\n", {"ab", "", "cd"}},
      {"\n", {""}},
      {"ab cd ef\ngh\n", {"ab cd", "ef", "gh"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wrapText(c.text, even, 70), c.lines) << c.text;
    EXPECT_EQ(make(c.text, {.wrapWidth = 70}).lines().size(), c.lines.size()) << c.text;
  }
  EXPECT_EQ(getMaxWidth({}, even), 0);
  EXPECT_EQ(getMaxWidth({"ab", "abcd", "a"}, even), 40);
}

TEST(Placeholders, TheFirstCostOfALineAndTheFirstVersionAreFilledIn) {
  const struct {
    const char* line;
    const char* filled;
  } cases[] = {
      {"Costs %H3 coins.", "Costs 400 coins."},
      {"%H0 %H1", "60 %H1"},
      {"%H5", "1000"},
      {"%H9 and %Hx", "%H9 and %Hx"},
      {"ends %H", "ends %H"},
      {"v%VERSION%", "v1.41 TWX"},
      {"%VERSION% %VERSION%", "1.41 TWX %VERSION%"},
      {"%H4 v%VERSION%", "150 v1.41 TWX"},
  };
  for (const auto& c : cases) EXPECT_EQ(fillPlaceholders(c.line, test::gameValues()), c.filled) << c.line;
}

// Breaks are chosen on the placeholder's own width, then the value goes in:
// "%VERSION% ab" is 115 pixels as written and breaks at 110, although
// "1.41 TWX ab" would fit.
TEST_F(LabelFixture, PlaceholdersAreFilledInAfterWrappingOnTheLineWhereTheyLand) {
  EXPECT_EQ(make("%VERSION% ab", {.wrapWidth = 110}).lineTexts(), (Lines{"1.41 TWX", "ab"}));
  EXPECT_EQ(make("ab %H3 %H3\n", {.wrapWidth = 40}).lineTexts(), (Lines{"ab", "400", "400"}));
}

// The first column of row `y` that holds ink, or -1.
int firstInk(const qf::BitmapData& picture, int y) {
  for (int x = 0; x < picture.width(); ++x)
    if (picture.getPixel32(x, y) >> 24) return x;
  return -1;
}

TEST_F(LabelFixture, AMarkAtTheHeadOfALineAlignsItAndTheLinesAfterIt) {
  Label label = make("<ab\n^abc\n>abcd\n^ab\nab\n\u00B7abc\nabcde\n", {.wrapWidth = 201});
  const int expected[] = {0, 0, 161, 161, 161, 85, 75}; // "^" holds for the lines after it too
  ASSERT_EQ(label.lines().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(firstInk(*label.lines()[i]->bitmapData, 0), expected[i]) << label.lineTexts()[i];

  // A first line with "^" keeps the offset of no line before it: 0.
  Label justified = make("^ab\n", {.wrapWidth = 100, .align = ALIGN_RIGHT});
  EXPECT_EQ(firstInk(*justified.lines()[0]->bitmapData, 0), 0);
  // Without a mark the given alignment holds; a centred line of odd spare
  // width puts the extra pixel on its right.
  EXPECT_EQ(firstInk(*make("abc", {.wrapWidth = 101, .align = ALIGN_CENTER}).lines()[0]->bitmapData, 0), 35);
  EXPECT_EQ(firstInk(*make("abc", {.wrapWidth = 101, .align = ALIGN_RIGHT}).lines()[0]->bitmapData, 0), 71);
}

TEST_F(LabelFixture, AHeadingWithCentreAndUnderlineMarksGivesTwoCentredLinesTheFirstUnderlined) {
  Label label = make("\u00B7$SPECIAL ABILITIES\nAll abilities\n", {.wrapWidth = 400});
  ASSERT_EQ(label.lines().size(), 2u);
  const qf::BitmapData& heading = *label.lines()[0]->bitmapData;
  const qf::BitmapData& next = *label.lines()[1]->bitmapData;
  EXPECT_EQ(firstInk(heading, 0), (400 - 165) / 2);
  EXPECT_EQ(firstInk(next, 0), (400 - 125) / 2);
  EXPECT_EQ(heading.getPixel32(200, 28), 0xFFFFFFFFu);
  EXPECT_EQ(next.getPixel32(200, 28) >> 24, 0xFFu);
  EXPECT_NE(next.getPixel32(200, 28), 0xFFFFFFFFu);
}

// A line drawn at x = 10 and 100 pixels wide in a font 30 high: a white row
// 28 from x = 9 to 110, framed by a dark border one pixel wide.
TEST_F(LabelFixture, TheUnderlineIsAWhiteRowInADarkFrameJustWiderThanTheLine) {
  Label label = make("\u00B7$abcdefghij\n", {.wrapWidth = 120});
  const qf::BitmapData& line = *label.lines()[0]->bitmapData;
  ASSERT_EQ(firstInk(line, 0), 10);
  const std::uint32_t white = 0xFFFFFFFF, dark = 0xF0000000;
  auto row = [&](int y, int from, int to, std::uint32_t colour) {
    for (int x = from; x <= to; ++x) EXPECT_EQ(line.getPixel32(x, y), colour) << x << "," << y;
  };
  row(28, 9, 110, white);
  row(27, 8, 111, dark);
  row(29, 8, 111, dark);
  EXPECT_EQ(line.getPixel32(8, 28), dark);
  EXPECT_EQ(line.getPixel32(111, 28), dark);
  EXPECT_EQ(line.getPixel32(7, 28), 0u);
  EXPECT_EQ(line.getPixel32(112, 27), 0u);
  EXPECT_EQ(line.getPixel32(10, 26) >> 24, 0xFFu); // the glyphs above stay
  EXPECT_NE(line.getPixel32(10, 26), white);
}

TEST_F(LabelFixture, ASingleLineShowsTheTextAsWrittenAndIgnoresAlignment) {
  const std::string text = "<v%VERSION% %H2\nab";
  Label label = make(text, {.align = ALIGN_RIGHT});
  ASSERT_EQ(label.lines().size(), 1u);
  EXPECT_EQ(label.lineTexts()[0], text);
  EXPECT_EQ(label.width(), even.getWidth(text));
  EXPECT_EQ(firstInk(*label.lines()[0]->bitmapData, 0), 0);
  EXPECT_EQ(make(text, {.wrapWidth = -5}).lines().size(), 1u);
}

TEST_F(LabelFixture, ItsSizeIsTheWidestLineOrTheWrapWidthAndItsLinesFollowTheLineHeight) {
  EXPECT_EQ(make("ab cd", {.wrapWidth = 300}).width(), 300);
  EXPECT_EQ(make("abcdefghijkl", {.wrapWidth = 50}).width(), 120);
  Label overlapping = make("ab\ncd\nef\n", {.wrapWidth = 50, .lineHeight = 20});
  EXPECT_EQ(overlapping.getLineHeight(), 20);
  EXPECT_EQ(overlapping.height(), 70);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(overlapping.lines()[i]->y, 20.0 * double(i));
    EXPECT_EQ(overlapping.lines()[i]->bitmapData->height(), 30);
  }
  EXPECT_EQ(make("ab\ncd\n", {.wrapWidth = 50}).height(), 60);
  EXPECT_FALSE(overlapping.mouseEnabled);
  EXPECT_FALSE(overlapping.mouseChildren);
  overlapping.setSmoothing(true);
  for (const auto& line : overlapping.lines()) EXPECT_TRUE(line->smoothing);
}

TEST_F(LabelFixture, ATextIdIsLookedUpInTheLanguageGivenOrTheCurrentOne) {
  current.id = ES;
  EXPECT_EQ(Label(kit, MenuText::BACK, -1).lineTexts()[0], "Volver");
  EXPECT_EQ(Label(kit, MenuText::BACK, PT).lineTexts()[0], "Voltar");
}

// The game's pages in the packed fonts: every cost on the help page is
// filled in whatever the order of its entries, the credits end with the
// version, and "Start Game" breaks at exactly its own width.
TEST(PackedLabels, TheHelpAndCreditsPagesFillInCostsAndVersion) {
  ResourceManager resources(test::packedAssets());
  Fonts fonts(resources);
  CurrentLanguage current;
  Texts texts(current);
  LabelKit kit{fonts, texts, test::gameValues()};
  const char* costLines[] = {"<Costs 150 coins.", "<Cuesta 150 monedas.", "<Custa 150 moedas."};
  for (int lang = 0; lang < LANGUAGE_COUNT; ++lang) {
    Label help(kit, MenuText::INSTRUCTIONS_PAGE, lang, {.wrapWidth = 608, .align = ALIGN_CENTER});
    int costs = 0;
    bool magnet = false, shuffle = false;
    for (const std::string& line : help.lineTexts()) {
      EXPECT_EQ(line.find("%H"), std::string::npos) << line;
      if (line.find(" 400 ") != std::string::npos) shuffle = true;
      if (line.rfind(costLines[lang], 0) == 0) magnet = true;
      costs += line.find("|HE") != std::string::npos;
    }
    EXPECT_EQ(costs, 6);
    EXPECT_TRUE(magnet && shuffle) << lang;
    Label credits(kit, MenuText::CREDITS_PAGE, lang, {.wrapWidth = 608, .align = ALIGN_CENTER});
    EXPECT_EQ(credits.lineTexts().back(), "v1.41 TWX");
  }
  const int w = fonts.get(FONT_MAIN).getWidth("Start Game");
  EXPECT_EQ(Label(kit, MenuText::START_GAME, EN, {.wrapWidth = w}).lineTexts(), (Lines{"Start", "Game"}));
  EXPECT_EQ(Label(kit, MenuText::START_GAME, EN, {.wrapWidth = w + 1}).lineTexts(), Lines{"Start Game"});
}

} // namespace
} // namespace fallingblocks
