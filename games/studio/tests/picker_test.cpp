// The language picker and the logo: the list of boxes, choosing by a tap,
// and both following the language while on the display.
#include "studio_fixture.hpp"

#include "studio/my_text.hpp"
#include "studio/picker.hpp"

#include "qf/graphics.hpp"
#include "qf/symbol_library.hpp"
#include "qf/text.hpp"

namespace {

using studio::ChooseMc;
using studio::LogoMc;
using studio::MyGame;

// Puts a picker and a logo, made from plain artwork built in code, on the fixture's stage and
// drives them with pointer moves, presses and language calls. SetUp hands ChooseMc a library
// holding one registered box symbol, which must happen before a picker is made, as the list's
// boxes come from it. The language is kept in MyGame's statics: the first getTxt or a setLanguage
// settles it, and the picker, logo and text on the stage then follow. The checks read the result
// back from text fields, clip frames and the local store.
constexpr double BOX_W = 100, BOX_H = 30;

std::shared_ptr<qf::Timeline> timeline(int n) {
  auto t = std::make_shared<qf::Timeline>();
  t->totalFrames = n;
  return t;
}

// The frame range stays at Placement's own defaults. The callback builds a new child at each call,
// so two pickers made from such parts share none.
qf::Placement part(int depth, const std::string& name, std::function<qf::DisplayObject::Ptr()> make) {
  qf::Placement p;
  p.depth = depth;
  p.name = name;
  p.create = std::move(make);
  return p;
}

std::shared_ptr<qf::Sprite> rect(double w, double h) {
  auto s = std::make_shared<qf::Sprite>();
  s->graphics().beginFill(0x336699);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  return s;
}

class StudioPicker : public StudioTest {
protected:
  void SetUp() override {
    StudioTest::SetUp();
    library = qf::SymbolLibrary::empty();
    library->registerClass(ChooseMc::BOX_SYMBOL, [](const qf::Symbol&) -> qf::DisplayObject::Ptr {
      auto box = std::make_shared<qf::MovieClip>();
      // The flag needs 24 frames because the highest one a language selects is 24, for TUR.
      auto flag = std::make_shared<qf::MovieClip>(timeline(24));
      flag->name = "m";
      box->addChild(flag);
      auto txt = std::make_shared<qf::TextField>();
      txt->name = "txt";
      txt->setWidth(60);
      txt->setHeight(20);
      box->addChild(txt);
      // The button fills the whole box and the text's 60 by 20 lies inside it, so the box measures
      // exactly 100 by 30 and a tap at its middle meets the button.
      auto bt = rect(BOX_W, BOX_H);
      bt->name = "bt";
      box->addChild(bt);
      return box;
    });
    ChooseMc::library = library;
  }

  // The default y of 500 leaves room for a list that opens upward: eight rows make it 233 high, so
  // its top is at 267 on the 600-high stage.
  std::shared_ptr<ChooseMc> makePicker(double x = 20, double y = 500) {
    auto artwork = timeline(1);
    artwork->placements.push_back(part(1, "bg", [] { return rect(BOX_W, BOX_H); }));
    artwork->placements.push_back(part(2, "mc_", [] { return std::make_shared<qf::MovieClip>(timeline(24)); }));
    artwork->placements.push_back(part(3, "txt", [] { return std::make_shared<qf::TextField>(); }));
    auto picker = std::make_shared<ChooseMc>(artwork);
    picker->x = x;
    picker->y = y;
    stage.addChild(picker);
    return picker;
  }
  std::shared_ptr<LogoMc> makeLogo() {
    auto logo = std::make_shared<LogoMc>(timeline(3));
    stage.addChild(logo);
    return logo;
  }
  static std::string label(const qf::DisplayObjectContainer& box) { return box.child<qf::TextField>("txt")->text(); }
  static std::string shown(const ChooseMc& picker) { return picker.child<qf::TextField>("txt")->text(); }
  static int flagFrame(const qf::DisplayObjectContainer& holder, const char* name) {
    return holder.child<qf::MovieClip>(name)->currentFrame();
  }
  // The middle of the i-th box of the list, in stage coordinates.
  qf::Point boxCentre(const ChooseMc& picker, std::size_t i) {
    auto box = picker.boxes().at(i);
    // The conversion takes in the offsets of both list and picker: for box 1 the y is 500 - 233 +
    // 15 = 282.
    return box->localToGlobal({BOX_W / 2, BOX_H / 2});
  }

  std::shared_ptr<qf::SymbolLibrary> library;
};

TEST_F(StudioPicker, ListsEveryLanguageInPickerOrderTwoToARowOpeningUpward) {
  auto picker = makePicker();
  const char* labels[] = {"US", "NL", "CN", "EN", "ES", "PT", "BR", "FR", "IT", "DE", "RU", "MX", "ARG", "IN", "POL", "TUR"};
  const int flags[] = {18, 2, 3, 17, 5, 13, 1, 6, 8, 4, 14, 21, 22, 7, 23, 24};
  ASSERT_EQ(picker->boxes().size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    auto box = picker->boxes()[i];
    EXPECT_EQ(label(*box), labels[i]) << i;
    EXPECT_EQ(flagFrame(*box, "m"), flags[i]) << i;
    // Neighbours share their border line.
    EXPECT_EQ(box->x, double(i % 2) * (BOX_W - 1)) << i;
    // The integer division gives the row and the remainder the column. Box 3 is at 99, 29 and box
    // 15 at 99, 203, so the list ends at 203 + 30 = 233.
    EXPECT_EQ(box->y, double(i / 2) * (BOX_H - 1)) << i;
  }
  EXPECT_FALSE(picker->list()->visible);
  // Child 0 is drawn beneath the picker's other children.
  EXPECT_EQ(picker->getChildIndex(picker->list().get()), 0);
  EXPECT_EQ(picker->list()->y, -picker->list()->height());
}

TEST_F(StudioPicker, ShowsUsUntilTheFirstLookupAnnouncesTheChosenLanguage) {
  // This replaces the "en" of the fixture's SetUp and has to come before the first lookup, which
  // is what turns the system language into the current one.
  qf::setSystemLanguage("ru_russian");
  auto picker = makePicker();
  EXPECT_EQ(shown(*picker), "US");
  EXPECT_EQ(flagFrame(*picker, "mc_"), 18);
  MyGame::getTxt("d_Play");
  EXPECT_EQ(shown(*picker), "RU");
  EXPECT_EQ(flagFrame(*picker, "mc_"), 14);
}

TEST_F(StudioPicker, TappingABoxChoosesItsLanguageEverywhereAndClosesTheList) {
  auto picker = makePicker();
  auto logo = makeLogo();
  auto text = std::make_shared<studio::MyText>(200, 40);
  text->setText("d_Play");
  stage.addChild(text);
  // The frame has to run before the starting state is read: en_us text and logo frame 2.
  frames(1);
  ASSERT_EQ(text->field()->text(), "Play");
  ASSERT_EQ(logo->currentFrame(), 2);

  stage.pointerMove({30, 510});
  EXPECT_TRUE(picker->list()->visible);
  qf::Point nl = boxCentre(*picker, 1);
  // The box lies outside the picker's own face, so this checks that the list stays open while the
  // pointer is over it.
  stage.pointerMove(nl);
  EXPECT_TRUE(picker->list()->visible);
  stage.pointerPress(nl);
  stage.pointerRelease(nl);
  EXPECT_FALSE(picker->list()->visible);
  EXPECT_EQ(MyGame::currentLanguage, "nl");
  EXPECT_EQ(shown(*picker), "NL");
  EXPECT_EQ(flagFrame(*picker, "mc_"), 2);
  EXPECT_EQ(text->field()->text(), "Spelen");
  EXPECT_EQ(logo->currentFrame(), 3);
  // The choice is also written to the local store, under a name that is not a build's title.
  EXPECT_EQ(qf::LocalStore::get("pelbrook_", "/")->value("pelbrook"), qf::Value("nl"));

  stage.pointerMove({900, 100});
  EXPECT_FALSE(picker->list()->visible);
}

TEST_F(StudioPicker, ATapThatHitsNoBoxButtonChangesNothing) {
  auto picker = makePicker();
  MyGame::getTxt("d_Play");
  stage.pointerMove({30, 510});
  stage.pointerPress({30, 510}); // the picker's own face
  stage.pointerRelease({30, 510});
  EXPECT_EQ(MyGame::currentLanguage, "en_us");
  // The lookup settled on en_us without storing it, so a value here could only have come from the
  // tap.
  EXPECT_FALSE(qf::LocalStore::get("pelbrook_", "/")->has("pelbrook"));
}

TEST_F(StudioPicker, OffTheDisplayNeitherPickerNorLogoListens) {
  auto picker = makePicker();
  auto logo = makeLogo();
  MyGame::getTxt("d_Play");
  // The test's own pointers keep both objects alive off the stage, so their state can still be
  // read after the language changes.
  stage.removeChild(picker.get());
  stage.removeChild(logo.get());
  MyGame::setLanguage("nl");
  EXPECT_EQ(shown(*picker), "US");
  EXPECT_EQ(logo->currentFrame(), 2);
  // A logo that comes onto the display shows the language at once.
  MyGame::setLanguage("ru_russian");
  stage.addChild(logo);
  EXPECT_EQ(logo->currentFrame(), 1);
}

} // namespace
