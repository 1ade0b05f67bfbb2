// The rock sprite's own animation, frame by frame.
#include "block_sprite.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace fallingblocks {
namespace {

std::shared_ptr<BlockSprite> rock() {
  return std::make_shared<BlockSprite>(std::make_shared<qf::BitmapData>(40, 40),
                                       std::make_shared<qf::BitmapData>(40, 40));
}

// Frames until update reports no change, with the impact handed over then.
struct Motion {
  int frames = 0;
  int impact = 0;
};
Motion runToRest(BlockSprite &sprite, double step, int limit = 200) {
  Motion run;
  while (sprite.update(step) && run.frames < limit) {
    EXPECT_EQ(sprite.getImpact(), 0) << "the count is kept while the rock moves";
    ++run.frames;
  }
  run.impact = sprite.getImpact();
  return run;
}

TEST(BlockSprite, FadesInAtATenthAStepAndThenStandsStill) {
  auto sprite = rock();
  sprite->setAt(3, 5);
  EXPECT_EQ(sprite->name, "3,5");
  EXPECT_EQ(sprite->alpha, 0);
  Motion run = runToRest(*sprite, 1);
  // Ten additions of 0.1 fall just short of 1: the eleventh frame tops it.
  EXPECT_EQ(run.frames, 11);
  EXPECT_EQ(sprite->alpha, 1);
  EXPECT_FALSE(sprite->update(1));
  EXPECT_EQ(sprite->getImpact(), 0);
}

// Motions from a placed rock: how many frames they move and the impact
// handed over on the first still frame.
TEST(BlockSprite, MotionsTakeTheirFramesAndCountOnlyVerticalMovesAsImpact) {
  const struct {
    const char *name;
    int toRow, toCol, kind;
    double step;
    int frames, impact;
  } cases[] = {
      {"fall of one row", 1, 0, BlockSprite::MOTION_FALL, 1, 6, 6},
      {"fall of ten rows", 10, 0, BlockSprite::MOTION_FALL, 1, 9, 9},
      {"sideways fall adds no impact", 0, 5, BlockSprite::MOTION_FALL, 1, 8, 0},
      {"ease of one cell", 0, 1, BlockSprite::MOTION_EASE, 1, 6, 6},
      {"ease at the largest step lands at once", 0, 3, BlockSprite::MOTION_EASE, 4, 1, 1},
      {"ease at step 3 lands at once", 2, 0, BlockSprite::MOTION_EASE, 3, 1, 1},
  };
  for (const auto &c : cases) {
    auto sprite = rock();
    sprite->setAt(0, 0);
    sprite->skipFadeIn();
    sprite->setAt(c.toRow, c.toCol, true, c.kind);
    EXPECT_EQ(sprite->name, BlockSprite::cellName(c.toRow, c.toCol)) << c.name;
    Motion run = runToRest(*sprite, c.step);
    EXPECT_EQ(run.frames, c.frames) << c.name;
    EXPECT_EQ(run.impact, c.impact) << c.name;
    EXPECT_EQ(sprite->x, c.toCol * 40) << c.name;
    EXPECT_EQ(sprite->y, c.toRow * 40) << c.name;
  }
}

TEST(BlockSprite, SuccessiveFallTargetsLeaveItHeadingForTheLastAtSpeedOne) {
  auto sprite = rock();
  sprite->setAt(0, 0);
  sprite->skipFadeIn();
  for (int row = 1; row <= 3; ++row) sprite->setAt(row, 0, true);
  sprite->update(1);
  EXPECT_EQ(sprite->y, 1);
  EXPECT_EQ(runToRest(*sprite, 1).impact, 7);
  EXPECT_EQ(sprite->y, 120);
}

TEST(BlockSprite, ARemovedRockShrinksAboutItsCellAndHidesInTheNinthFrame) {
  auto sprite = rock();
  sprite->setAt(2, 2);
  sprite->skipFadeIn();
  sprite->letsGlow(true, 0.3);
  sprite->removed();
  EXPECT_FALSE(sprite->isGlowing());
  for (int frame = 1; frame <= 8; ++frame) {
    ASSERT_TRUE(sprite->update(1)) << frame;
    EXPECT_DOUBLE_EQ(sprite->width(), 40 - 4 * frame) << frame;
    EXPECT_DOUBLE_EQ(sprite->x, 80 + 2 * frame) << frame;
  }
  EXPECT_FALSE(sprite->update(1));
  EXPECT_FALSE(sprite->visible);
}

TEST(BlockSprite, ARockRemovedWhileFadingInFinishesTheFadeAtOnceAndIsDropped) {
  auto sprite = rock();
  sprite->setAt(0, 0);
  sprite->update(1);
  sprite->removed();
  EXPECT_TRUE(sprite->update(1));
  EXPECT_GE(sprite->alpha, 1);
  EXPECT_FALSE(sprite->update(1));
}

TEST(BlockSprite, TheGlowPulsesBetweenZeroAndAboutSixTenthsAndRestartsWhenSwitchedOnAgain) {
  auto sprite = rock();
  sprite->setAt(0, 0);
  sprite->skipFadeIn();
  sprite->letsGlow(true, 0.5);
  auto glow = sprite->getChildByName("GLOW");
  ASSERT_NE(glow, nullptr);
  double highest = 0, lowest = 1;
  for (int frame = 0; frame < 100; ++frame) {
    EXPECT_FALSE(sprite->update(1)) << "the pulse is no change";
    highest = std::max(highest, glow->alpha);
    lowest = std::min(lowest, glow->alpha);
  }
  EXPECT_NEAR(highest, 0.62, 0.02);
  EXPECT_NEAR(lowest, 0, 0.03);
  sprite->letsGlow(true, 0.2);
  EXPECT_EQ(glow->alpha, 0.2);
  EXPECT_EQ(sprite->numChildren(), 2u);
  sprite->letsGlow(false);
  EXPECT_EQ(sprite->getChildByName("GLOW"), nullptr);
}

} // namespace
} // namespace fallingblocks

namespace fallingblocks {
namespace {

TEST(BlockSprite, ASelectedRockIsDrawnLighterAndGoesBackWhenIdle) {
  auto sprite = rock();
  sprite->setState(BlockSprite::STATE_SELECTED);
  EXPECT_GT(sprite->colorTransform.redOffset, 0);
  EXPECT_FALSE(sprite->colorTransform.isIdentity());
  sprite->setState(BlockSprite::STATE_IDLE);
  EXPECT_TRUE(sprite->colorTransform.isIdentity());
}

} // namespace
} // namespace fallingblocks
