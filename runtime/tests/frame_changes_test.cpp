// A frame is drawn again exactly when something that reaches its pixels changed.
#include "qf/bitmap.hpp"
#include "qf/display.hpp"
#include "qf/filters.hpp"
#include "qf/graphics.hpp"
#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

#include <gtest/gtest.h>

#include <cairo.h>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

using namespace qf;

namespace {

// One stage with every kind of object whose changes must be noticed: drawings at two depths, a
// bitmap, filtered text, an input field and a shape ready to serve as a mask. The members stay
// reachable so that a change can be made from outside and then looked for through the stage.
struct Scene {
  Stage stage{200, 100};
  std::shared_ptr<Sprite> group = make<Sprite>();
  std::shared_ptr<Shape> shape = make<Shape>();
  std::shared_ptr<Shape> deep = make<Shape>();
  std::shared_ptr<Shape> maskShape = make<Shape>();
  // Members are built in the order they are declared, so pixels has to stand before the bitmap
  // that is made from it.
  std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(8, 8, true, 0xFF00FF00);
  std::shared_ptr<Bitmap> bitmap = make<Bitmap>(pixels);
  std::shared_ptr<TextField> label = make<TextField>();
  std::shared_ptr<TextField> input = make<TextField>();
  // The label's filter list shares this object, so a setting changed here alters the label's look
  // without touching the label.
  std::shared_ptr<GlowFilter> glow = std::make_shared<GlowFilter>();

  Scene() {
    shape->graphics().beginFill(0xFF0000);
    shape->graphics().drawRect(0, 0, 20, 20);
    deep->graphics().beginFill(0x0000FF);
    deep->graphics().drawCircle(5, 5, 5);
    maskShape->graphics().beginFill(0);
    maskShape->graphics().drawRect(0, 0, 50, 50);
    // The extra sprite puts deep two levels below group, so a change to it has to be found further
    // down than a direct child.
    auto inner = make<Sprite>();
    inner->addChild(deep);
    group->addChild(shape);
    group->addChild(inner);
    // It is an ordinary child here and becomes a mask only where a test calls setMask.
    group->addChild(maskShape);
    label->setText("score");
    label->filters = {glow};
    input->type = TextFieldType::Input;
    input->setText("name");
    stage.addChild(group);
    stage.addChild(bitmap);
    stage.addChild(label);
    stage.addChild(input);
  }
};

// One named edit to a Scene. It reaches everything through the reference it is given, so the same
// edit can be made to two scenes and the results compared.
struct Change {
  const char* what;
  std::function<void(Scene&)> apply;
};

// Each entry is applied to a new Scene, so it may count on the constructor's state and not on its
// neighbours. Some change no visible pixel, such as swapping in a bitmap with equal contents or
// adding an empty shape, and are still expected to count as changes.
const Change kChanges[] = {
    {"x", [](Scene& s) { s.shape->x += 0.25; }},
    {"y", [](Scene& s) { s.group->y = 3; }},
    {"scale", [](Scene& s) { s.shape->scaleX = 2; }},
    {"rotation", [](Scene& s) { s.bitmap->rotation = 10; }},
    {"alpha", [](Scene& s) { s.shape->alpha = 0.5; }},
    {"visibility", [](Scene& s) { s.label->visible = false; }},
    {"colour transform", [](Scene& s) { s.bitmap->colorTransform.redOffset = 10; }},
    {"a grandchild moving", [](Scene& s) { s.deep->y = 1; }},
    {"shape drawing", [](Scene& s) { s.shape->graphics().drawRect(30, 0, 5, 5); }},
    {"shape cleared", [](Scene& s) { s.deep->graphics().clear(); }},
    {"bitmap pixel", [](Scene& s) { s.pixels->setPixel32(1, 1, 0xFFFFFFFF); }},
    {"bitmap filled", [](Scene& s) { s.pixels->fillRect({0, 0, 2, 2}, 0); }},
    {"another bitmap", [](Scene& s) { s.bitmap->bitmapData = std::make_shared<BitmapData>(8, 8, true, 0xFF00FF00); }},
    {"bitmap smoothing", [](Scene& s) { s.bitmap->smoothing = true; }},
    {"text", [](Scene& s) { s.label->setText("score 1"); }},
    {"text format", [](Scene& s) {
       TextFormat f;
       f.bold = true;
       s.label->setTextFormat(f);
     }},
    {"text box width", [](Scene& s) { s.label->setWidth(40); }},
    {"text background", [](Scene& s) { s.label->background = true; }},
    {"input focused", [](Scene& s) { s.stage.setFocus(s.input.get()); }},
    {"filter added", [](Scene& s) { s.shape->filters.push_back(std::make_shared<BlurFilter>()); }},
    {"filter removed", [](Scene& s) { s.label->filters.clear(); }},
    {"filter setting", [](Scene& s) { s.glow->blurX = 2; }},
    {"scroll rectangle", [](Scene& s) { s.group->scrollRect = Rect{0, 0, 10, 10}; }},
    {"mask set", [](Scene& s) { s.shape->setMask(s.maskShape); }},
    {"child added", [](Scene& s) { s.group->addChild(make<Shape>()); }},
    {"child removed", [](Scene& s) { s.group->removeChild(s.shape.get()); }},
    {"children reordered", [](Scene& s) { s.stage.swapChildren(s.bitmap.get(), s.label.get()); }},
    {"stage size", [](Scene& s) { s.stage.setWindowSize(400, 200); }},
    {"stage colour", [](Scene& s) { s.stage.color = 0x123456; }},
    {"stage quality", [](Scene& s) { s.stage.quality = StageQuality::Low; }},
};

TEST(FrameChanges, AnUnchangedFrameIsNotDrawnAndEachKindOfChangeIs) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.what);
    Scene s;
    // changed() both answers and records: each call compares the stage with what the call before
    // it saw. That is why a change is reported once and the very next call finds nothing.
    FrameChanges changes;
    EXPECT_TRUE(changes.changed(s.stage)) << "the first frame is always drawn";
    // Drawing the frame (laying out its texts) is no change of its own.
    s.stage.snapshot();
    EXPECT_FALSE(changes.changed(s.stage));
    c.apply(s);
    EXPECT_TRUE(changes.changed(s.stage));
    EXPECT_FALSE(changes.changed(s.stage)) << "a change is drawn once";
  }
}

TEST(FrameChanges, AMaskMovingElsewhereInTheTreeChangesTheMaskedObject) {
  Scene s;
  s.shape->setMask(s.maskShape);
  FrameChanges changes;
  // The answer is ignored; the call only records the state that the mask's move is compared with.
  changes.changed(s.stage);
  // The masked shape itself is not touched, so its own properties give no hint that its picture
  // differs.
  s.maskShape->x = 4;
  EXPECT_TRUE(changes.changed(s.stage));
}

TEST(FrameChanges, ABitmapFillIsDrawnEveryFrameSinceItsPictureMayChange) {
  Scene s;
  s.shape->graphics().beginBitmapFill(s.pixels);
  s.shape->graphics().drawRect(0, 0, 4, 4);
  FrameChanges changes;
  changes.changed(s.stage);
  // Nothing was altered between the two calls. The answer is still a change, because the pixels
  // used by the fill can be altered without the shape being touched.
  EXPECT_TRUE(changes.changed(s.stage));
}

TEST(FrameChanges, ALostPictureIsDrawnAgain) {
  Scene s;
  FrameChanges changes;
  changes.changed(s.stage);
  // The scene stays the same; only the record of the last frame is dropped, so the next check acts
  // like a first one.
  changes.invalidate();
  EXPECT_TRUE(changes.changed(s.stage));
}

// What a check knows of an object's old place is kept in the object: a
// second check on the same stage finds the first one's records there, and
// draws the whole window rather than miss where things were.
TEST(FrameChanges, ASecondCheckOnTheSameStageDrawsWholeWindows) {
  Scene s;
  FrameChanges first, second;
  first.changed(s.stage);
  second.changed(s.stage);
  s.deep->x += 30;
  ASSERT_TRUE(first.changed(s.stage));
  // The first check has just replaced the records, so the second cannot tell where deep used to be
  // and falls back to the full 200 by 100 window.
  EXPECT_EQ(second.changed(s.stage), (Rect{0, 0, 200, 100}));
  // Nothing has moved since this check last looked, but the other one has been there in between,
  // so it too asks for everything.
  EXPECT_EQ(first.changed(s.stage), (Rect{0, 0, 200, 100}));
}

TEST(FrameChanges, ASmallMoveDrawsAgainOnlyAroundTheOldAndNewPlace) {
  Scene s;
  FrameChanges changes;
  changes.changed(s.stage);
  s.deep->x += 3; // a 10 by 10 circle
  auto area = changes.changed(s.stage);
  ASSERT_TRUE(area);
  // The old and new places together span 10 + 3 across and 10 down; the further 8 is the room
  // allowed for a margin around them.
  EXPECT_LE(area->width, 10 + 3 + 8);
  EXPECT_LE(area->height, 10 + 8);
  // The bounds are those of the new place, so 3 less is the old left edge. The area must reach
  // back that far, or a strip of the old circle would stay on screen.
  EXPECT_LE(area->x, s.deep->getBounds(nullptr).x - 3);
}

// Drawing only the changed areas into the picture kept from the frame
// before must give the very bytes a whole drawing gives, frame after frame.
TEST(FrameChanges, DrawingOnlyTheChangedAreasGivesTheSameBytesAsDrawingEverything) {
  Scene s;
  // Shadow and glow paint outside the objects that carry them, so an area taken from the bare
  // bounds would leave traces behind.
  s.label->filters = {std::make_shared<DropShadowFilter>()};
  s.group->filters = {std::make_shared<GlowFilter>(0x00FF00, 1, 8, 8)};
  // A stroke 3 wide with square caps and a sharp corner at 30,2 also paints beyond the points of
  // its path, so the area has to allow for the line style.
  s.shape->graphics().lineStyle(3, 0x000000, 1, CapsStyle::Square, JointStyle::Miter, 10);
  s.shape->graphics().moveTo(0, 0);
  s.shape->graphics().lineTo(30, 2);
  s.shape->graphics().lineTo(0, 4);
  s.bitmap->x = 120;
  s.input->y = 60;
  // The steps add up on one scene, so their order matters: the mask is set before it moves, and
  // the shape is removed only after the steps that use it.
  const std::function<void(Scene&)> steps[] = {
      [](Scene& s) { s.deep->x += 7.3; },
      [](Scene& s) { s.shape->rotation = 33; },
      [](Scene& s) { s.group->alpha = 0.6; },
      [](Scene& s) { s.label->setText("a longer score"); },
      [](Scene& s) { s.label->x = 50.5; },
      [](Scene& s) { s.shape->setMask(s.maskShape); },
      [](Scene& s) { s.maskShape->x = 10; },
      [](Scene& s) { s.pixels->setPixel32(3, 3, 0xFF0000FF); },
      [](Scene& s) { s.bitmap->scaleX = 1.7; },
      [](Scene& s) { s.group->removeChild(s.shape.get()); },
      [](Scene& s) { s.bitmap->visible = false; },
      [](Scene& s) { s.group->scrollRect = Rect{2, 2, 40, 30}; },
      [](Scene& s) { s.stage.swapChildren(s.group.get(), s.label.get()); },
      [](Scene& s) { s.deep->graphics().drawRect(0, 0, 30, 3); },
  };
  const int w = s.stage.windowWidth(), h = s.stage.windowHeight();
  cairo_surface_t* kept = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  // This check belongs to the kept surface alone. The whole drawing goes without it, so it cannot
  // disturb what the check has recorded.
  FrameChanges changes;
  int step = 0;
  // The first check has no earlier frame and fills the kept surface completely. After that each
  // step paints only its own area, so a spot missed once can go on showing as a difference in
  // later steps.
  for (const auto& change : steps) {
    SCOPED_TRACE(step++);
    change(s);
    // Drawn as a window draws it: only what the check saw in the area.
    if (auto area = changes.changed(s.stage)) renderStage(s.stage, kept, &*area, 0, &changes);
    renderStage(s.stage, whole);
    // Cairo must finish any pending drawing before the pixel memory is read directly.
    cairo_surface_flush(kept);
    cairo_surface_flush(whole);
    // A row may be longer than its pixels, so rows are stepped by the stride. Both surfaces have
    // the same format and width and so share one value.
    int stride = cairo_image_surface_get_stride(whole);
    // An RGB24 pixel takes four bytes, one of them unused. On little-endian machines that is the
    // last one, so only the first three are compared.
    const unsigned char *a = cairo_image_surface_get_data(kept), *b = cairo_image_surface_get_data(whole);
    int differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        differing += std::memcmp(a + y * stride + x * 4, b + y * stride + x * 4, 3) != 0;
    EXPECT_EQ(differing, 0);
  }
  cairo_surface_destroy(kept);
  cairo_surface_destroy(whole);
}

// Counts the pixels whose colours differ. Size and stride are read from the first surface only, so
// both must have the same size and format.
int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  int stride = cairo_image_surface_get_stride(a);
  const unsigned char *pa = cairo_image_surface_get_data(a), *pb = cairo_image_surface_get_data(b);
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) differing += std::memcmp(pa + y * stride + x * 4, pb + y * stride + x * 4, 3) != 0;
  return differing;
}

// A filtered picture kept from an earlier frame is used only while it is
// what a scene drawn for the first time would show.
TEST(FrameChanges, AKeptFilteredPictureNeverOutlivesAChangeBelowIt) {
  const Change changes[] = {
      {"text below the filter", [](Scene& s) { s.label->setText("other"); }},
      {"child of a filtered group", [](Scene& s) { s.deep->x = 9; }},
      {"drawing of a filtered group's child", [](Scene& s) { s.shape->graphics().drawCircle(3, 3, 3); }},
      {"filter setting", [](Scene& s) { s.glow->strength = 5; }},
      {"colour transform of the filtered object", [](Scene& s) { s.label->colorTransform.blueOffset = 90; }},
      {"a fraction of a pixel", [](Scene& s) { s.group->x = 0.5; }},
      {"stage colour", [](Scene& s) { s.stage.color = 0x202020; }},
  };
  // Both scenes need the same filters before anything is drawn, or they would differ for reasons
  // other than the change under test.
  auto prepare = [](Scene& s) {
    s.group->filters = {std::make_shared<DropShadowFilter>()};
    s.glow->color = 0x00FFFF;
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // kept is drawn before and after the change, fresh only after it. With no earlier picture to
    // reuse, fresh shows what the result has to be.
    Scene kept, fresh;
    prepare(kept), prepare(fresh);
    const int w = kept.stage.windowWidth(), h = kept.stage.windowHeight();
    cairo_surface_t* a = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_t* b = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    // This drawing gives the renderer its chance to keep filtered pictures; without it the next
    // one would have nothing stale to fall back on.
    renderStage(kept.stage, a);
    c.apply(kept), c.apply(fresh);
    renderStage(kept.stage, a);
    renderStage(fresh.stage, b);
    EXPECT_EQ(differingPixels(a, b), 0);
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
  }
}

// The digest decides whether a frame is drawn at all: two states it cannot
// tell apart leave a stale picture on screen.
TEST(FrameDigest, StatesThatDifferAnywhereGiveDifferentDigestsAndEqualOnesTheSame) {
  using namespace std::string_literals;
  // Each case pairs two digests that must differ. The strings are std::string literals, so "ab\0"
  // keeps its NUL and is three long, where a C string would end at "ab". The nine-letter texts
  // share their first eight bytes and differ only in what is left over.
  struct Case {
    const char* what;
    std::uint64_t one, other;
  } cases[] = {
      {"the same values in another order", digestOf(1.0, 2.0), digestOf(2.0, 1.0)},
      {"a text and the same text with a trailing NUL", digestOf("ab"s), digestOf("ab\0"s)},
      {"texts differing after their first whole word", digestOf("abcdefgh1"s), digestOf("abcdefgh2"s)},
      {"texts differing in their first byte only", digestOf("x0123456789abcdef"s), digestOf("y0123456789abcdef"s)},
      {"no value and a value of zero", digestOf(std::optional<int>{}), digestOf(std::optional<int>{0})},
      {"a matrix moved by a hair", digestOf(Matrix{}), digestOf(Matrix::translation(0, 1e-9))},
      {"a value moved from one field to the next", digestOf(Rect{1, 0, 0, 0}), digestOf(Rect{0, 1, 0, 0})},
  };
  for (const Case& c : cases) EXPECT_NE(c.one, c.other) << c.what;
  // The two sides are built separately from equal values, so the digest has to rest on contents
  // and not on where they are stored.
  EXPECT_EQ(digestOf("same"s, 3.5, Matrix::scaling(2, 3)), digestOf("same"s, 3.5, Matrix::scaling(2, 3)));
}

TEST(FrameDigest, NearbyPositionsNeverShareADigest) {
  // The set drops repeats, so even one clash among the 40,000 pairs would leave it smaller than
  // 200 times 200.
  std::unordered_set<std::uint64_t> seen;
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 200; ++y) seen.insert(digestOf(double(x), double(y)));
  EXPECT_EQ(seen.size(), 200u * 200u);
}

} // namespace
