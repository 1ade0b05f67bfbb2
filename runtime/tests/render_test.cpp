// Pixel-level checks of vector drawing, pictures, filters and the tree renderer.
#include "qf/bitmap.hpp"
#include "qf/filters.hpp"
#include "qf/graphics.hpp"
#include "qf/nine_slice.hpp"
#include "qf/internal/render.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/stage.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace qf;

namespace {

// Draws small scenes into in-memory pictures and checks single pixels, hit tests, bounds and
// hashes against values worked out by hand. Most cases build shapes, hang them under a root
// sprite, render through BitmapData::draw and read colours back as unpremultiplied ARGB words,
// which these four helpers split into channels. Sampled points sit well inside or outside an edge,
// or at a place where the coverage is known. Blended or filtered channels are compared with a
// small tolerance or a bound. The raster cache test also reads running counters, so it relies on
// differences taken around its own draws.
int alphaOf(std::uint32_t argb) { return int(argb >> 24); }
int redOf(std::uint32_t argb) { return int((argb >> 16) & 255); }
int greenOf(std::uint32_t argb) { return int((argb >> 8) & 255); }
int blueOf(std::uint32_t argb) { return int(argb & 255); }

// Draws `root`'s children (the root itself stands in for the stage) into a
// fresh transparent picture.
std::shared_ptr<BitmapData> picture(const DisplayObject& root, int w = 64, int h = 64) {
  // Each call starts from a new cleared picture, so a pixel that reads 0 was not touched by the
  // drawing.
  auto bd = std::make_shared<BitmapData>(w, h, true, 0);
  bd->draw(root);
  return bd;
}

// The alpha here belongs to the fill, not to the object. With whole-number coordinates the edges
// fall between pixels, so the pixels inside are fully covered and can be compared exactly.
std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
  auto s = make<Shape>();
  s->graphics().beginFill(rgb, alpha);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

// A root holding one child.
std::shared_ptr<Sprite> scene(DisplayObject::Ptr child) {
  // The wrapper is needed because draw() takes the root as the stage: position, scale, mask or
  // filters set on the child count only when it is drawn as somebody's child.
  auto root = make<Sprite>();
  root->addChild(std::move(child));
  return root;
}

} // namespace

TEST(BitmapData, PixelsReadBackUnpremultiplied) {
  BitmapData bd(4, 4, true, 0);
  bd.setPixel32(1, 1, 0x80FF8040);
  // Each channel is stored times alpha / 255 and divided again on reading. With alpha 0x80, 0xFF
  // becomes 0x80, 0x80 becomes 0x40 and 0x40 becomes 0x20; 0x20 * 255 / 128 is 63.75, which rounds
  // back to 0x40.
  EXPECT_EQ(bd.getPixel32(1, 1), 0x80FF8040u);
  // Stored premultiplied underneath.
  auto* words = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surfaceOf(bd)));
  // Cairo gives the stride in bytes and may pad rows, so the word index of pixel (1, 1) is one
  // stride in words plus one, not width plus one.
  int stride = cairo_image_surface_get_stride(surfaceOf(bd)) / 4;
  EXPECT_EQ(words[stride + 1], 0x80804020u);
  // A premultiplied word written directly comes back divided by its alpha.
  words[2] = 0x40200000;
  // Cairo must be told about pixels written behind its back before the surface is used again.
  cairo_surface_mark_dirty(surfaceOf(bd));
  // 0x20 * 255 / 0x40 is 127.5, read back as 0x80.
  EXPECT_EQ(bd.getPixel32(2, 0), 0x40800000u);
  // Reads left of the picture and just past its last column give 0 instead of touching memory
  // outside.
  EXPECT_EQ(bd.getPixel32(-1, 0), 0u);
  EXPECT_EQ(bd.getPixel32(4, 0), 0u);

  // An opaque picture ignores the alpha byte it is given, both in the constructor and in
  // setPixel32, and reads back with alpha 255.
  BitmapData opaque(2, 2, false, 0x00123456);
  EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u);
  opaque.setPixel32(1, 1, 0x00ABCDEF);
  EXPECT_EQ(opaque.getPixel32(1, 1), 0xFFABCDEFu);
}

TEST(BitmapData, FillRectAndCopyPixelsReplaceIncludingAlpha) {
  BitmapData bd(8, 8, true, 0xFFFF0000);
  // Filling with 0 erases: the colour replaces what was there and is not blended over it. The
  // rectangle ends before column and row 4.
  bd.fillRect({2, 2, 2, 2}, 0x00000000);
  EXPECT_EQ(bd.getPixel32(2, 2), 0u);
  EXPECT_EQ(bd.getPixel32(4, 4), 0xFFFF0000u);
  bd.fillRect({-4, -4, 5, 5}, 0x8000FF00);  // clipped to the picture
  EXPECT_EQ(bd.getPixel32(0, 0), 0x8000FF00u);
  // The rectangle runs from -4 to 1, so only pixel (0, 0) is left after clipping.
  EXPECT_EQ(bd.getPixel32(1, 1), 0xFFFF0000u);

  BitmapData src(4, 4, true, 0x800000FF);
  BitmapData dest(8, 8, true, 0xFFFF0000);
  // Without the merge flag the half-transparent blue replaces the opaque red, alpha included, in
  // the last two rows and columns.
  dest.copyPixels(src, {0, 0, 2, 2}, {6, 6});
  EXPECT_EQ(dest.getPixel32(6, 6), 0x800000FFu);
  EXPECT_EQ(dest.getPixel32(7, 7), 0x800000FFu);
  EXPECT_EQ(dest.getPixel32(5, 5), 0xFFFF0000u);
  // With the merge flag the source is blended over the target: alpha stays 255, blue gives 128 and
  // the red beneath keeps 255 * 127 / 255 = 127.
  dest.copyPixels(src, {0, 0, 1, 1}, {0, 0}, true);
  std::uint32_t merged = dest.getPixel32(0, 0);
  EXPECT_EQ(alphaOf(merged), 255);
  EXPECT_NEAR(redOf(merged), 127, 2);
  EXPECT_NEAR(blueOf(merged), 128, 2);

  // A source rectangle partly outside the source keeps its offset.
  BitmapData target(8, 8, true, 0);
  target.copyPixels(src, {-2, -2, 4, 4}, {0, 0});
  // The source starts at -2, so its pixel (0, 0) lands on (2, 2), and the two rows and columns
  // before it have nothing to copy.
  EXPECT_EQ(target.getPixel32(1, 1), 0u);
  EXPECT_EQ(target.getPixel32(2, 2), 0x800000FFu);

  // Overlapping copy within one picture.
  BitmapData strip(4, 1, true, 0);
  for (int x = 0; x < 4; ++x) strip.setPixel32(x, 0, 0xFF000000u | std::uint32_t(x + 1));
  // The strip 1, 2, 3, 4 moves right by one and must become 1, 1, 2, 3. A plain left-to-right copy
  // would read pixels it had just overwritten and spread the 1 over the whole strip.
  strip.copyPixels(strip, {0, 0, 3, 1}, {1, 0});
  EXPECT_EQ(strip.getPixel32(1, 0), 0xFF000001u);
  EXPECT_EQ(strip.getPixel32(3, 0), 0xFF000003u);
}

TEST(BitmapData, CloneHashPngAndDispose) {
  BitmapData bd(5, 3, true, 0x80336699);
  auto copy = bd.clone();
  EXPECT_EQ(copy->hash(), bd.hash());
  // One step of blue in the last pixel must change the hash. It survives premultiplication: 0x99
  // is stored as 77 and 0x98 as 76.
  copy->setPixel32(4, 2, 0x80336698);
  EXPECT_NE(copy->hash(), bd.hash());
  // Both pictures hold fifteen equal pixels, so only the dimensions can tell their hashes apart.
  EXPECT_NE(BitmapData(3, 5, true, 0x80336699).hash(), bd.hash());

  auto decoded = BitmapData::fromPng(bd.toPng());
  // Decoding reports failure with a null pointer, so stop here before it is dereferenced.
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 5);
  EXPECT_EQ(decoded->hash(), bd.hash());
  EXPECT_EQ(decoded->getPixel32(2, 1), bd.getPixel32(2, 1));
  // Bytes that are no PNG give null.
  EXPECT_EQ(BitmapData::fromPng(Bytes{1, 2, 3}), nullptr);

  // A disposed picture stays a usable object of size zero: reads give 0, fills do nothing and
  // encoding gives no bytes.
  bd.dispose();
  EXPECT_EQ(bd.width(), 0);
  EXPECT_EQ(bd.getPixel32(0, 0), 0u);
  bd.fillRect({0, 0, 5, 5}, 0xFFFFFFFF);  // harmless once disposed
  EXPECT_TRUE(bd.toPng().empty());

  // Cairo image surfaces are at most 32767 pixels wide. A size that cannot be made leaves an empty
  // picture with a null surface, so callers have to check the width.
  BitmapData huge(100000, 10);
  EXPECT_EQ(huge.width(), 0);
  EXPECT_EQ(surfaceOf(huge), nullptr);
}

TEST(Graphics, ShapesCoverTheExpectedPixels) {
  auto s = make<Shape>();
  s->graphics().beginFill(0x0000FF);
  s->graphics().drawRoundRect(0, 0, 60, 60, 20);  // corner radius 10
  s->graphics().drawCircle(100, 30, 10);
  auto bd = picture(*scene(s), 128, 64);
  // The corner arc has its centre at (10, 10). The middle of pixel (1, 1) is 12.0 away, outside
  // the radius of 10, while the middle of (4, 4) is 7.8 away and inside.
  EXPECT_EQ(alphaOf(bd->getPixel32(1, 1)), 0);
  EXPECT_EQ(alphaOf(bd->getPixel32(4, 4)), 255);
  EXPECT_EQ(alphaOf(bd->getPixel32(30, 0)), 255);
  EXPECT_EQ(alphaOf(bd->getPixel32(100, 30)), 255);
  // The circle's top is at y = 20, so row 21 is covered and row 19 is not.
  EXPECT_EQ(alphaOf(bd->getPixel32(100, 21)), 255);
  EXPECT_EQ(alphaOf(bd->getPixel32(100, 19)), 0);
  // Only the lower left corner of this pixel, 9.9 from the centre, lies within the radius of 10;
  // its middle is 10.6 away. Antialiasing must give it partial coverage.
  int edge = alphaOf(bd->getPixel32(107, 22));
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
}

TEST(Graphics, EvenOddLeavesAHoleThatIsNotHit) {
  auto s = make<Shape>();
  Graphics& g = s->graphics();
  // Both rectangles belong to one fill, so a point inside the inner one is enclosed twice and
  // counts as outside. Ending the fill between them would paint the inner square instead.
  g.beginFill(0xFF0000);
  g.drawRect(0, 0, 40, 40);
  g.drawRect(10, 10, 20, 20);
  g.endFill();
  auto bd = picture(*scene(s));
  EXPECT_EQ(bd->getPixel32(5, 5), 0xFFFF0000u);
  EXPECT_EQ(bd->getPixel32(20, 20), 0u);
  // Hit testing follows the same rule as drawing: the hole is missed although it lies within the
  // bounds.
  EXPECT_TRUE(g.hitTest({5, 5}));
  EXPECT_FALSE(g.hitTest({20, 20}));
  EXPECT_FALSE(g.hitTest({45, 5}));
}

TEST(Graphics, StrokesAreHitAndWidenTheBounds) {
  Graphics g;
  g.lineStyle(4, 0);
  g.moveTo(0, 50);
  g.lineTo(100, 50);
  // A width of 4 reaches 2 to each side of y = 50, so 51.5 is on the line and 53 is off it.
  EXPECT_TRUE(g.hitTest({50, 51.5}));
  EXPECT_FALSE(g.hitTest({50, 53}));
  // The bounds grow by half the width on all four sides, the line's ends included: x from -2 to
  // 102, y from 48 to 52.
  EXPECT_EQ(g.bounds(), (Rect{-2, 48, 104, 4}));

  Graphics box;
  box.lineStyle(4, 0);
  box.beginFill(0xFFFFFF);
  box.drawRect(10, 10, 20, 20);
  // The outline is centred on the rectangle's edge, so 10 moves out to 8 and 20 grows to 24.
  EXPECT_EQ(box.bounds(), (Rect{8, 8, 24, 24}));
  box.clear();
  EXPECT_TRUE(box.empty());
  EXPECT_EQ(box.bounds(), Rect{});

  // Curves are bounded by the curve, not by their control points.
  Graphics curve;
  curve.beginFill(0);
  curve.moveTo(0, 0);
  curve.curveTo(50, 100, 100, 0);
  // The curve is highest halfway, at 2 * 0.5 * 0.5 * 100 = 50, half the height of its control
  // point.
  EXPECT_NEAR(curve.bounds().height, 50, 1e-9);
}

TEST(Graphics, LinesFollowTheirStyle) {
  auto s = make<Shape>();
  Graphics& g = s->graphics();
  g.lineStyle(0, 0xFF0000);  // hairline
  // Doubled by the scale, 10.25 becomes 20.5, the middle of row 20. A one-pixel line there fills
  // exactly that row instead of being shared between two.
  g.moveTo(0, 10.25);
  g.lineTo(64, 10.25);
  // Unlike the hairline, this width scales: the line is 12 pixels thick around y = 60.
  g.lineStyle(6, 0x00FF00, 1, CapsStyle::None);
  g.moveTo(10, 30);
  g.lineTo(50, 30);
  // Calling lineStyle without arguments turns the line off for what follows.
  g.lineStyle();
  g.moveTo(0, 50);
  g.lineTo(64, 50);  // no line style: nothing drawn
  auto root = scene(s);
  s->scaleY = 2;  // hairlines keep one pixel at any scale
  // The picture is twice as tall as the others because the last line lands at y = 100.
  auto bd = picture(*root, 64, 128);
  EXPECT_EQ(bd->getPixel32(30, 20), 0xFFFF0000u);
  EXPECT_EQ(alphaOf(bd->getPixel32(30, 19)), 0);
  EXPECT_EQ(alphaOf(bd->getPixel32(30, 21)), 0);
  EXPECT_EQ(bd->getPixel32(30, 60), 0xFF00FF00u);
  // A round or square cap would reach 3 further left, to x = 7, and cover this pixel.
  EXPECT_EQ(alphaOf(bd->getPixel32(8, 60)), 0);  // butt caps stop at the end
  EXPECT_EQ(alphaOf(bd->getPixel32(30, 100)), 0);
}

TEST(Graphics, GradientsReachTheirEndColours) {
  // One gradient and the column to sample in row 49. The expected colour is one end of the red to
  // blue ramp.
  struct Case {
    const char* name;
    GradientType type;
    SpreadMethod spread;
    double boxWidth;
    int x;
    std::uint32_t expected;
  };
  // Positions are taken at pixel middles. Reflect with a box of 50 puts x = 99.5 at 1.99, mirrored
  // back to 0.01, which is red; Repeat puts 50.5 at 1.01, wrapped to 0.01, red again. The radial
  // box has its centre at (50, 50) and a radius of 50, so column 0 lies at 0.99, almost at the rim
  // colour.
  const Case cases[] = {
      {"linear start", GradientType::Linear, SpreadMethod::Pad, 100, 0, 0xFFFF0000},
      {"linear end", GradientType::Linear, SpreadMethod::Pad, 100, 99, 0xFF0000FF},
      {"pad beyond the box", GradientType::Linear, SpreadMethod::Pad, 50, 99, 0xFF0000FF},
      {"reflect beyond the box", GradientType::Linear, SpreadMethod::Reflect, 50, 99, 0xFFFF0000},
      {"repeat beyond the box", GradientType::Linear, SpreadMethod::Repeat, 50, 50, 0xFFFF0000},
      {"radial centre", GradientType::Radial, SpreadMethod::Pad, 100, 49, 0xFFFF0000},
      {"radial rim", GradientType::Radial, SpreadMethod::Pad, 100, 0, 0xFF0000FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops are colour, alpha and a ratio from 0 to 255. The box fixes the gradient's extent
    // independently of the rectangle, which is 100 wide in each case.
    Gradient grad{c.type, {{0xFF0000, 1, 0}, {0x0000FF, 1, 255}}, Graphics::gradientBox(c.boxWidth, 100)};
    grad.spread = c.spread;
    auto s = make<Shape>();
    s->graphics().beginGradientFill(grad);
    s->graphics().drawRect(0, 0, 100, 100);
    std::uint32_t p = picture(*scene(s), 100, 100)->getPixel32(c.x, 49);
    // A pixel's middle is never exactly on an end stop; the samples are off by less than 4 steps
    // of 255, and 8 leaves room for rounding.
    EXPECT_NEAR(redOf(p), redOf(c.expected), 8);
    EXPECT_NEAR(blueOf(p), blueOf(c.expected), 8);
    EXPECT_EQ(alphaOf(p), 255);
  }
}

TEST(Graphics, BitmapFillRepeatsThePicture) {
  auto tile = std::make_shared<BitmapData>(2, 2, true, 0xFF00FF00);
  tile->setPixel32(0, 0, 0xFFFF0000);
  auto s = make<Shape>();
  s->graphics().beginBitmapFill(tile);
  s->graphics().drawRect(0, 0, 8, 8);
  auto bd = picture(*scene(s), 8, 8);
  // Tiles start at the shape's origin, so red shows where both coordinates are even: (4, 6) is red
  // and (5, 6) is not.
  EXPECT_EQ(bd->getPixel32(4, 6), 0xFFFF0000u);
  EXPECT_EQ(bd->getPixel32(5, 6), 0xFF00FF00u);
}

TEST(Render, AlphaIsClampedAndContainersCompositeOnce) {
  // Alpha outside 0 to 1 is limited while drawing: 4 draws as fully opaque and -1 draws nothing.
  // The property keeps the value it was given.
  auto root = make<Sprite>();
  auto strong = rectShape(0, 0, 10, 10, 0xFF0000);
  strong->alpha = 4;
  auto negative = rectShape(20, 0, 10, 10, 0xFF0000);
  negative->alpha = -1;
  auto group = make<Sprite>();
  group->alpha = 0.5;
  // The two rectangles overlap from x = 10 to 20. The group must be flattened first and faded
  // once; fading each child by itself would give about 192 in the overlap instead of 128.
  group->addChild(rectShape(0, 20, 20, 10, 0x0000FF));
  group->addChild(rectShape(10, 20, 20, 10, 0x0000FF));
  root->addChild(strong);
  root->addChild(negative);
  root->addChild(group);
  auto bd = picture(*root);
  EXPECT_EQ(bd->getPixel32(5, 5), 0xFFFF0000u);
  EXPECT_EQ(bd->getPixel32(25, 5), 0u);
  EXPECT_EQ(strong->alpha, 4);
  int single = alphaOf(bd->getPixel32(5, 25)), overlap = alphaOf(bd->getPixel32(15, 25));
  EXPECT_NEAR(single, 128, 1);
  EXPECT_EQ(overlap, single);

  auto hidden = rectShape(0, 40, 10, 10, 0xFF0000);
  hidden->visible = false;
  // The hidden child joins the same root, which is drawn again from the start.
  root->addChild(hidden);
  EXPECT_EQ(picture(*root)->getPixel32(5, 45), 0u);
}

TEST(Render, MasksAndScrollRectsClip) {
  auto root = make<Sprite>();
  auto content = make<Sprite>();
  content->addChild(rectShape(0, 0, 40, 40, 0xFF0000));
  auto mask = make<Shape>();
  mask->graphics().beginFill(0x00FF00);
  mask->graphics().drawCircle(0, 0, 10);
  // The mask is placed in the root's coordinates, so the visible disc is centred on (20, 20).
  mask->x = 20, mask->y = 20;
  content->setMask(mask);
  root->addChild(content);
  // The mask is also an ordinary child of the root, yet it must only clip and not appear itself.
  root->addChild(mask);
  auto bd = picture(*root);
  EXPECT_EQ(bd->getPixel32(20, 20), 0xFFFF0000u);
  EXPECT_EQ(bd->getPixel32(2, 2), 0u);  // outside the mask
  EXPECT_EQ(bd->getPixel32(50, 50), 0u);
  // Row 20 runs through the mask's centre, so any green from its own fill would show up here.
  for (int x = 0; x < 64; ++x) EXPECT_EQ(greenOf(bd->getPixel32(x, 20)), 0) << "the mask is drawn at " << x;

  auto scrolled = make<Sprite>();
  scrolled->addChild(rectShape(10, 10, 5, 5, 0x0000FF));
  scrolled->addChild(rectShape(40, 40, 5, 5, 0x0000FF));
  // The scroll rectangle both clips to 20 by 20 and moves its top left corner to the object's
  // origin. The second square would show at (60, 30) if it were only moved and not clipped.
  scrolled->scrollRect = Rect{10, 10, 20, 20};
  scrolled->x = 30;
  auto view = picture(*scene(scrolled));
  EXPECT_EQ(view->getPixel32(31, 1), 0xFF0000FFu);    // content at (10, 10) shows at the origin
  EXPECT_EQ(view->getPixel32(30 + 31, 31), 0u);        // content at (40, 40) lies outside the view
  // The first square would cover this pixel if the scroll offset were not applied.
  EXPECT_EQ(view->getPixel32(41, 11), 0u);
}

TEST(Render, ColorTransformTintsWhatIsDrawn) {
  auto s = rectShape(10, 10, 10, 10, 0xFF0000, 0.5);
  // The tint replaces the red by green but leaves alpha alone, so the half-transparent fill stays
  // at about 128.
  s->colorTransform = ColorTransform::tint(0x00FF00);
  auto bd = picture(*scene(s));
  std::uint32_t p = bd->getPixel32(15, 15);
  EXPECT_EQ(redOf(p), 0);
  EXPECT_EQ(greenOf(p), 255);
  EXPECT_NEAR(alphaOf(p), 128, 1);
  EXPECT_EQ(bd->getPixel32(5, 5), 0u);

  // An alpha offset raises what was drawn, not the empty room around it.
  s->colorTransform = {1, 1, 1, 1, 0, 0, 0, 100};
  bd = picture(*scene(s));
  // 128 + 100 = 228. The pixel left of the square must stay 0 although the offset would raise it
  // too if applied to empty pixels.
  EXPECT_NEAR(alphaOf(bd->getPixel32(15, 15)), 228, 1);
  EXPECT_EQ(bd->getPixel32(9, 15), 0u);

  // A colour transform handed to draw() applies to the whole drawing.
  BitmapData into(64, 64, true, 0);
  ColorTransform darker{0.5, 0.5, 0.5, 1};
  // The clip is in the target's pixels, after the matrix. The square moves to 5..25 and is cut at
  // 12, so x = 8 shows it while 4 and 14 stay empty.
  Rect clip{0, 0, 12, 64};
  into.draw(*scene(rectShape(0, 0, 20, 20, 0xFFFFFF)), Matrix::translation(5, 5), &darker, &clip);
  EXPECT_EQ(into.getPixel32(4, 10), 0u);
  // White times 0.5 is 127.5.
  EXPECT_NEAR(redOf(into.getPixel32(8, 10)), 128, 1);
  EXPECT_EQ(into.getPixel32(14, 10), 0u);  // clipped
}

TEST(Render, FiltersChangeTheExpectedPixels) {
  // A filter and the pixels to look at after it has been applied to the same square.
  struct Case {
    const char* name;
    std::shared_ptr<Filter> filter;
    std::function<void(const BitmapData&)> check;
  };
  // The object: an opaque square from 24 to 40, red on its left half, white on its right.
  const Case cases[] = {
      {"glow spreads outside", filter<GlowFilter>(0xFF0000, 1.0, 8.0, 8.0),
       [](const BitmapData& bd) {
         // Three pixels left of the square the glow shows, in pure red. Column 10 is 14 pixels
         // away and beyond its reach.
         EXPECT_GT(alphaOf(bd.getPixel32(21, 32)), 0);
         EXPECT_EQ(blueOf(bd.getPixel32(21, 32)), 0);
         // The object is drawn over its own glow, so its white stays untouched.
         EXPECT_EQ(bd.getPixel32(34, 32), 0xFFFFFFFFu);
         EXPECT_EQ(bd.getPixel32(10, 32), 0u);
       }},
      {"inner glow stays inside", filter<GlowFilter>(0xFF0000, 1.0, 8.0, 8.0, 2.0, 1, true),
       [](const BitmapData& bd) {
         EXPECT_EQ(bd.getPixel32(22, 32), 0u);
         // The last column of the white half: the red glow takes blue away but cannot change the
         // opaque alpha.
         std::uint32_t edge = bd.getPixel32(39, 32);
         EXPECT_EQ(alphaOf(edge), 255);
         EXPECT_LT(blueOf(edge), 200);
       }},
      {"knocked-out glow hides the object", filter<GlowFilter>(0xFF0000, 1.0, 8.0, 8.0, 2.0, 1, false, true),
       [](const BitmapData& bd) {
         // Knocking out removes the object's area from the result and leaves the glow around it.
         EXPECT_EQ(alphaOf(bd.getPixel32(32, 32)), 0);
         EXPECT_GT(alphaOf(bd.getPixel32(22, 32)), 0);
       }},
      {"drop shadow to the right", filter<DropShadowFilter>(10.0, 0.0, 0x000000, 1.0, 0.0, 0.0),
       [](const BitmapData& bd) {
         // Angle 0 points right. Moved by 10 without blur, the shadow covers x from 34 to 50, so
         // 45 is past the object and shows plain black.
         EXPECT_EQ(bd.getPixel32(45, 32), 0xFF000000u);
         EXPECT_EQ(bd.getPixel32(20, 32), 0u);
         // A shadow also moved down would start at row 34 and miss this pixel.
         EXPECT_EQ(bd.getPixel32(45, 28), 0xFF000000u);
         // Here object and shadow overlap, and the object must be on top.
         EXPECT_EQ(bd.getPixel32(34, 32), 0xFFFFFFFFu);
       }},
      {"drop shadow below", filter<DropShadowFilter>(10.0, 90.0, 0x000000, 1.0, 0.0, 0.0),
       [](const BitmapData& bd) {
         // Angle 90 points down, since y grows downwards: the shadow covers rows 34 to 50.
         EXPECT_EQ(bd.getPixel32(32, 45), 0xFF000000u);
         EXPECT_EQ(bd.getPixel32(45, 32), 0u);
       }},
      {"hidden object keeps its shadow",
       filter<DropShadowFilter>(10.0, 0.0, 0x000000, 1.0, 0.0, 0.0, 1.0, 1, false, false, true),
       [](const BitmapData& bd) {
         // Column 30 belongs to the object but lies left of the shadow, which starts at 34, so
         // nothing may show.
         EXPECT_EQ(bd.getPixel32(30, 32), 0u);
         EXPECT_EQ(bd.getPixel32(45, 32), 0xFF000000u);
       }},
      {"blur spreads and softens", filter<BlurFilter>(8.0, 8.0, 2),
       [](const BitmapData& bd) {
         EXPECT_GT(alphaOf(bd.getPixel32(21, 32)), 0);
         // The square's first column loses coverage to the empty room beside it, while the middle
         // stays nearly opaque.
         EXPECT_LT(alphaOf(bd.getPixel32(24, 32)), 255);
         EXPECT_GT(alphaOf(bd.getPixel32(32, 32)), 250);
         EXPECT_EQ(bd.getPixel32(10, 32), 0u);
       }},
      {"colour matrix turns grey", filter<ColorMatrixFilter>(ColorMatrixFilter::greyscale()),
       [](const BitmapData& bd) {
         std::uint32_t p = bd.getPixel32(26, 32);  // the red half
         // Pure red turns into a grey of about 0.3 * 255, with the three channels equal.
         EXPECT_NEAR(redOf(p), 76, 1);
         EXPECT_EQ(redOf(p), greenOf(p));
         EXPECT_EQ(greenOf(p), blueOf(p));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = rectShape(32, 24, 8, 16, 0xFFFFFF);
    // The red half is a second fill beside the first, touching it at x = 32 without overlap, so
    // the square has no hole or seam.
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(24, 24, 8, 16);
    s->filters = {c.filter};
    c.check(*picture(*scene(s)));
  }
}

TEST(Render, BitmapsSnapAndSmoothAsAsked) {
  auto data = std::make_shared<BitmapData>(2, 1, true, 0xFFFF0000);
  data->setPixel32(1, 0, 0xFF0000FF);
  auto bitmap = make<Bitmap>(data);
  // Each source pixel covers two target pixels: red on columns 0 and 1, blue on 2 and 3.
  bitmap->scaleX = 2;
  auto root = scene(bitmap);
  auto nearest = picture(*root, 4, 1);
  EXPECT_EQ(nearest->getPixel32(1, 0), 0xFFFF0000u);
  EXPECT_EQ(nearest->getPixel32(2, 0), 0xFF0000FFu);

  bitmap->smoothing = true;
  // The middle of column 1 maps to 0.75 in the source, between the pixel middles at 0.5 and 1.5,
  // so smoothing mixes in about a quarter of blue.
  std::uint32_t blended = picture(*root, 4, 1)->getPixel32(1, 0);
  EXPECT_GT(blueOf(blended), 0);
  // Low stage quality turns smoothing off.
  BitmapData lowQuality(4, 1, true, 0);
  // The last argument switches smoothing off for this draw even though the bitmap asks for it.
  lowQuality.draw(*root, {}, nullptr, nullptr, false);
  EXPECT_EQ(lowQuality.getPixel32(1, 0), 0xFFFF0000u);

  auto single = make<Bitmap>(data);
  // At scale 1 the position 1.4 snaps to 1, so the colours stay whole on columns 1 and 2.
  single->x = 1.4;
  auto snapped = picture(*scene(single), 4, 1);
  EXPECT_EQ(snapped->getPixel32(1, 0), 0xFFFF0000u);
  EXPECT_EQ(snapped->getPixel32(2, 0), 0xFF0000FFu);
  // The point is in the bitmap's own coordinates, where it is 2 wide. In the parent's coordinates
  // 2.5 would be inside, between 1.4 and 3.4.
  EXPECT_TRUE(single->hitTestContent({1.5, 0.5}));
  EXPECT_FALSE(single->hitTestContent({2.5, 0.5}));
}

TEST(NineSlice, KeepsCornersAndStretchesTheRest) {
  auto frame = std::make_shared<BitmapData>(24, 24, true, 0);
  // Each pixel encodes its place: red is x * 10 and blue is y * 10, at most 230, so a misplaced or
  // blended pixel shows in its colour.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) frame->setPixel32(x, y, 0xFF000000u | std::uint32_t(x * 10) << 16 | std::uint32_t(y * 10));
  // The 8 is the border on each side, leaving a stretchable middle of 8 by 8 in the 24 by 24
  // frame.
  auto panel = make<NineSlice>(frame, 8);
  panel->setSize(100, 60);
  auto bd = picture(*scene(panel), 100, 60);
  // The corners are copied unscaled. The far ones start at 100 - 8 = 92 and 60 - 8 = 52 in the
  // panel, and at 24 - 8 = 16 in the frame.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      ASSERT_EQ(bd->getPixel32(x, y), frame->getPixel32(x, y));
      ASSERT_EQ(bd->getPixel32(92 + x, y), frame->getPixel32(16 + x, y));
      ASSERT_EQ(bd->getPixel32(x, 52 + y), frame->getPixel32(x, 16 + y));
      ASSERT_EQ(bd->getPixel32(92 + x, 52 + y), frame->getPixel32(16 + x, 16 + y));
    }
  // The top edge stretches sideways only: its rows keep their colours.
  EXPECT_EQ(blueOf(bd->getPixel32(50, 3)), 30);
  EXPECT_EQ(alphaOf(bd->getPixel32(50, 30)), 255);
  EXPECT_EQ(panel->getBounds(panel.get()), (Rect{0, 0, 100, 60}));

  // A panel cannot be smaller than its two borders together, so 5 becomes 8 + 8 = 16.
  panel->setSize(5, 5);
  EXPECT_EQ(panel->frameWidth(), 16);
  EXPECT_EQ(panel->frameHeight(), 16);
}

// A fixed scene of gradients, rounded panels, circles, a picture and a
// shadow must keep rendering the same bytes.
TEST(Render, FixedSceneKeepsItsPicture) {
  auto root = make<Sprite>();
  auto background = make<Shape>();
  // The quarter turn makes the gradient run from top to bottom.
  Gradient sky{GradientType::Linear, {{0x1E3C72, 1, 0}, {0x2A5298, 1, 128}, {0x87CEEB, 1, 255}},
               Graphics::gradientBox(200, 150, M_PI / 2)};
  background->graphics().beginGradientFill(sky);
  background->graphics().drawRect(0, 0, 200, 150);
  root->addChild(background);

  auto panel = make<Sprite>();
  panel->graphics().lineStyle(2, 0xFFFFFF, 0.8);
  panel->graphics().beginFill(0xF4A261);
  panel->graphics().drawRoundRect(0, 0, 90, 50, 16);
  panel->x = 20, panel->y = 20;
  // The tilt puts the outline and the fill across the pixel grid, so antialiasing is part of the
  // hashed result.
  panel->rotation = -8;
  panel->filters = {filter<DropShadowFilter>(4.0, 45.0, 0x000000, 0.5, 6.0, 6.0)};
  root->addChild(panel);

  auto ball = make<Shape>();
  // The box starts at (-20, -20) because the circle is drawn around the shape's origin.
  Gradient shine{GradientType::Radial, {{0xFFFFFF, 1, 0}, {0xE63946, 1, 180}, {0x7A1020, 1, 255}},
                 Graphics::gradientBox(40, 40, 0, -20, -20)};
  shine.focalPointRatio = -0.5;
  ball->graphics().beginGradientFill(shine);
  ball->graphics().drawCircle(0, 0, 20);
  ball->x = 150, ball->y = 50;
  ball->alpha = 0.9;
  root->addChild(ball);

  auto tile = std::make_shared<BitmapData>(8, 8, true, 0xFF2A9D8F);
  // Two opposite quarters are replaced, giving a checker that is then smoothed while it grows to
  // 32 by 32.
  tile->fillRect({0, 0, 4, 4}, 0xFFE9C46A);
  tile->fillRect({4, 4, 4, 4}, 0xFFE9C46A);
  auto checker = make<Bitmap>(tile, PixelSnapping::Auto, true);
  checker->x = 120, checker->y = 90;
  checker->scaleX = checker->scaleY = 4;
  root->addChild(checker);

  auto ring = make<Shape>();
  ring->graphics().lineStyle(3, 0x264653, 1, CapsStyle::Round, JointStyle::Miter);
  ring->graphics().drawEllipse(20, 90, 70, 40);
  // The second style applies from here on, so one drawing holds both a wide stroke and a hairline.
  ring->graphics().lineStyle(0, 0xFFFFFF);
  ring->graphics().drawPolygon({{30, 140}, {55, 100}, {80, 140}});
  root->addChild(ring);

  BitmapData shot(200, 150, false, 0xFF000000);
  shot.draw(*root);
  // The hash covers the whole picture, so a change of a single pixel fails. An intended change in
  // rendering needs a new value here, after looking at the picture.
  const std::string expected = "1a4512701903cb86";
  // The picture is written only on a mismatch, and before the check whose message mentions it.
  if (shot.hash() != expected) shot.writePng("render_fixed_scene.png");
  EXPECT_EQ(shot.hash(), expected) << "picture written to render_fixed_scene.png";
}

TEST(Render, NothingOfTheTreeShowsInTheLetterboxBars) {
  constexpr std::uint32_t BAR = 0xFF102030, CONTENT = 0xFFFF0000;
  struct Pixel {
    int x, y;
    std::uint32_t argb;
  };
  // The stage is 100 by 50. ShowAll in a 200 by 200 window scales by 2 to 200 by 100 and leaves
  // bars of 50. At 250 by 250 the scale is 2.5 and the edges fall at 62.5 and 187.5; they round to
  // 63 and 188, so rows 63 to 187 are content and no row is a mix.
  struct Case {
    const char* name;
    ScaleMode mode;
    StageAlign align;
    int windowW, windowH;
    std::vector<Pixel> pixels;
  } cases[] = {
      {"bars above and below", ScaleMode::ShowAll, StageAlign::Center, 200, 200,
       {{100, 10, BAR}, {100, 49, BAR}, {100, 50, CONTENT}, {100, 149, CONTENT}, {100, 150, BAR}, {100, 199, BAR}}},
      {"bars left and right", ScaleMode::ShowAll, StageAlign::Center, 300, 100,
       {{0, 50, BAR}, {49, 50, BAR}, {50, 50, CONTENT}, {249, 50, CONTENT}, {250, 50, BAR}, {299, 99, BAR}}},
      {"one bar below the top-aligned stage", ScaleMode::ShowAll, StageAlign::TopLeft, 200, 200,
       {{0, 0, CONTENT}, {199, 99, CONTENT}, {100, 100, BAR}}},
      {"a scale that puts the edge mid-pixel keeps the bar pure", ScaleMode::ShowAll, StageAlign::Center, 250, 250,
       {{125, 62, BAR}, {125, 63, CONTENT}, {125, 187, CONTENT}, {125, 188, BAR}}},
      {"the stage is the window", ScaleMode::NoScale, StageAlign::TopLeft, 200, 200, {{0, 0, CONTENT}, {199, 199, CONTENT}}},
      {"stretched, no bars", ScaleMode::ExactFit, StageAlign::Center, 200, 200, {{0, 0, CONTENT}, {199, 199, CONTENT}}},
      {"cropped, no bars", ScaleMode::NoBorder, StageAlign::Center, 200, 200, {{0, 0, CONTENT}, {199, 199, CONTENT}}},
  };
  for (const Case& c : cases) {
    Stage stage(100, 50);
    // The stage colour and the fill take RGB only, so the alpha byte kept for comparing is masked
    // off.
    stage.color = BAR & 0xFFFFFF;
    stage.setScaleMode(c.mode);
    stage.align = c.align;
    stage.setWindowSize(c.windowW, c.windowH);
    // Drawn well past every edge of the stage, as games draw backgrounds.
    stage.addChild(rectShape(-100, -100, 400, 300, CONTENT & 0xFFFFFF));
    auto shot = stage.snapshot();
    // Pixels are listed in pairs on either side of an edge where one exists, so a shift by one
    // pixel is caught.
    for (const Pixel& p : c.pixels)
      EXPECT_EQ(shot->getPixel32(p.x, p.y), p.argb) << c.name << " at " << p.x << "," << p.y;
  }
}

namespace {

// The largest difference of any channel between two pictures of one size.
int largestDifference(const BitmapData& a, const BitmapData& b) {
  // Zero means that the pictures are identical. The size is taken from the first one, so both must
  // have the same.
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
      // The shifts 0, 8, 16 and 24 pick blue, green, red and alpha in turn.
      for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
    }
  return worst;
}

std::shared_ptr<Shape> badge() {
  // A new shape at each call, so that nothing drawn for an earlier badge belongs to it. Radius 14
  // plus half the line width gives 15, which fits the 30 by 30 box.
  auto s = make<Shape>();
  s->graphics().lineStyle(2, 0x264653);
  s->graphics().beginGradientFill({GradientType::Radial, {{0xFFFFFF, 1, 0}, {0xE63946, 1, 255}},
                                   Graphics::gradientBox(30, 30)});
  s->graphics().drawCircle(15, 15, 14);
  return s;
}

// The badge at `x`, `y` drawn by a drawing that was never drawn before.
std::shared_ptr<BitmapData> freshBadgeAt(double x, double y = 5.25) {
  auto s = badge();
  s->x = x, s->y = y;
  return picture(*scene(s));
}

} // namespace

// Vector drawings meet the pixel grid by one rule: the translation goes to
// the nearest whole device pixel, so that moving by fractions of a pixel
// only moves the picture made once, and what shows never depends on what
// was cached before.
TEST(RasterCache, MotionByFractionsMovesThePictureMadeOnceOnWholePixels) {
  // 10.3 goes to 10 and 10.6 goes to 11. The third check shows that the comparison does notice a
  // move by one pixel.
  EXPECT_EQ(largestDifference(*freshBadgeAt(10.3), *freshBadgeAt(10)), 0);
  EXPECT_EQ(largestDifference(*freshBadgeAt(10.6), *freshBadgeAt(11)), 0);
  EXPECT_GT(largestDifference(*freshBadgeAt(10.6), *freshBadgeAt(10)), 0);

  auto s = badge();
  s->x = 10, s->y = 5.25;
  auto root = scene(s);
  unsigned long made = 0, drawn = 0;
  auto draw = [&] {
    // The counters are shared by all drawings, and the fresh badges used for comparison raise them
    // too. Only what is added during this one draw is counted.
    unsigned long pictures = test_hooks::rasterPictures(), drawings = test_hooks::rasterDrawings();
    auto shot = picture(*root);
    made += test_hooks::rasterPictures() - pictures;
    drawn += test_hooks::rasterDrawings() - drawings;
    return shot;
  };
  draw();
  EXPECT_EQ(made, 1u);
  EXPECT_EQ(drawn, 1u);
  // A new fraction at every frame, across the halves where the whole pixel
  // changes: the one picture, always where a fresh drawing puts it.
  for (int step = 1; step <= 8; ++step) {
    SCOPED_TRACE(step);
    // At step 2 the position is (10.6, 5.55), which rounds to (11, 6), so the whole pixel changes
    // on both axes. The fresh badge gets the very same numbers, so a value on a half rounds alike
    // for both.
    s->x = 10 + step * 0.3, s->y = 5.25 + step * 0.15;
    EXPECT_EQ(largestDifference(*draw(), *freshBadgeAt(s->x, s->y)), 0);
  }
  EXPECT_EQ(drawn, 1u);
  // Redrawn at every frame in the same place: drawn again each time, into the same memory.
  for (int step = 0; step < 6; ++step) {
    // Changing the drawing makes its cached content stale. The radius alternates between 10 and
    // 11, so consecutive frames really differ, and both fit in the room the badge took.
    s->graphics().clear();
    s->graphics().beginFill(0x2A9D8F);
    s->graphics().drawCircle(15, 15, 10 + step % 2);
    draw();
  }
  // One first drawing and six redrawn frames make seven, while the count of pictures made stays at
  // one because the memory is reused.
  EXPECT_EQ(drawn, 7u);
  EXPECT_EQ(made, 1u);
}

// A drawing squeezed to nothing (a bar whose scale shrinks to a rounding
// residue) draws nothing, and must leave the picture able to take the
// objects drawn after it: cairo keeps an error on the target for good.
TEST(Render, ADrawingSqueezedToNothingLeavesTheRestDrawn) {
  // With a width of 400 the values run from a bar of 4 pixels at 1e-2 down to one far below any
  // pixel; the negative value also mirrors it.
  for (double squeeze : {1e-300, 1e-15, 1e-9, 1e-6, -1e-12, 1e-4, 3e-4, 1e-3, 1e-2, 1e-5, 3e-5}) {
    SCOPED_TRACE(squeeze);
    auto root = make<Sprite>();
    auto bar = make<Sprite>();
    // The gradient shrinks together with the bar, so its matrix comes close to having no inverse.
    Gradient grad{GradientType::Linear, {{0xFF0000, 1, 0}, {0x00FF00, 1, 128}, {0x0000FF, 1, 255}},
                  Graphics::gradientBox(400, 30)};
    bar->graphics().beginGradientFill(grad);
    bar->graphics().drawRoundRect(0, 0, 400, 30, 30);
    bar->graphics().endFill();
    bar->scaleX = squeeze;
    root->addChild(bar);
    // Added after the bar and therefore drawn after it. It lies below the bar's 30 rows, so its
    // colour depends only on whether the target still accepts drawing.
    root->addChild(rectShape(40, 40, 10, 10, 0x00FF00));
    auto bd = picture(*root, 64, 64);
    EXPECT_EQ(bd->getPixel32(45, 45), 0xFF00FF00u);
  }
}

// A gradient box far under a pixel still splits the fill at its place.
TEST(Graphics, AGradientSqueezedUnderAPixelKeepsItsEndColours) {
  // The box is 0.001 wide and starts at x = 32. Beyond it each end colour continues, so the
  // rectangle is red left of 32 and blue right of it.
  Gradient grad{GradientType::Linear, {{0xFF0000, 1, 0}, {0x0000FF, 1, 255}}, Graphics::gradientBox(0.001, 64, 0, 32, 0)};
  auto s = make<Shape>();
  s->graphics().beginGradientFill(grad);
  s->graphics().drawRect(0, 0, 64, 64);
  auto bd = picture(*scene(s), 64, 64);
  EXPECT_EQ(bd->getPixel32(20, 20), 0xFFFF0000u);
  EXPECT_EQ(bd->getPixel32(44, 20), 0xFF0000FFu);
}
