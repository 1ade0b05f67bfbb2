// The pointer tracker and the two buttons, driven through a stage's pointer
// as the platform drives it.
#include "test_fonts.hpp"

#include "buttons.hpp"
#include "cursor.hpp"

#include "qf/bitmap.hpp"
#include "qf/input_events.hpp"
#include "qf/nine_slice.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>

namespace fallingblocks {
namespace {

TEST(Cursor, FollowsPointerMovesOnlyAndKeepsTheStateItIsGiven) {
  qf::Stage stage(1024, 600);
  Cursor cursor(stage);
  EXPECT_EQ(cursor.getScreenX(), 0);
  EXPECT_EQ(cursor.getScreenY(), 0);
  stage.pointerMove({100.8, 200.3});
  EXPECT_EQ(cursor.getScreenX(), 100);
  EXPECT_EQ(cursor.getScreenY(), 200);
  // A press or release with no move before it leaves the position as it was.
  stage.pointerPress({500, 400});
  stage.pointerRelease({510, 410});
  EXPECT_EQ(cursor.getScreenX(), 100);
  EXPECT_EQ(cursor.getScreenY(), 200);
  EXPECT_EQ(cursor.getState(), Cursor::STATE_NORMAL);
  cursor.setState(Cursor::STATE_DISABLED);
  EXPECT_EQ(cursor.getState(), Cursor::STATE_DISABLED);
  EXPECT_EQ(cursor.getScreenX(), 100);
  // Copies share the one tracker.
  Cursor copy = cursor;
  copy.setState(Cursor::STATE_HAND);
  EXPECT_EQ(cursor.getState(), Cursor::STATE_HAND);
}

struct ButtonStage : ::testing::Test {
  qf::Stage stage{1024, 600};
  Cursor cursor{stage};
  ResourceManager resources{test::packedAssets()};
};

// Steps of the pointer over a 40 by 40 image button at (100, 100), each
// with the hover flag and the pointer state it leaves.
TEST_F(ButtonStage, AnImageButtonReportsHoverAndPressToTheTracker) {
  auto button = std::make_shared<ImageButton>(resources, cursor, ResID::PNG_BLOCK2, 7);
  button->x = button->y = 100;
  stage.addChild(button);
  EXPECT_EQ(button->getId(), 7);
  EXPECT_EQ(button->width(), 40);

  enum Act { MOVE, PRESS, RELEASE, SET_NORMAL };
  const struct {
    Act act;
    qf::Point at;
    bool over;
    int state;
  } steps[] = {
      {MOVE, {50, 50}, false, Cursor::STATE_NORMAL},      {MOVE, {110, 110}, true, Cursor::STATE_HAND},
      {MOVE, {300, 300}, false, Cursor::STATE_NORMAL},    {PRESS, {300, 300}, false, Cursor::STATE_NORMAL},
      {MOVE, {120, 120}, true, Cursor::STATE_HAND}, // entering with the button held is a press
      {SET_NORMAL, {}, true, Cursor::STATE_NORMAL},       {RELEASE, {125, 125}, true, Cursor::STATE_HAND},
      {SET_NORMAL, {}, true, Cursor::STATE_NORMAL},       {PRESS, {125, 125}, true, Cursor::STATE_HAND},
      {RELEASE, {400, 125}, false, Cursor::STATE_NORMAL},
  };
  int n = 0;
  for (const auto& s : steps) {
    switch (s.act) {
    case MOVE: stage.pointerMove(s.at); break;
    case PRESS: stage.pointerPress(s.at); break;
    case RELEASE: stage.pointerRelease(s.at); break;
    case SET_NORMAL: cursor.setState(Cursor::STATE_NORMAL); break;
    }
    EXPECT_EQ(button->isMouseOver(), s.over) << "step " << n;
    EXPECT_EQ(cursor.getState(), s.state) << "step " << n;
    ++n;
  }

  auto given = std::make_shared<qf::Bitmap>(std::make_shared<qf::BitmapData>(12, 9));
  ImageButton withPicture(resources, cursor, ResID::PNG_BLOCK2, 0, given);
  EXPECT_EQ(withPicture.width(), 12);
  EXPECT_EQ(withPicture.getId(), 0);
}

// A subclass (the magnets do this) extends entry and leave and keeps what
// the image button does on them.
TEST_F(ButtonStage, ASubclassExtendsPointerEntryAndLeave) {
  struct Magnet : ImageButton {
    using ImageButton::ImageButton;
    int entries = 0, leaves = 0;
    void pointerEntered(const qf::MouseEvent& e) override {
      ImageButton::pointerEntered(e);
      ++entries;
    }
    void pointerLeft(const qf::MouseEvent& e) override {
      ImageButton::pointerLeft(e);
      ++leaves;
    }
  };
  auto magnet = std::make_shared<Magnet>(resources, cursor, ResID::PNG_GIRAIZQ);
  stage.addChild(magnet);
  stage.pointerMove({60, 50});
  EXPECT_EQ(magnet->entries, 1);
  EXPECT_TRUE(magnet->isMouseOver());
  EXPECT_EQ(cursor.getState(), Cursor::STATE_HAND);
  stage.pointerMove({600, 500});
  EXPECT_EQ(magnet->leaves, 1);
  EXPECT_FALSE(magnet->isMouseOver());
  EXPECT_EQ(cursor.getState(), Cursor::STATE_NORMAL);
}

TEST_F(ButtonStage, AMenuButtonFramesItsCentredCaptionAndTakesTheClicksOnIt) {
  Fonts fonts(resources);
  CurrentLanguage current;
  Texts texts(current);
  LabelKit kit{fonts, texts, test::gameValues()};
  const int line = fonts.get(FONT_MAIN).getHeight();

  auto back = std::make_shared<MenuButton>(
      kit, resources, cursor,
      MenuButtonOptions{.id = 3, .textId = MenuText::BACK, .language = ES, .action = 9, .width = 150});
  EXPECT_EQ(back->getId(), 3);
  EXPECT_EQ(back->getAction(), 9);
  EXPECT_EQ(back->label()->lineTexts()[0], "Volver");
  EXPECT_EQ(back->width(), 166);
  EXPECT_EQ(back->height(), line + 16);
  EXPECT_EQ(back->border()->frameWidth(), 166);
  EXPECT_EQ(back->border()->frameHeight(), line + 16);
  EXPECT_EQ(back->label()->x, 8);
  EXPECT_EQ(back->label()->y, 8);
  EXPECT_TRUE(back->buttonMode);

  // A caption wider than the width widens the button; a given text replaces the text id's.
  MenuButton wide(kit, resources, cursor, {.textId = MenuText::BACK, .width = 10, .text = "Unbreakable"});
  EXPECT_EQ(wide.label()->lineTexts(), std::vector<std::string>{"Unbreakable"});
  EXPECT_EQ(wide.width(), fonts.get(FONT_MAIN).getWidth("Unbreakable") + 16);

  back->x = 200;
  back->y = 300;
  stage.addChild(back);
  int clicks = 0;
  back->on(qf::MouseEvent::CLICK, [&](qf::Event&) { ++clicks; });
  const qf::Point caption{260, 300 + 8 + line / 2.0};
  stage.pointerMove(caption);
  EXPECT_EQ(cursor.getState(), Cursor::STATE_HAND);
  stage.pointerPress(caption);
  stage.pointerRelease(caption);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cursor.getState(), Cursor::STATE_HAND);
  stage.pointerMove({10, 10});
  EXPECT_EQ(cursor.getState(), Cursor::STATE_NORMAL);
}

} // namespace
} // namespace fallingblocks
