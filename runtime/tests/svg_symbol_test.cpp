// Art from SVG documents in symbol libraries: where it lies and draws, what
// it takes of the pointer, how often it is drawn, and what refuses to load.
#include "qf/bitmap.hpp"
#include "qf/internal/frame_presenter.hpp"
#include "qf/internal/render.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"
#include "stored_zip.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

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
  // As large as a screen's backdrop on a 4K window (3600 pixels across):
  // still kept while it moves.
  tile->scaleX = tile->scaleY = 90;
  EXPECT_EQ(drawings(), 1u);
  tile->x += 7;
  EXPECT_EQ(drawings(), 0u);
}

// Art that turns at every frame (a swaying figure) is drawn from its last
// picture turned, not by librsvg, and drawn exactly again once it holds
// still; every frame drawn where it changed matches the whole window drawn
// afresh.
TEST(SvgSymbol, TurningArtIsResampledWhileItTurnsAndExactOnceStill) {
  auto lib = loaded(libraryFiles());
  ASSERT_TRUE(lib);
  struct Window {
    Stage stage{160, 120};
    std::vector<PixelRect> mismatches;
    FramePresenter presenter{[this](const PixelRect& r) { mismatches.push_back(r); }};
    DisplayObject::Ptr tile;
    explicit Window(DisplayObject::Ptr art) : tile(std::move(art)) {
      stage.setWindowSize(320, 240);
      tile->x = 80, tile->y = 60;
      stage.addChild(tile);
      presenter.attach(nullptr, 320, 240, 0);
    }
    // How many times librsvg drew in the frame.
    unsigned long frame() {
      unsigned long before = test_hooks::svgDrawings();
      presenter.draw(stage);
      return test_hooks::svgDrawings() - before;
    }
  };
  Window w(lib->create("Tile"));
  EXPECT_EQ(w.frame(), 1u);
  unsigned long turning = 0;
  for (int step = 1; step <= 12; ++step) {
    w.tile->rotation = step * 7.5;
    turning += w.frame();
  }
  // Shown, then turned at once: a change at every frame, so its first
  // picture, turned, stands for it.
  EXPECT_EQ(turning, 0u);
  EXPECT_EQ(w.frame(), 1u) << "held still, it is drawn exactly";
  EXPECT_FALSE(w.presenter.draw(w.stage)) << "and then kept";
  EXPECT_TRUE(w.mismatches.empty());
  // As the same art drawn at that angle from nothing.
  Window fresh(lib->create("Tile"));
  fresh.tile->rotation = w.tile->rotation;
  fresh.frame();
  EXPECT_FALSE(differingArea(w.presenter.picture(), fresh.presenter.picture()));
}

// Instances of one symbol seen at the same scale and rotation share its
// picture: a field of them costs librsvg one drawing, wherever each stands
// and however it is tinted, and looks as the same field made of art that
// shares nothing; every frame drawn where it changed matches the whole
// window drawn afresh.
TEST(SvgSymbol, InstancesAtOneScaleShareOnePicture) {
  constexpr int kTiles = 24;
  struct Field {
    Stage stage{260, 130};
    std::vector<PixelRect> mismatches;
    FramePresenter presenter{[this](const PixelRect& r) { mismatches.push_back(r); }};
    std::vector<DisplayObject::Ptr> tiles;
    // The tile at `i` made from `libraryOf(i)`.
    explicit Field(const std::function<std::shared_ptr<SymbolLibrary>(int)>& libraryOf) {
      for (int i = 0; i < kTiles; ++i) {
        auto tile = libraryOf(i)->create("Tile");
        tile->x = 20 + (i % 6) * 40.3, tile->y = 20 + (i / 6) * 26.6;
        if (i % 5 == 0) tile->colorTransform = ColorTransform::tint(0x00FF00);
        stage.addChild(tile);
        tiles.push_back(tile);
      }
      presenter.attach(nullptr, 260, 130, 0);
    }
    // How many times librsvg drew in the frame.
    unsigned long frame() {
      unsigned long before = test_hooks::svgDrawings();
      presenter.draw(stage);
      return test_hooks::svgDrawings() - before;
    }
    void scaleAll(double scale) {
      for (auto& tile : tiles) tile->scaleX = tile->scaleY = scale;
    }
  };
  auto lib = loaded(libraryFiles());
  ASSERT_TRUE(lib);
  Field shared([&](int) { return lib; });
  Field alone([](int) { return loaded(libraryFiles()); });
  EXPECT_EQ(shared.frame(), 1u);
  EXPECT_EQ(alone.frame(), unsigned(kTiles));
  EXPECT_FALSE(differingArea(shared.presenter.picture(), alone.presenter.picture()));
  // The tinted ones stay tinted, the others not: the square's middle.
  auto middle = [&](int i) {
    auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(shared.presenter.picture()));
    int stride = cairo_image_surface_get_stride(shared.presenter.picture()) / 4;
    return pixels[int(std::round(shared.tiles[i]->y)) * stride + int(std::round(shared.tiles[i]->x))] & 0xFFFFFF;
  };
  EXPECT_EQ(middle(5), 0x00FF00u);
  EXPECT_EQ(middle(7), 0x0000FFu);
  // Grown together: one drawing more; back to their size, the picture kept.
  shared.scaleAll(1.5);
  EXPECT_EQ(shared.frame(), 1u);
  shared.scaleAll(1);
  EXPECT_EQ(shared.frame(), 0u);
  // Turned, one of them alone makes a picture of its own once it holds
  // still (resampled first, as it changed at every frame).
  shared.tiles[3]->rotation = 30;
  EXPECT_EQ(shared.frame() + shared.frame(), 1u);
  EXPECT_TRUE(shared.mismatches.empty());
  alone.tiles[3]->rotation = 30;
  alone.frame(), alone.frame();
  EXPECT_FALSE(differingArea(shared.presenter.picture(), alone.presenter.picture()));
}

// Loading checks documents but leaves them to librsvg until something draws,
// hits or measures what they show.
TEST(SvgSymbol, DocumentsAreReadWhenFirstNeeded) {
  unsigned long before = test_hooks::svgReads();
  auto lib = loaded(libraryFiles());
  ASSERT_TRUE(lib);
  auto tile = lib->create("Tile"), board = lib->create("Board");
  // The whole document's bounds come from its root, as librsvg would put them.
  EXPECT_EQ(tile->getBounds(tile.get()), (Rect{-20, -20, 40, 40}));
  EXPECT_EQ(test_hooks::svgReads(), before);
  // An element's bounds are measured: its document is read, once.
  auto green = lib->create("Green");
  EXPECT_EQ(green->getBounds(green.get()), (Rect{40, 0, 20, 20}));
  EXPECT_EQ(test_hooks::svgReads(), before + 1);
  lib->create("Parts")->hitTestPoint(10, 10, true);
  EXPECT_EQ(test_hooks::svgReads(), before + 1);
  picture(tile, 1, 40, 40);
  EXPECT_EQ(test_hooks::svgReads(), before + 2);
}

// The sizes a root may give, read without librsvg, and where librsvg then draws.
TEST(SvgSymbol, RootSizesAreReadAsLibrsvgReadsThem) {
  struct Case {
    const char* root;
    Rect bounds;
  };
  const double mm = 96 / 25.4;
  for (const Case& c : std::vector<Case>{
           {R"(viewBox=" 2,4 , 10 8 ")", {2, 4, 10, 8}},
           {R"(viewBox="-5e0 -5 1E1 10" width="1in" height="2in")", {-5, -5, 10, 10}},
           {R"(width="10mm" height="5mm")", {0, 0, 10 * mm, 5 * mm}},
           {R"(width="12pt" height=" 2pc ")", {0, 0, 16, 32}},
           {R"(width="30" height="20px")", {0, 0, 30, 20}},
       }) {
    SCOPED_TRACE(c.root);
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" )" + std::string(c.root) +
                      R"(><rect x="-100" y="-100" width="1000" height="1000" fill="#FF0000"/></svg>)";
    auto lib = loaded({{"library.xml", bytesOf(R"(<library><symbol name="A" kind="svg" file="a.svg"/></library>)")},
                       {"a.svg", bytesOf(svg)}});
    ASSERT_TRUE(lib);
    auto art = lib->create("A");
    Rect b = art->getBounds(art.get());
    EXPECT_NEAR(b.x, c.bounds.x, 1e-9);
    EXPECT_NEAR(b.y, c.bounds.y, 1e-9);
    EXPECT_NEAR(b.width, c.bounds.width, 1e-9);
    EXPECT_NEAR(b.height, c.bounds.height, 1e-9);
    // librsvg fills exactly those bounds: red inside them, nothing beyond.
    art->x = 60 - b.x, art->y = 60 - b.y;
    auto shot = picture(art, 1, 300, 300);
    int right = int(std::floor(60 + b.width)), bottom = int(std::floor(60 + b.height));
    EXPECT_EQ(shot->getPixel32(60, 60), 0xFFFF0000u);
    EXPECT_EQ(shot->getPixel32(right - 1, bottom - 1), 0xFFFF0000u);
    EXPECT_EQ(shot->getPixel32(59, 59), 0u);
    EXPECT_EQ(shot->getPixel32(right + 1, bottom + 1), 0u);
  }
}

// An element librsvg finds empty, though the check let it pass (a rect of
// no width), is measured when first drawn: it shows nothing and says so once.
TEST(SvgSymbol, AnElementThatTurnsOutEmptyDrawsNothingAndIsLogged) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><g id="y"><rect width="0" height="5"/></g></svg>)";
  auto lib = loaded({{"library.xml", bytesOf(R"(<library><symbol name="A" kind="svg" file="art/a.svg" element="y"/></library>)")},
                     {"art/a.svg", bytesOf(svg)}});
  ASSERT_TRUE(lib);
  trace::Capture capture;
  auto a = lib->create("A"), b = lib->create("A");
  EXPECT_EQ(a->getBounds(a.get()), Rect{});
  EXPECT_EQ(b->getBounds(b.get()), Rect{});
  EXPECT_FALSE(a->hitTestPoint(0, 2, true));
  std::vector<std::string> errors = capture.texts("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "SVG art \"art/a.svg\": element \"y\" draws nothing; it is not drawn");
}

namespace {

std::string base64(const Bytes& b) {
  const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < b.size(); i += 3) {
    std::uint32_t v = std::uint32_t(b[i]) << 16 | (i + 1 < b.size() ? b[i + 1] << 8 : 0) | (i + 2 < b.size() ? b[i + 2] : 0);
    for (int k = 0; k < 4; ++k) out += i * 4 / 3 + k < (b.size() * 4 + 2) / 3 ? digits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

std::string svgOf(const std::string& body, const std::string& root = R"(viewBox="0 0 10 10")") {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )" + root + ">" + body +
         "</svg>";
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string nested(const std::string& tag, int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += "<" + tag + ">";
  for (int i = 0; i < depth; ++i) out += "</" + tag + ">";
  return out;
}

// Groups a0 .. a<levels>, each using the one before ten times.
std::string usesOfUses(int levels) {
  std::string out = R"(<defs><g id="a0"><rect width="1" height="1"/></g>)";
  for (int i = 1; i <= levels; ++i) {
    out += "<g id=\"a" + std::to_string(i) + "\">";
    for (int k = 0; k < 10; ++k) out += "<use href=\"#a" + std::to_string(i - 1) + "\"/>";
    out += "</g>";
  }
  return out + "</defs><use href=\"#a" + std::to_string(levels) + "\"/>";
}

std::string pngHeader(std::uint32_t w, std::uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 255);
  return s + std::string("\x08\x06\0\0\0", 5);
}

} // namespace

// Every case fails both the packer and the load of an archive made without
// it, naming the file and saying why.
TEST(SvgSymbol, DocumentsThatCannotBeDrawnOrReachOutsideAreRefused) {
  struct Case {
    const char* what;
    std::string svg;
    const char* message;
    std::string symbol = R"(<symbol name="A" kind="svg" file="art/a.svg"/>)";
  };
  std::string tinyPng = base64(BitmapData(2, 2, true, 0xFF00FF00).toPng());
  std::vector<Case> cases = {
      {"not XML", svgOf("<g>"), "\"art/a.svg\" is refused: line 1: not well-formed XML"},
      {"empty", "", "\"art/a.svg\" is refused: line 1: not well-formed XML"},
      {"another root", "<html xmlns=\"http://www.w3.org/2000/svg\"/>", "the root element must be <svg>"},
      // librsvg reads the bytes that were checked: nothing in them may read otherwise to its parser.
      {"another encoding", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n" + svgOf("+ADw-script+AD4-go()+ADw-/script+AD4-"),
       "line 1: is declared in UTF-7: only UTF-8 is read"},
      {"bytes before the markup", "\x4C\x6F\xA7\x94" + svgOf(""), "line 1: has text before its first markup"},
      {"a NUL byte", svgOf("") + std::string("\0\n<script>go()</script>", 23), "line 1: holds a NUL byte"},
      {"a second root", svgOf("") + "\n<script>go()</script>", "line 2: has a second root element <script>"},
      {"no namespace", "<svg viewBox=\"0 0 1 1\"/>", "the root needs xmlns=\"http://www.w3.org/2000/svg\""},
      {"entity declarations", "<!DOCTYPE svg [<!ENTITY big \"boom\">]>\n" + svgOf("<text>&big;</text>"),
       "line 1: has a document type"},
      {"outside document type",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE svg SYSTEM \"http://example.com/svg.dtd\">" + svgOf(""),
       "line 2: has a document type"},
      {"style sheet", "<?xml-stylesheet href=\"look.css\"?>" + svgOf(""), "processing instruction <?xml-stylesheet?>"},
      {"picture file", svgOf("\n<image href=\"pic.png\" width=\"5\" height=\"5\"/>"),
       "line 2: <image>: href \"pic.png\" reaches outside the document"},
      {"other document", svgOf(R"(<use xlink:href="other.svg#part"/>)"), "xlink:href \"other.svg#part\" reaches outside"},
      {"address", svgOf(R"(<a href="https://example.com/"><rect width="5" height="5"/></a>)"), "reaches outside"},
      {"reference under another prefix",
       svgOf(R"(<use xmlns:l="http://www.w3.org/1999/xlink" l:href="file:///etc/passwd"/>)"), "l:href \"file:"},
      {"embedded document", svgOf(R"(<image href="data:image/svg+xml;base64,PHN2Zy8+"/>)"),
       "embedded pictures must be PNG in base64"},
      {"embedded picture on a use", svgOf("<use href=\"data:image/png;base64," + tinyPng + "\"/>"), "reaches outside"},
      {"embedded picture too large",
       svgOf("<image href=\"data:image/png;base64," + base64(bytesOf(pngHeader(100000, 100000))) + "\"/>"),
       "100000 by 100000 pixels"},
      {"embedded pictures too large together",
       svgOf("<image href=\"data:image/png;base64," + base64(bytesOf(pngHeader(8000, 4000))) + "\"/><image href=\"data:image/png;base64," +
             base64(bytesOf(pngHeader(8000, 1000))) + "\"/>"),
       "the embedded pictures together have more than 33554432 pixels"},
      {"embedded picture that is none", svgOf(R"(<image href="data:image/png;base64,R0lGODlhAQABAAAAACw="/>)"),
       "is not a PNG picture"},
      {"url in an attribute", svgOf(R"x(<rect width="5" height="5" fill="url(http://example.com/p.svg#g)"/>)x"),
       "url(http://example.com/p.svg#g) reaches outside"},
      {"url in a style", svgOf(R"x(<rect width="5" height="5" style="mask: URL( 'm.svg#edge' )"/>)x"),
       "url(m.svg#edge) reaches outside"},
      {"url in a style sheet", svgOf("<style>rect { mask: url(m.svg#m) }</style>"), "<style>: url(m.svg#m)"},
      {"url cut apart by a comment", svgOf("<style>rect { mask: ur<!-- -->l(m.svg#m) }</style>"), "<style>: url(m.svg#m)"},
      {"url with its parenthesis missing", svgOf(R"(<rect fill="url(#g"/>)"), "<rect>: url( is not closed"},
      {"import", svgOf("<style><![CDATA[@import 'look.css';]]></style>"), "@import is not allowed"},
      {"escaped url", svgOf(R"(<style>rect { fill: \75rl(x.svg#g) }</style>)"), "escapes (\\) are not allowed"},
      {"escaped url in an attribute", svgOf(R"x(<rect fill="\75rl(x.svg#g)"/>)x"), "escapes (\\) are not allowed"},
      {"script", svgOf("<script>alert(1)</script>"), "<script>: is not allowed in art"},
      {"script under a prefix", svgOf(R"(<h:script xmlns:h="http://www.w3.org/1999/xhtml"/>)"), "<h:script>: is not"},
      {"foreign object", svgOf("<foreignObject><div/></foreignObject>"), "<foreignObject>: is not allowed"},
      {"inclusion", svgOf(R"(<xi:include xmlns:xi="http://www.w3.org/2001/XInclude" href="#x" parse="text"/>)"),
       "<xi:include>: is not allowed"},
      {"animation", svgOf(R"(<rect width="5" height="5"><set attributeName="fill" to="red"/></rect>)"),
       "<set>: is not allowed"},
      {"event attribute", svgOf(R"x(<rect width="5" height="5" onclick="go()"/>)x"),
       "event attribute onclick is not allowed"},
      {"event attribute on the root", R"x(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 9 9" ONLOAD="go()"/>)x",
       "event attribute ONLOAD"},
      {"base", svgOf(R"(<g xml:base="http://example.com/"/>)"), "xml:base is not allowed"},
      {"nested too deep", svgOf(nested("g", 70)), "elements nest deeper than 64 levels"},
      {"use of its container", svgOf(R"(<g id="a"><g><use href="#a"/></g></g>)"),
       "<use>: uses an element that contains it"},
      {"uses of each other", svgOf(R"(<use id="u1" href="#u2"/><use id="u2" href="#u1"/>)"),
       "<use>: uses an element that contains it"},
      {"uses of uses", svgOf(usesOfUses(6)), "draws more than 100000 elements"},
      {"too many elements", svgOf(repeated("<g/>", 100000)), "draws more than 100000 elements"},
      {"too large", svgOf("<!--" + std::string(4u << 20, '-') + "-->"), "\"art/a.svg\" is larger than"},
      {"no size", svgOf(R"(<rect width="5" height="5"/>)", ""),
       "\"art/a.svg\": it needs a viewBox, or a width and a height in absolute units"},
      {"relative size", svgOf("", R"(width="100%" height="50%")"), "it needs a viewBox"},
      {"size in letters", svgOf("", R"(width="10em" height="5em")"), "it needs a viewBox"},
      {"empty viewBox", svgOf("", R"(viewBox="0 0 0 10")"), "\"art/a.svg\": its viewBox is empty"},
      {"unreadable viewBox", svgOf("", R"(viewBox="0 0 10" width="30" height="20")"),
       "\"art/a.svg\": its viewBox is not four numbers"},
      {"far too large", svgOf("", R"(viewBox="0 0 1e9 10")"), "\"art/a.svg\" lies beyond the coordinates allowed"},
      {"no such element", svgOf(R"(<g id="x"/>)"), "\"art/a.svg\" has no element with id \"y\"",
       R"(<symbol name="A" kind="svg" file="art/a.svg" element="y"/>)"},
      {"element that draws nothing", svgOf(R"(<defs><rect id="y" width="5" height="5"/></defs>)"),
       "\"art/a.svg\": element \"y\" draws nothing", R"(<symbol name="A" kind="svg" file="art/a.svg" element="y"/>)"},
      {"unknown attribute", svgOf(""), "unknown attribute layer",
       R"(<symbol name="A" kind="svg" file="art/a.svg" layer="x"/>)"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string xml = "<library>" + c.symbol + "</library>";
    std::string packError, loadError;
    EXPECT_FALSE(packSymbolLibrary({{"library.xml", bytesOf(xml)}, {"art/a.svg", bytesOf(c.svg)}}, &packError));
    EXPECT_NE(packError.find(c.message), std::string::npos) << packError;
    EXPECT_FALSE(SymbolLibrary::load(testing_support::storedZip({{"library.xml", xml}, {"art/a.svg", c.svg}}),
                                     &loadError));
    EXPECT_NE(loadError.find(c.message), std::string::npos) << loadError;
  }
}

// What editors write, references inside the document and embedded pictures load and draw.
TEST(SvgSymbol, ArtAsEditorsWriteItLoadsAndDraws) {
  std::string png = base64(BitmapData(2, 2, true, 0xFF00FF00).toPng());
  std::string svg = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!-- Drawn by hand, laid out as an editor lays it out -->
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
     xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"
     xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns:cc="http://creativecommons.org/ns#"
     width="40mm" height="10mm" viewBox="0 0 40 10" sodipodi:docname="C:\art\parts.svg">
  <sodipodi:namedview inkscape:pagecheckerboard="true" inkscape:export-filename="..\parts.png"/>
  <metadata><rdf:RDF><cc:Work rdf:about=""><cc:license rdf:resource="http://creativecommons.org/publicdomain/zero/1.0/"/></cc:Work></rdf:RDF></metadata>
  <defs>
    <linearGradient id="ramp"><stop offset="0" stop-color="#0000FF"/><stop offset="1" stop-color="#0000FF"/></linearGradient>
    <linearGradient id="blue" xlink:href="#ramp" x1="0" x2="1"/>
  </defs>
  <style type="text/css"><![CDATA[ .warm { fill: #FF0000; } .cool { fill: url( "#blue" ); } ]]></style>
  <g inkscape:groupmode="layer" inkscape:label="Parts" id="layer1">
    <rect class="warm" width="10" height="10"/>
    <rect class="cool" x="10" width="10" height="10"/>
    <image x="20" width="10" height="10" style="image-rendering:pixelated" preserveAspectRatio="none"
           xlink:href="data:image/png;base64,)" + png + R"("/>
  </g>
</svg>)";
  auto lib = loaded({{"library.xml", bytesOf(R"(<library><symbol name="A" kind="svg" file="a.svg"/></library>)")},
                     {"a.svg", bytesOf(svg)}});
  ASSERT_TRUE(lib);
  auto shot = picture(lib->create("A"), 1, 40, 10);
  EXPECT_EQ(shot->getPixel32(5, 5), 0xFFFF0000u);
  EXPECT_EQ(shot->getPixel32(15, 5), 0xFF0000FFu);
  EXPECT_EQ(shot->getPixel32(25, 5), 0xFF00FF00u);
  EXPECT_EQ(shot->getPixel32(35, 5), 0u);
}
