// The small editor components with code of their own, and tri-peaks'
// placeholder text.
#include "studio_fixture.hpp"

#include "studio/editor_components.hpp"
#include "studio/my_text.hpp"

#include "qf/graphics.hpp"
#include "qf/symbol.hpp"

namespace {

std::shared_ptr<qf::Timeline> timeline(int n) {
  auto t = std::make_shared<qf::Timeline>();
  t->totalFrames = n;
  return t;
}

class StudioEditorComponents : public StudioTest {};

TEST_F(StudioEditorComponents, PlayOnceStopsOnItsFourteenthFrameAndMovesItsHolderOn) {
  auto holder = std::make_shared<qf::MovieClip>(timeline(3));
  // Stopped, so that a move from frame 1 to 2 can only come from the clip it holds.
  holder->stop();
  auto once = std::make_shared<studio::PlayOnceMc>(timeline(20));
  holder->addChild(once);
  stage.addChild(holder);
  // The first frame after joining the stage does not advance the clip: 13 frames leave it on 13,
  // and the next one takes it to 14, where it stops and the holder moves in the same step.
  frames(13);
  EXPECT_EQ(once->currentFrame(), 13);
  EXPECT_EQ(holder->currentFrame(), 1);
  frames(1);
  EXPECT_EQ(once->currentFrame(), 14);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(holder->currentFrame(), 2);
}

TEST_F(StudioEditorComponents, FullScreenHidesAndHandShowsTheHand) {
  qf::Symbol symbol;
  EXPECT_FALSE(studio::FullScreen(symbol).visible);
  EXPECT_TRUE(studio::HandMc(symbol).buttonMode);
}

TEST_F(StudioEditorComponents, ThePlaceholderTextKeepsItsDrawingAndIgnoresEverything) {
  qf::Symbol symbol;
  auto text = std::make_shared<studio::MyText>(symbol, studio::MyText::Placeholder{});
  auto drawing = std::make_shared<qf::Shape>();
  drawing->graphics().beginFill(0x123456);
  drawing->graphics().drawRect(0, 0, 80, 20);
  drawing->graphics().endFill();
  text->addChild(drawing);
  stage.addChild(text);
  // Text and glow would be applied by an ordinary MyText on the next frame, hence the two frames
  // that follow.
  text->setText("d_Play");
  text->setUseGlowFilter(true);
  frames(2);
  // A language change would re-render an ordinary text at once, so no frame is needed before the
  // checks.
  studio::MyGame::setLanguage("nl");
  ASSERT_EQ(text->numChildren(), 1u);
  EXPECT_EQ(text->getChildAt(0), drawing);
  EXPECT_TRUE(text->filters.empty());
  EXPECT_FALSE(text->mouseEnabled);
}

} // namespace
