// Art from SVG documents in symbol libraries: where it lies and draws, what
// it takes of the pointer, how often it is drawn, and what refuses to load.
#include "qf/bitmap.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/symbol_library.hpp"

#include <gtest/gtest.h>

using namespace qf;
using Files = std::map<std::string, Bytes>;

namespace {

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A red disc with a blue square at its centre, the art centred on the origin.
const char* TILE_SVG = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-20 -20 40 40">
  <circle r="16" fill="#FF0000"/>
  <rect x="-4" y="-4" width="8" height="8" style="fill: #0000FF"/>
</svg>)svg";

// Two named parts on a yellow ground, sized by width and height alone.
const char* PARTS_SVG = R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="60" height="20">
  <defs><rect id="square" width="20" height="20"/></defs>
  <rect width="60" height="20" fill="#FFFF00"/>
  <g id="red" fill="#FF0000"><use xlink:href="#square"/></g>
  <g id="green" fill="#00FF00" transform="translate(40 0)"><circle cx="10" cy="10" r="10"/></g>
</svg>)svg";

const char* LIBRARY_XML = R"xml(<library>
  <symbol name="Tile" kind="svg" file="art/tile.svg"/>
  <symbol name="Parts" kind="svg" file="art/parts.svg"/>
  <symbol name="Green" kind="svg" file="art/parts.svg" element="green"/>
  <symbol name="Board" kind="sprite">
    <place depth="1" symbol="Tile" name="tile1" x="20" y="20"/>
    <place depth="2" symbol="Tile" name="tinted" x="60" y="20" rotation="45"
           colorTransform="0 0 0 1 0 255 0 0"/>
    <place depth="3" symbol="Green" name="green" y="40"/>
  </symbol>
</library>)xml";

Files libraryFiles() {
  return {{"library.xml", bytesOf(LIBRARY_XML)}, {"art/tile.svg", bytesOf(TILE_SVG)}, {"art/parts.svg", bytesOf(PARTS_SVG)}};
}

std::shared_ptr<SymbolLibrary> loaded(const Files& files) {
  std::string error;
  auto packed = packSymbolLibrary(files, &error);
  if (!packed) ADD_FAILURE() << error;
  auto lib = packed ? SymbolLibrary::load(*packed, &error) : nullptr;
  if (!lib) ADD_FAILURE() << error;
  return lib;
}

// `object` drawn alone at the device scale, its parent standing in for the stage.
std::shared_ptr<BitmapData> picture(const DisplayObject::Ptr& object, double scale, int w, int h) {
  auto root = make<Sprite>();
  root->addChild(object);
  auto bd = std::make_shared<BitmapData>(w, h, true, 0);
  bd->draw(*root, Matrix::scaling(scale, scale));
  return bd;
}

} // namespace

TEST(SvgSymbol, DrawsItsDocumentInUserUnitsAtTheDeviceScale) {
  auto lib = loaded(libraryFiles());
  ASSERT_TRUE(lib);
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    auto at = [scale](double x, double y) { return std::pair{int(x * scale), int(y * scale)}; };
    auto shot = picture(lib->create("Board"), scale, int(100 * scale), int(70 * scale));
    auto pixel = [&](double x, double y) {
      auto [px, py] = at(x, y);
      return shot->getPixel32(px, py);
    };
    // tile1, its origin at 20,20: the square's middle, the disc, outside the disc.
    EXPECT_EQ(pixel(20, 20), 0xFF0000FFu);
    EXPECT_EQ(pixel(30, 20), 0xFFFF0000u);
    EXPECT_EQ(pixel(2, 2), 0u);
    // Crisp at any scale: the square's edge falls on whole device pixels with
    // nothing blended on either side.
    EXPECT_EQ(pixel(20 - 4, 20), 0xFF0000FFu);
    EXPECT_EQ(shot->getPixel32(int(16 * scale) - 1, int(20 * scale)), 0xFFFF0000u);
    // Turned and tinted like any placed object.
    EXPECT_EQ(pixel(60, 20), 0xFF00FF00u);
    EXPECT_EQ(pixel(60 + 8, 20 + 8), 0xFF00FF00u);
    EXPECT_EQ(pixel(60 + 15, 20 - 15), 0u);
    // The element form: only the "green" disc (40..60 in its document) is
    // drawn, at its place in the document, without the ground under it.
    EXPECT_EQ(pixel(50, 50), 0xFF00FF00u);
    EXPECT_EQ(pixel(41, 41), 0u);
    EXPECT_EQ(pixel(10, 50), 0u);
  }
  auto parts = picture(lib->create("Parts"), 1, 60, 20);
  EXPECT_EQ(parts->getPixel32(10, 10), 0xFFFF0000u);
  EXPECT_EQ(parts->getPixel32(30, 10), 0xFFFFFF00u);
  EXPECT_EQ(parts->getPixel32(41, 1), 0xFFFFFF00u);
  EXPECT_EQ(parts->getPixel32(50, 10), 0xFF00FF00u);
}

TEST(SvgSymbol, BoundsAreTheViewBoxOrTheElementAndHitsFollowTheInk) {
  auto lib = loaded(libraryFiles());
  ASSERT_TRUE(lib);
  auto tile = lib->create("Tile"), parts = lib->create("Parts"), green = lib->create("Green");
  EXPECT_EQ(tile->getBounds(tile.get()), (Rect{-20, -20, 40, 40}));
  EXPECT_EQ(parts->getBounds(parts.get()), (Rect{0, 0, 60, 20}));
  EXPECT_EQ(green->getBounds(green.get()), (Rect{40, 0, 20, 20}));

  auto board = lib->create("Board");
  auto tile1 = std::dynamic_pointer_cast<DisplayObjectContainer>(board)->getChildByName("tile1");
  ASSERT_TRUE(tile1);
  // Inside the bounds everywhere; drawn only on the disc.
  for (auto [x, y, hit] : {std::tuple{20.0, 20.0, true}, {33.0, 20.0, true}, {21.0, 5.0, true}, {2.0, 2.0, false},
                           {37.0, 37.0, false}, {41.0, 20.0, false}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_EQ(tile1->hitTestPoint(x, y, true), hit);
    EXPECT_EQ(tile1->hitTestPoint(x, y, false), x < 40);
  }
}

TEST(SvgSymbol, MovingArtIsDrawnOnceAndAgainOnlyWhenItsScaleChanges) {
  auto lib = loaded(libraryFiles());
  ASSERT_TRUE(lib);
  auto tile = lib->create("Tile");
  auto root = make<Sprite>();
  root->addChild(tile);
  auto drawings = [&] {
    BitmapData bd(120, 80, true, 0);
    unsigned long before = test_hooks::svgDrawings();
    bd.draw(*root);
    return test_hooks::svgDrawings() - before;
  };
  tile->x = 20, tile->y = 20;
  EXPECT_EQ(drawings(), 1u);
  // Moved by whole pixels and by fractions, at every frame: the picture stays.
  unsigned long moving = 0;
  for (int step = 1; step <= 12; ++step) {
    tile->x = 20 + step * 3.3, tile->y = 20 + step * 0.7;
    moving += drawings();
  }
  EXPECT_EQ(moving, 0u);
  // At a fraction it sits on the nearest whole pixel: the square's middle
  // there, the disc's edge as at any whole position.
  tile->x = 40.4, tile->y = 30.6;
  BitmapData shot(120, 80, true, 0);
  shot.draw(*root);
  EXPECT_EQ(shot.getPixel32(40 - 4, 31), 0xFF0000FFu);
  EXPECT_EQ(shot.getPixel32(40 - 5, 31), 0xFFFF0000u);
  tile->scaleX = 1.5;
  EXPECT_EQ(drawings(), 1u);
  EXPECT_EQ(drawings(), 0u);
}

TEST(SvgSymbol, ADocumentThatCannotBeDrawnFailsTheLoadNamingTheFile) {
  struct Case {
    const char* what;
    std::string svg;
    std::string symbol;
    const char* message;
  };
  const std::string plain = R"(<symbol name="A" kind="svg" file="art/a.svg"/>)";
  std::vector<Case> cases = {
      {"not XML", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1 1\"><g>", plain, "\"art/a.svg\""},
      {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)", plain,
       "\"art/a.svg\": it needs a viewBox, or a width and a height in absolute units"},
      {"relative size", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="50%"/>)", plain,
       "it needs a viewBox"},
      {"empty viewBox", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 0 10"/>)", plain, "\"art/a.svg\""},
      {"no such element", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><g id="x"/></svg>)",
       R"(<symbol name="A" kind="svg" file="art/a.svg" element="y"/>)",
       "\"art/a.svg\" has no element with id \"y\""},
      {"missing file", "", R"(<symbol name="A" kind="svg" file="art/b.svg"/>)", "\"art/b.svg\""},
      {"unknown attribute", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)",
       R"(<symbol name="A" kind="svg" file="art/a.svg" layer="x"/>)", "unknown attribute layer"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Files files = {{"library.xml", bytesOf("<library>" + c.symbol + "</library>")}, {"art/a.svg", bytesOf(c.svg)}};
    std::string error;
    EXPECT_FALSE(packSymbolLibrary(files, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}
