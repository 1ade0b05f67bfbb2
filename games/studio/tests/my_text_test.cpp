// The self-fitting text: the key rule for one line, the size steps, the
// Hindi line layout scaled to the box, glow and re-rendering.
#include "studio_fixture.hpp"

#include "studio/my_text.hpp"

#include "qf/filters.hpp"

namespace {

using studio::MyGame;
using studio::MyText;

class StudioMyText : public StudioTest {
protected:
  // Sets the properties before the text joins the stage and then runs one frame, so callers get a
  // text that is already fitted.
  std::shared_ptr<MyText> place(const std::string& key, double w, double h, double size, bool multiline = false) {
    auto t = std::make_shared<MyText>(w, h);
    t->setTextSize(size);
    t->setMultiline(multiline);
    t->setText(key);
    stage.addChild(t);
    frames(1);
    return t;
  }
  // Whether the field's text would still fit one point larger.
  static bool fitsAt(const MyText& t, double size) {
    qf::TextField probe;
    probe.multiline = t.field()->multiline;
    probe.wordWrap = t.field()->wordWrap;
    // The width comes first so that a wrapping probe breaks its lines where the real field does.
    // The 4 added below is the field's 2-pixel gutter on both sides; width counts only for a
    // single line, since wrapped text adapts to it.
    probe.setWidth(t.boxWidth());
    qf::TextFormat f = t.field()->getTextFormat();
    f.size = size;
    probe.defaultTextFormat = f;
    probe.setText(t.field()->text());
    return probe.textHeight() + 4 <= t.boxHeight() && (probe.multiline || probe.textWidth() + 4 <= t.boxWidth());
  }
};

TEST_F(StudioMyText, AShortTextInALargeBoxIsShownOnePointAboveItsSize) {
  auto t = place("d_Play", 400, 100, 20);
  EXPECT_EQ(t->field()->text(), "Play");
  EXPECT_EQ(t->fittedSize(), 21);
  EXPECT_EQ(t->field()->getTextFormat().size, 21);
}

TEST_F(StudioMyText, OnlyKeysWithABlankOrOfFourteenCharactersFollowMultiline) {
  struct Case {
    const char* key;
    bool multiline;
  } cases[] = {{"d_Play", false}, {"d_High Score", true}, {"d_StartNewGame", true}, {"d_Howtoplay", false}};
  // All four ask for multiline. d_High Score gets it for its blank and d_StartNewGame for its 14
  // characters, while d_Play with 6 and d_Howtoplay with 11 stay on one line.
  for (const auto& c : cases) {
    auto t = place(c.key, 300, 200, 20, /*multiline=*/true);
    EXPECT_EQ(t->field()->multiline, c.multiline) << c.key;
    EXPECT_EQ(t->field()->wordWrap, c.multiline) << c.key;
  }
}

TEST_F(StudioMyText, ALongGermanLineShrinksToTheLargestSizeThatFitsTheWidth) {
  MyGame::setLanguage("de_germany");
  auto t = place("d_ContinuePreviousGame", 180, 60, 30);
  ASSERT_EQ(t->field()->text(), "Vorheriges Spiel fortsetzen");
  EXPECT_FALSE(t->field()->multiline);
  EXPECT_LT(t->fittedSize(), 30);
  EXPECT_LE(t->field()->textWidth() + 4, 180);
  // Together with the width check above this pins the size from both sides: the current one fits
  // and the next point up does not.
  EXPECT_FALSE(fitsAt(*t, t->fittedSize() + 1));
}

TEST_F(StudioMyText, ALongGermanParagraphShrinksForHeightOnlyAndKeepsItsWidth) {
  MyGame::setLanguage("de_germany");
  auto t = place("d_HowtoplayText_Mahjong standard", 360, 110, 24, /*multiline=*/true);
  EXPECT_TRUE(t->field()->wordWrap);
  EXPECT_GT(t->field()->numLines(), 2);
  EXPECT_LT(t->fittedSize(), 24);
  EXPECT_LE(t->field()->textHeight() + 4, 110);
  EXPECT_FALSE(fitsAt(*t, t->fittedSize() + 1));
  // Shrinking must not narrow the field, or the lines would break short of the box edge.
  EXPECT_EQ(t->field()->width(), 360);
}

TEST_F(StudioMyText, ATextTooLargeEvenAtFourStaysAtFour) {
  MyGame::setLanguage("de_germany");
  // A 12-pixel box leaves 8 pixels of height once the gutters are taken off, far too little for
  // this text, so the fit runs down to its lower limit.
  auto t = place("d_HowtoplayText_MahjongMain", 60, 12, 12, /*multiline=*/true);
  EXPECT_EQ(t->fittedSize(), 4);
}

TEST_F(StudioMyText, HindiIsLaidOutInLinesThatWrapAtTheBoxAndScaleDownTogether) {
  MyGame::setLanguage("in_india");
  auto t = place("d_HowtoplayText_MahjongMain", 320, 90, 22, /*multiline=*/true);
  EXPECT_FALSE(t->field()->visible);
  ASSERT_TRUE(t->lines()->visible);
  ASSERT_GT(t->lines()->numChildren(), 2u);
  std::string joined;
  for (std::size_t i = 0; i < t->lines()->numChildren(); ++i) {
    auto line = std::dynamic_pointer_cast<qf::TextField>(t->lines()->getChildAt(i));
    ASSERT_TRUE(line);
    // Measured in the line's own coordinates, before the block is scaled, so the limit is the full
    // box width.
    EXPECT_LE(line->textWidth(), 320) << line->text();
    joined += (i ? " " : "") + line->text();
  }
  // Each break stands for exactly one blank, so joining the lines with blanks must give back the
  // table's text with no word lost or doubled.
  EXPECT_EQ(joined, MyGame::getTxt("d_HowtoplayText_MahjongMain"));
  // Too tall for the box: the block shrinks in both directions alike and
  // ends up inside it, centred.
  EXPECT_LT(t->lines()->scaleX, 1);
  EXPECT_EQ(t->lines()->scaleX, t->lines()->scaleY);
  // (Each line's field reaches its 2-pixel gutter beyond the text.)
  auto block = t->lines()->getBounds(t.get());
  // Bounds include the gutter above the first line and below the last, 2 pixels each before
  // scaling; at a scale of 0.5 that makes 2 pixels in all.
  double gutters = 4 * t->lines()->scaleY;
  EXPECT_LE(block.height - gutters, 90);
  EXPECT_GE(block.y + 2 * t->lines()->scaleY, 0);
  // Half of the 320 box width: the block's origin lies on the centre line, not at the left edge.
  EXPECT_EQ(t->lines()->x, 160);

  // Back to a language of the text field: a fresh fit from the set size.
  MyGame::setLanguage("en_us");
  EXPECT_TRUE(t->field()->visible);
  EXPECT_FALSE(t->lines()->visible);
  EXPECT_LE(t->field()->textHeight() + 4, 90);
}

TEST_F(StudioMyText, AShortHindiTextKeepsItsSize) {
  MyGame::setLanguage("in_india");
  auto t = place("d_Play", 300, 80, 20);
  ASSERT_EQ(t->lines()->numChildren(), 1u);
  // The box has room to spare, yet the scale stays at 1: the block is only ever shrunk to fit.
  EXPECT_EQ(t->lines()->scaleX, 1);
}

TEST_F(StudioMyText, PropertyChangesWaitForTheNextFrameAndLanguageChangesDoNot) {
  auto t = place("d_Play", 300, 80, 20);
  t->setText("d_Help");
  t->setTextColor(0x336699);
  t->setUseGlowFilter(true);
  // The setters only mark the text as outdated, so the field keeps showing Play until one frame
  // applies all three changes together.
  EXPECT_FALSE(t->valid());
  EXPECT_EQ(t->field()->text(), "Play");
  frames(1);
  EXPECT_TRUE(t->valid());
  EXPECT_EQ(t->field()->text(), "Help");
  EXPECT_EQ(t->field()->getTextFormat().color, 0x336699u);
  ASSERT_EQ(t->filters.size(), 1u);
  auto glow = std::dynamic_pointer_cast<qf::GlowFilter>(t->filters[0]);
  ASSERT_TRUE(glow);
  EXPECT_EQ(glow->blurX, 3);
  EXPECT_EQ(glow->strength, 5);
  EXPECT_EQ(glow->alpha, 1);
  MyGame::setLanguage("it_italy");
  // No frame has run since the language changed, so the text was rendered within setLanguage
  // itself.
  EXPECT_EQ(t->field()->text(), "Aiuto");
}

TEST_F(StudioMyText, AComponentWithoutAKeyShowsNothingAndGetsNoGlow) {
  auto t = place(MyText::NO_KEY, 300, 80, 20);
  t->setUseGlowFilter(true);
  // This frame would apply the glow, so the empty filters show that it was left out and not merely
  // still waiting.
  frames(1);
  EXPECT_EQ(t->field()->text(), "");
  EXPECT_TRUE(t->filters.empty());
}

TEST_F(StudioMyText, OffTheDisplayItMissesChangesAndCatchesUpWhenItComesBack) {
  auto t = place("d_Play", 300, 80, 20);
  stage.removeChild(t.get());
  MyGame::setLanguage("pol_polish");
  // Off the stage the text does not hear the language change; joining it again below renders at
  // once, without a frame.
  EXPECT_EQ(t->field()->text(), "Play");
  stage.addChild(t);
  EXPECT_EQ(t->field()->text(), "Graj");
}

TEST_F(StudioMyText, TheFontComesFromTheTableForTheLanguage) {
  auto t = place("d_Play", 300, 80, 20);
  EXPECT_EQ(t->family(), "LithosPro");
  MyGame::setLanguage("zh-cn");
  // Family, format and text all follow the change together, again with no frame in between.
  EXPECT_EQ(t->family(), "微软雅黑");
  EXPECT_EQ(t->field()->getTextFormat().font, "微软雅黑");
  EXPECT_EQ(t->field()->text(), "开始");
}

} // namespace
