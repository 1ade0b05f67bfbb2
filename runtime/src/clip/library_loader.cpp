/*
 * Builds a SymbolLibrary::Impl from an archive's library.xml and the files it names, and can also
 * list those files from the XML alone. Both uses share parseDescription and checkPath. A load
 * first indexes the symbol elements by name, then resolves each one, recursing through placements
 * and bitmap fills, so symbols may refer to others defined later. Caches for symbols, pictures and
 * SVG documents keep shared items from being built twice, while a running byte total and
 * per-symbol object costs bound the work. A fault is thrown and ends the load; fonts are
 * registered after the symbols are built.
 */
#include "library_loader.hpp"

#include "drawing_xml.hpp"
#include "placement_xml.hpp"
#include "qf/bitmap.hpp"
#include "qf/text.hpp"
#include "render/svg_art.hpp"
#include "svg_area.hpp"
#include "svg_check.hpp"
#include "text/font_registry.hpp"
#include "xml_reader.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>

namespace qf::clip {
namespace {

// Bounds that keep hostile archives from exhausting memory or time.
constexpr std::uint64_t MAX_DESCRIPTION_BYTES = 16u << 20;
// Default limit for one file read through readFile; SVG documents pass their own limit instead.
constexpr std::uint64_t MAX_FILE_BYTES = 64u << 20;
// Shared by everything one Loader reads, library.xml included.
constexpr std::uint64_t MAX_TOTAL_BYTES = 256u << 20;
constexpr int MAX_PICTURE_SIDE = 8192;
// Applies on top of the side limit: 8192 by 4096 is exactly 33554432 pixels and passes, while 8192
// by 8192 does not.
constexpr std::uint64_t MAX_PICTURE_PIXELS = 32u << 20;
constexpr int MAX_FRAMES = 100000;
// Depths may be negative, so this bounds them on both sides of zero.
constexpr int MAX_DEPTH = 1000000;
// Limits how many symbols may be under construction at once, and so how deep resolve recurses.
constexpr int MAX_NESTING = 64;
constexpr int MAX_ELEMENT_DEPTH = 32;
constexpr std::size_t MAX_INSTANCE_OBJECTS = 100000;
constexpr std::size_t MAX_PATH_LENGTH = 1024;

// Accepts paths such as "art/hero.png". Each part between slashes is checked by itself, so "a//b",
// "a/" and "a/../b" are all refused: the first two yield an empty part and the last a "..".
void checkPath(pugi::xml_node n, const XmlText& text, const std::string& path) {
  if (path.size() > MAX_PATH_LENGTH) failAt(n, text, "file name is too long");
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos)
    failAt(n, text, "file \"" + path + "\" must be a relative path with / between folders");
  std::string_view rest = path;
  while (true) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..")
      failAt(n, text, "file \"" + path + "\" must stay inside the library folder");
    // The last part has been checked by now; leaving earlier would let a trailing slash or ".."
    // through.
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
}

// The parsed tree and the source text used to turn its positions into line numbers. Nodes are
// handles into `doc`, so this must outlive every node taken from it.
struct Description {
  pugi::xml_document doc;
  std::optional<XmlText> text;
};

void parseDescription(std::span<const std::uint8_t> xml, Description& d) {
  std::string_view source(reinterpret_cast<const char*>(xml.data()), xml.size());
  // Filled before parsing, because a parse error already needs lineOf to name its line.
  d.text.emplace(source);
  // Default parsing: no document type, no entities beyond the predefined ones.
  pugi::xml_parse_result r = d.doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) throw LoadError("library.xml:" + std::to_string(d.text->lineOf(r.offset)) + ": " + r.description());
  if (std::strcmp(d.doc.document_element().name(), "library") != 0)
    throw LoadError("library.xml: the root element must be <library>");
  // The format nests a handful of levels; anything far deeper is hostile, and
  // is refused here so that no reader after this one has to care.
  struct DepthCheck : pugi::xml_tree_walker {
    pugi::xml_node tooDeep;
    bool for_each(pugi::xml_node& node) override {
      // The root element has depth 0, so depths 0 to 31 pass and a node at depth 32 stops the
      // walk. Returning false ends the traversal, and `tooDeep` stays null when nothing was found.
      if (depth() < MAX_ELEMENT_DEPTH) return true;
      tooDeep = node;
      return false;
    }
  } check;
  d.doc.traverse(check);
  if (check.tooDeep)
    failAt(check.tooDeep, *d.text, "elements nest deeper than " + std::to_string(MAX_ELEMENT_DEPTH) + " levels");
}

bool looksLikeFont(std::span<const std::uint8_t> b) {
  // Also keeps the four-byte tag read below inside the buffer.
  if (b.size() < 12) return false;
  std::string_view tag(reinterpret_cast<const char*>(b.data()), 4);
  // The explicit length 4 is needed because the first tag contains zero bytes; built from the bare
  // literal, the view would be empty.
  return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf";
}

// Width and height from a PNG header, checked before the picture is decoded.
bool pngSize(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
  static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes cover all that is read here: 8 of signature, 4 of chunk length, 4 of chunk name, and
  // 4 each for width and height.
  if (b.size() < 24 || std::memcmp(b.data(), SIGNATURE, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
    return false;
  // PNG stores numbers with the high byte first: 00 00 02 80 gives 2 * 256 + 128 = 640.
  auto be32 = [&](std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
  };
  w = be32(16);
  h = be32(20);
  return true;
}

bool isInlineTag(std::string_view tag) { return tag == "shape" || tag == "text" || tag == "bitmap"; }

// Sums stop at one over the limit, which is enough to fail the test in resolve. 60000 + 60000
// becomes 100001 rather than 120000, so repeated nesting cannot overflow the count.
std::size_t addCost(std::size_t a, std::size_t b) { return std::min(a + b, MAX_INSTANCE_OBJECTS + 1); }

const std::vector<const char*> TEXT_ATTRIBUTES = {"font",      "size",     "color",    "bold",      "italic",
                                                  "underline", "align",    "leading",  "letterSpacing",
                                                  "multiline", "wrap",     "autosize", "width",     "height",
                                                  "selectable", "input",   "maxChars", "embedFonts"};
const std::vector<const char*> BITMAP_ATTRIBUTES = {"file", "smoothing"};
const std::vector<const char*> SVG_ATTRIBUTES = {"file", "element"};

// Takes `a` by value, so the shared lists passed in stay unchanged.
std::vector<const char*> plus(std::vector<const char*> a, const std::vector<const char*>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What the elements of symbols and placements may carry, made once: a
// library's load reads hundreds of them.
const std::vector<const char*> NAMED = {"name", "kind"};
// Objects at this level are initialized from top to bottom within the file, so NAMED and the lists
// joined here must stay above these lines.
const std::vector<const char*> NAMED_BITMAP_ATTRIBUTES = plus(NAMED, BITMAP_ATTRIBUTES);
const std::vector<const char*> NAMED_SVG_ATTRIBUTES = plus(NAMED, SVG_ATTRIBUTES);
const std::vector<const char*> NAMED_TEXT_ATTRIBUTES = plus(NAMED, TEXT_ATTRIBUTES);
// Made on first use: STATE_ATTRIBUTES is another file's.
const std::vector<const char*>& placementAttributes(bool onTimeline) {
  static const std::vector<const char*> inSprite = plus({"depth", "symbol", "name"}, STATE_ATTRIBUTES);
  // Extends the sprite list, so `inSprite` has to be initialized first.
  static const std::vector<const char*> inTimeline = plus(inSprite, {"from", "to", "tween"});
  return onTimeline ? inTimeline : inSprite;
}

const std::vector<const char*>& keyAttributes() {
  static const std::vector<const char*> key = plus({"frame", "tween"}, STATE_ATTRIBUTES);
  return key;
}

// Does one load and is then spent: run() gives its result away, and text_ and the symbol nodes
// refer to a Description local to run(). The build methods call one another recursively through
// resolve, which keeps the stack of open symbols.
class Loader {
public:
  Loader(const ZipReader& zip, const SymbolLibrary::LoadOptions& options) : zip_(zip), options_(options) {}

  std::unique_ptr<SymbolLibrary::Impl> run() {
    Description d;
    // Kept while the load runs: its faults are placed by their lines.
    SharedBytes description = read(DESCRIPTION_ENTRY, MAX_DESCRIPTION_BYTES);
    parseDescription(description, d);
    // Must be set before the first Element is made, since the members below report their faults
    // through text_.
    text_ = &*d.text;
    out_ = std::make_unique<SymbolLibrary::Impl>();

    pugi::xml_node root = d.doc.document_element();
    Element lib(root, *text_, {"frameRate", "width", "height", "root"});
    out_->frameRate = lib.number("frameRate", 30, 1, 120);
    // The stage size falls back to 1024 by 600 when the attributes are absent.
    out_->width = lib.maybeInteger("width", 1, MAX_PICTURE_SIDE).value_or(1024);
    out_->height = lib.maybeInteger("height", 1, MAX_PICTURE_SIDE).value_or(600);

    // Held back until the symbols are built, so a load that fails earlier registers nothing.
    std::vector<std::pair<std::string, SharedBytes>> fonts;
    for (pugi::xml_node n : elements(root)) {
      std::string_view tag = n.name();
      if (tag == "symbol") {
        std::string name = Element(n, *text_).string("name");
        // Symbols are just indexed in this pass. Building them here would break references to
        // symbols further down the file.
        if (!symbolNodes_.emplace(name, n).second) failAt(n, *text_, "symbol \"" + name + "\" is defined twice");
      } else if (tag == "sound" || tag == "data") {
        Element e(n, *text_, {"name", "file"});
        std::string name = e.string("name");
        // Sounds and data share one set of names, so a sound and a data element cannot both be
        // called "intro".
        if (out_->media.count(name)) e.fail("media name \"" + name + "\" is used twice");
        out_->media[name] = readFile(e);
      } else if (tag == "font") {
        Element e(n, *text_, {"family", "file"});
        SharedBytes bytes = readFile(e);
        if (!looksLikeFont(bytes)) e.fail("\"" + e.string("file") + "\" is not a TrueType or OpenType font");
        fonts.emplace_back(e.string("family"), std::move(bytes));
      } else {
        failAt(n, *text_, "is not a library element (symbol, sound, data, font)");
      }
    }
    // Resolves symbols nobody refers to as well, so a fault in an unused one still fails the load.
    // Those already built as part of another come straight from built_.
    for (auto& [name, node] : symbolNodes_) out_->symbols[name] = resolve(name, node);
    if (auto r = lib.maybeString("root")) {
      if (!symbolNodes_.count(*r)) lib.fail("root names no symbol: \"" + *r + "\"");
      out_->root = *r;
    }

    // Last, once everything else is known to be sound: registering is global.
    for (auto& [family, bytes] : fonts) {
      // With registration off, the fonts have still been read and checked, and their families are
      // still listed.
      if (options_.registerFonts) {
        auto use = FontRegistry::instance().useBytes(bytes, family);
        if (!use) throw LoadError("library.xml: font \"" + family + "\" could not be registered");
        out_->fontUses.push_back(std::move(use));
      }
      out_->fontFamilies.push_back(family);
    }
    return std::move(out_);
  }

private:
  // Charges each read against what is left of the total. After 250 MiB, a file allowed 64 MiB may
  // take 6 MiB at most. The subtraction cannot wrap as long as zip_.read keeps to the limit it is
  // given.
  SharedBytes read(const std::string& path, std::uint64_t limit) {
    std::string error;
    auto bytes = zip_.read(path, std::min(limit, MAX_TOTAL_BYTES - totalRead_), &error,
                           options_.verifyStoredEntries ? ZipReader::Checksum::Verify
                                                        : ZipReader::Checksum::SkipForStored);
    if (!bytes) throw LoadError(error);
    totalRead_ += bytes->size();
    return std::move(*bytes);
  }

  // The path is checked before the archive is asked for it. Errors from read() know nothing of the
  // XML, so they are caught and raised again at the element that named the file.
  SharedBytes readFile(const Element& e, std::uint64_t limit = MAX_FILE_BYTES) {
    std::string path = e.string("file");
    checkPath(e.node(), *text_, path);
    if (!zip_.has(path)) e.fail("file \"" + path + "\" is missing from the archive");
    try {
      return read(path, limit);
    } catch (const LoadError& err) {
      e.fail(err.what());
    }
  }

  // Decoded pictures are cached by path: symbols showing the same file share one BitmapData, and
  // its bytes count once towards the total.
  std::shared_ptr<BitmapData> picture(const Element& e) {
    std::string path = e.string("file");
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    SharedBytes bytes = readFile(e);
    std::uint32_t w = 0, h = 0;
    // The size comes from the header, so an oversized picture is refused before decoding allocates
    // memory for it.
    if (!pngSize(bytes, w, h)) e.fail("\"" + path + "\" is not a PNG picture");
    if (w == 0 || h == 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE || std::uint64_t(w) * h > MAX_PICTURE_PIXELS)
      e.fail("\"" + path + "\" is " + std::to_string(w) + " by " + std::to_string(h) + " pixels, more than allowed");
    auto data = BitmapData::fromPng(bytes);
    if (!data) e.fail("\"" + path + "\" is a damaged PNG picture");
    return pictures_[path] = data;
  }

  // The symbol of that name, built on first use; `at` is the element that
  // refers to it, for errors.
  std::shared_ptr<const SymbolDef> resolve(const std::string& name, pugi::xml_node at) {
    // A finished symbol returns before the cycle test, so placing the same symbol many times is
    // fine; only one still under construction counts as containing itself.
    if (auto it = built_.find(name); it != built_.end()) return it->second;
    auto node = symbolNodes_.find(name);
    if (node == symbolNodes_.end()) failAt(at, *text_, "no symbol is named \"" + name + "\"");
    // If A places B and B places A, building_ holds A and B when A is asked for again, and the
    // load stops here instead of recursing without end.
    if (std::find(building_.begin(), building_.end(), name) != building_.end())
      failAt(at, *text_, "symbol \"" + name + "\" contains itself");
    if (building_.size() >= MAX_NESTING)
      failAt(at, *text_, "symbols nest deeper than " + std::to_string(MAX_NESTING) + " levels");
    // The name must be on the stack before building, because buildSymbol may come back to resolve
    // for whatever the symbol contains.
    building_.push_back(name);
    std::shared_ptr<SymbolDef> def = buildSymbol(node->second);
    building_.pop_back();
    // Set for named symbols here; definitions from buildInline do not pass this way.
    def->name = name;
    def->shared = out_->shared;
    // Inline definitions are not tested alone, but their cost is added to that of the symbol that
    // places them, which is.
    if (def->cost > MAX_INSTANCE_OBJECTS)
      failAt(node->second, *text_,
             "an instance would make more than " + std::to_string(MAX_INSTANCE_OBJECTS) + " objects");
    // Cached after the limits have passed, so built_ holds finished symbols and nothing half made.
    built_[name] = def;
    return def;
  }

  std::shared_ptr<SymbolDef> buildSymbol(pugi::xml_node n) {
    enum class Kind { Clip, Button, Sprite, Shape, Bitmap, Svg, Text };
    // The kind is read through an Element without an attribute list, because the allowed
    // attributes depend on it. Each case then makes a second Element with the list for its kind.
    auto kind = Element(n, *text_).maybeChoice<Kind>(
        "kind", {{"clip", Kind::Clip}, {"button", Kind::Button}, {"sprite", Kind::Sprite}, {"shape", Kind::Shape},
                 {"bitmap", Kind::Bitmap}, {"svg", Kind::Svg}, {"text", Kind::Text}});
    if (!kind) failAt(n, *text_, "kind is missing");
    switch (*kind) {
    case Kind::Clip:
    case Kind::Button: return buildClip(Element(n, *text_, NAMED), *kind == Kind::Button);
    case Kind::Sprite: return buildSprite(Element(n, *text_, NAMED));
    case Kind::Shape: return buildShape(Element(n, *text_, NAMED));
    case Kind::Bitmap: return buildBitmap(Element(n, *text_, NAMED_BITMAP_ATTRIBUTES));
    case Kind::Svg: return buildSvg(Element(n, *text_, NAMED_SVG_ATTRIBUTES));
    case Kind::Text: return buildText(Element(n, *text_, NAMED_TEXT_ATTRIBUTES));
    }
    // Every Kind returns above; this line is there for the compiler.
    return nullptr;
  }

  // An inline <shape>, <text> or <bitmap> of a placement.
  std::shared_ptr<SymbolDef> buildInline(pugi::xml_node n) {
    // The caller has tested isInlineTag, so whatever is neither a shape nor a bitmap is a text.
    // The lists here leave out "name" and "kind", which belong to symbols.
    std::string_view tag = n.name();
    if (tag == "shape") return buildShape(Element(n, *text_, {}));
    if (tag == "bitmap") return buildBitmap(Element(n, *text_, BITMAP_ATTRIBUTES));
    return buildText(Element(n, *text_, TEXT_ATTRIBUTES));
  }

  std::shared_ptr<SymbolDef> buildShape(const Element& e) {
    auto def = std::make_shared<ShapeDef>();
    // Bitmap fills go through resolve like placements do, so the bitmap may be defined later in
    // the file. The cast turns away symbols of another kind, and the shape shares the picture with
    // the bitmap symbol.
    readDrawing(e.node(), *text_, def->graphics, [this](const Element& at, const std::string& name) {
      auto bmp = std::dynamic_pointer_cast<const BitmapDef>(resolve(name, at.node()));
      if (!bmp) at.fail("symbol \"" + name + "\" is not a bitmap");
      return bmp->data;
    });
    return def;
  }

  std::shared_ptr<SymbolDef> buildBitmap(const Element& e) {
    if (auto c = elements(e.node()); !c.empty()) failAt(c.front(), *text_, "cannot stand inside a bitmap");
    auto def = std::make_shared<BitmapDef>();
    def->data = picture(e);
    def->smoothing = e.flag("smoothing", false);
    return def;
  }

  // What svgDocument caches per file: the document shared by every part cut from it, and the ids
  // needed to check an "element" attribute.
  struct LoadedSvg {
    std::shared_ptr<const SvgDocument> document;
    // Ids, and whether each is drawn where it stands (CheckedSvg::ids).
    std::map<std::string, bool, std::less<>> drawnIds;
  };

  std::shared_ptr<SymbolDef> buildSvg(const Element& e) {
    if (auto c = elements(e.node()); !c.empty()) failAt(c.front(), *text_, "cannot stand inside an svg symbol");
    // The reference stays valid while further documents are loaded, because inserting into a
    // std::map does not move its entries.
    const LoadedSvg& svg = svgDocument(e);
    std::optional<std::string> element = e.maybeString("element");
    if (element) {
      auto id = svg.drawnIds.find(*element);
      std::string file = "\"" + e.string("file") + "\"";
      if (id == svg.drawnIds.end()) e.fail(file + " has no element with id \"" + *element + "\"");
      if (!id->second) e.fail(file + ": element \"" + *element + "\" draws nothing (is it empty, or inside <defs>?)");
    }
    auto def = std::make_shared<SvgDef>();
    // Without an "element" attribute the part gets an empty id.
    def->part = std::make_shared<SvgPart>(svg.document, element.value_or(""), MAX_COORDINATE);
    return def;
  }

  // Each document is checked once, however many symbols show parts of it,
  // and left to librsvg to read when first drawn or measured.
  const LoadedSvg& svgDocument(const Element& e) {
    std::string path = e.string("file");
    if (auto it = svgDocuments_.find(path); it != svgDocuments_.end()) return it->second;
    std::string error;
    SharedBytes bytes = readFile(e, MAX_SVG_BYTES);
    std::optional<CheckedSvg> checked = checkedSvg(bytes, &error);
    if (!checked) e.fail("\"" + path + "\" is refused: " + error);
    std::optional<Rect> area = svgArea(checked->viewBox, checked->width, checked->height, &error);
    if (!area) e.fail("\"" + path + "\": " + error);
    // Written as a negated "within bounds" so that a NaN, for which every comparison is false, is
    // refused too.
    if (!(std::abs(area->x) <= MAX_COORDINATE && std::abs(area->y) <= MAX_COORDINATE &&
          area->width <= MAX_COORDINATE && area->height <= MAX_COORDINATE))
      e.fail("\"" + path + "\" lies beyond the coordinates allowed (" + std::to_string(int(MAX_COORDINATE)) + ")");
    LoadedSvg loaded{std::make_shared<SvgDocument>(path, std::move(bytes), *area), std::move(checked->ids)};
    return svgDocuments_.emplace(path, std::move(loaded)).first->second;
  }

  std::shared_ptr<SymbolDef> buildText(const Element& e) {
    auto def = std::make_shared<TextDef>();
    TextFormat& f = def->format;
    f.font = e.maybeString("font");
    f.size = e.maybeNumber("size", 1, 1000);
    f.color = e.maybeColor("color");
    // Set only when the attribute is present, so a format that says nothing about bold stays
    // distinct from one that says false.
    if (e.has("bold")) f.bold = e.flag("bold", false);
    if (e.has("italic")) f.italic = e.flag("italic", false);
    if (e.has("underline")) f.underline = e.flag("underline", false);
    f.align = e.maybeChoice<TextAlign>("align", {{"left", TextAlign::Left}, {"center", TextAlign::Center},
                                                 {"right", TextAlign::Right}, {"justify", TextAlign::Justify}});
    f.leading = e.maybeNumber("leading", -1000, 1000);
    f.letterSpacing = e.maybeNumber("letterSpacing", -1000, 1000);
    def->multiline = e.flag("multiline", false);
    def->wordWrap = e.flag("wrap", false);
    def->selectable = e.flag("selectable", true);
    def->input = e.flag("input", false);
    def->embedFonts = e.flag("embedFonts", false);
    def->autoSize = e.maybeChoice<AutoSize>("autosize", {{"none", AutoSize::None}, {"left", AutoSize::Left},
                                                         {"center", AutoSize::Center}, {"right", AutoSize::Right}})
                        .value_or(AutoSize::None);
    def->width = e.maybeNumber("width", 0, MAX_COORDINATE);
    def->height = e.maybeNumber("height", 0, MAX_COORDINATE);
    def->maxChars = e.maybeInteger("maxChars", 0, 1 << 20).value_or(0);
    // Text and CDATA pieces are joined in document order, so "a" followed by a CDATA section "b"
    // gives "ab". Child elements are refused rather than skipped.
    for (pugi::xml_node c : e.node().children()) {
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
        def->text += c.value();
      else if (c.type() == pugi::node_element)
        failAt(c, *text_, "a text holds plain text only");
    }
    return def;
  }

  // A sprite is a timeline of one frame.
  std::shared_ptr<SymbolDef> buildSprite(const Element& e) {
    auto def = std::make_shared<TimelineDef>();
    def->kind = TimelineDef::Kind::Sprite;
    auto tl = std::make_shared<Timeline>();
    auto& children = tl->placements;
    for (pugi::xml_node c : elements(e.node())) {
      if (std::strcmp(c.name(), "place") != 0) failAt(c, *text_, "a sprite holds only <place> elements");
      // Frame count 0 tells readPlacement that this is a sprite, where "from", "to", "tween" and
      // keys are not accepted.
      children.push_back(readPlacement(c, 0, def->cost));
    }
    // Sorting puts equal depths side by side, so comparing neighbours finds every duplicate: 3, 1,
    // 3 becomes 1, 3, 3.
    std::stable_sort(children.begin(), children.end(),
                     [](const Placement& a, const Placement& b) { return a.depth < b.depth; });
    for (std::size_t i = 1; i < children.size(); ++i)
      if (children[i].depth == children[i - 1].depth)
        e.fail("depth " + std::to_string(children[i].depth) + " is used twice");
    def->timeline = std::move(tl);
    return def;
  }

  std::shared_ptr<SymbolDef> buildClip(const Element& e, bool button) {
    auto kids = elements(e.node());
    if (kids.size() != 1 || std::strcmp(kids[0].name(), "timeline") != 0)
      e.fail("a clip holds exactly one <timeline>");
    auto def = std::make_shared<TimelineDef>();
    // Clips and buttons are read alike and differ in this kind alone.
    def->kind = button ? TimelineDef::Kind::Button : TimelineDef::Kind::Clip;
    def->timeline = readTimeline(kids[0], def->cost);
    return def;
  }

  // Without a declared count a timeline is as long as the frames it names.
  int framesNamed(pugi::xml_node timeline) {
    // Takes the highest frame mentioned in any "n", "from", "to" or key "frame", and at least 1. A
    // placement from 5 to 12 beside a frame with n 20 gives 20.
    int frames = 1;
    auto widen = [&](pugi::xml_node n, const char* attr) {
      if (n.attribute(attr)) frames = std::max(frames, Element(n, *text_).integer(attr, 1, MAX_FRAMES));
    };
    for (pugi::xml_node c : elements(timeline)) {
      widen(c, std::strcmp(c.name(), "frame") == 0 ? "n" : "from");
      widen(c, "to");
      for (pugi::xml_node k : c.children("key")) widen(k, "frame");
    }
    return frames;
  }

  std::shared_ptr<const Timeline> readTimeline(pugi::xml_node n, std::size_t& cost) {
    Element e(n, *text_, {"frames"});
    auto tl = std::make_shared<Timeline>();
    // Needed before any placement is read, because the total bounds their frames and is the
    // default for "to".
    int named = framesNamed(n);
    auto declared = e.maybeInteger("frames", 1, MAX_FRAMES);
    if (declared && named > *declared) e.fail("frames " + std::to_string(*declared) + " is less than the frames used");
    // A declared count may exceed the frames named, which leaves extra frames at the end; a
    // smaller one was refused above.
    tl->totalFrames = declared.value_or(named);

    std::set<std::string> labels;
    for (pugi::xml_node c : elements(n)) {
      std::string_view tag = c.name();
      if (tag == "place") {
        tl->placements.push_back(readPlacement(c, tl->totalFrames, cost));
        continue;
      }
      if (tag != "frame") failAt(c, *text_, "a timeline holds only <frame> and <place> elements");
      Element f(c, *text_, {"n", "label", "script", "stop"});
      int at = f.integer("n", 1, tl->totalFrames);
      // An explicit stop="false" satisfies this test but adds no stop frame.
      if (!f.has("label") && !f.has("script") && !f.has("stop")) f.fail("a frame needs a label, a script or a stop");
      if (f.flag("stop", false)) tl->stopFrames.push_back(at);
      if (auto label = f.maybeString("label")) {
        if (!labels.insert(*label).second) f.fail("label \"" + *label + "\" is used twice");
        tl->labels.push_back({*label, at});
      }
      // One frame may be described by several <frame> elements, as long as they do not give it two
      // scripts or, checked after sorting, two labels.
      if (auto script = f.maybeString("script"))
        if (!tl->scriptNames.emplace(at, *script).second) f.fail("frame " + std::to_string(at) + " has two scripts");
    }
    std::stable_sort(tl->labels.begin(), tl->labels.end(),
                     [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    std::sort(tl->stopFrames.begin(), tl->stopFrames.end());
    for (std::size_t i = 1; i < tl->labels.size(); ++i)
      if (tl->labels[i].frame == tl->labels[i - 1].frame)
        e.fail("frame " + std::to_string(tl->labels[i].frame) + " has two labels");
    checkDepths(n, *tl);
    return tl;
  }

  void checkDepths(pugi::xml_node n, const Timeline& tl) {
    // Sorts pointers, so the placements themselves keep their document order.
    std::vector<const Placement*> order;
    for (auto& p : tl.placements) order.push_back(&p);
    std::sort(order.begin(), order.end(), [](const Placement* a, const Placement* b) {
      return a->depth != b->depth ? a->depth < b->depth : a->from < b->from;
    });
    // Objects may share a depth at different times: frames 1 to 10 and 11 to 20 pass, while 1 to
    // 10 and 10 to 20 collide on frame 10. With the ranges at one depth sorted by start, comparing
    // neighbours is enough to find an overlap.
    for (std::size_t i = 1; i < order.size(); ++i)
      if (order[i]->depth == order[i - 1]->depth && order[i]->from <= order[i - 1]->to)
        failAt(n, *text_,
               "depth " + std::to_string(order[i]->depth) + " holds two objects on frame " +
                   std::to_string(order[i]->from));
  }

  // A placement on a timeline of `frames` frames, or in a sprite (`frames`
  // 0); adds what one instance makes to `cost`.
  Placement readPlacement(pugi::xml_node n, int frames, std::size_t& cost) {
    bool timeline = frames > 0;
    Element e(n, *text_, placementAttributes(timeline));
    Placement p;
    p.depth = e.integer("depth", -MAX_DEPTH, MAX_DEPTH);
    if (auto name = e.maybeString("name")) p.name = *name;
    if (timeline) {
      p.from = e.maybeInteger("from", 1, frames).value_or(1);
      // The lower bound is p.from, so a range never ends before it starts; without "to" the object
      // stays until the last frame.
      p.to = e.maybeInteger("to", p.from, frames).value_or(frames);
    }
    // The placement's own attributes form the first key, so p.keys is never empty and the back()
    // calls below are valid.
    p.keys.push_back({p.from, readState(e, PlacedState{}), readTween(e)});

    std::shared_ptr<const SymbolDef> target;
    if (auto symbol = e.maybeString("symbol")) target = resolve(*symbol, n);
    for (pugi::xml_node c : elements(n)) {
      std::string_view tag = c.name();
      if (isFilterTag(tag)) {
        p.filters.push_back(readFilter(c, *text_));
      } else if (isInlineTag(tag)) {
        // Catches a second inline element as well as an inline element next to a "symbol"
        // attribute.
        if (target) failAt(c, *text_, "a placement shows one thing: a symbol or one inline element");
        target = buildInline(c);
      } else if (tag == "key" && timeline) {
        Element k(c, *text_, keyAttributes());
        // Keys must come in rising frame order and stay within the placement. For one from 5 to
        // 10, the first <key> may name 6 to 10; after a key on 8, the next must name 9 or 10.
        int at = k.integer("frame", p.keys.back().frame + 1, p.to);
        // readState is handed the state of the key before, where the first key above started from
        // a default PlacedState.
        p.keys.push_back({at, readState(k, p.keys.back().state), readTween(k)});
      } else {
        failAt(c, *text_, "cannot stand inside <place>");
      }
    }
    if (!target) e.fail("a placement needs a symbol or an inline shape, text or bitmap");
    // The target's cost already includes what it contains, and each placement adds it again: a
    // symbol of cost 1000 placed three times adds 3000.
    cost = addCost(cost, target->cost);
    // The captured pointer keeps the definition alive as long as the placement can create from it;
    // an inline definition has no other owner here.
    p.create = [target] { return target->create(); };
    return p;
  }

  // Held by reference, so the archive must outlive the load.
  const ZipReader& zip_;
  SymbolLibrary::LoadOptions options_;
  const XmlText* text_ = nullptr;
  std::unique_ptr<SymbolLibrary::Impl> out_;
  std::uint64_t totalRead_ = 0;
  // Symbol elements by name, filled completely before the first resolve.
  std::map<std::string, pugi::xml_node> symbolNodes_;
  std::map<std::string, std::shared_ptr<const SymbolDef>> built_;
  // Names of the symbols being built, outermost first; used for both the cycle test and the
  // nesting limit.
  std::vector<std::string> building_;
  std::map<std::string, std::shared_ptr<BitmapData>> pictures_;
  std::map<std::string, LoadedSvg> svgDocuments_;
};

// Collects the `file` attributes of a document.
class FileCollector : public pugi::xml_tree_walker {
public:
  explicit FileCollector(const XmlText& text) : text_(text) {}
  bool for_each(pugi::xml_node& n) override {
    // Looks at every node whatever its tag, so a new element with a "file" attribute is collected
    // without a change here. Nodes without the attribute give a null one and are passed over.
    if (pugi::xml_attribute a = n.attribute("file")) {
      checkPath(n, text_, a.value());
      files.insert(a.value());
    }
    return true;
  }
  // A set, so a file named by several elements is listed once.
  std::set<std::string> files;

private:
  const XmlText& text_;
};

} // namespace

std::unique_ptr<SymbolLibrary::Impl> loadLibrary(const ZipReader& zip, const SymbolLibrary::LoadOptions& options) {
  // A fresh Loader per call, since its caches and totals belong to a single load.
  return Loader(zip, options).run();
}

// Works from the XML alone: the files are neither opened nor looked for, and symbols are not
// built. The names come back sorted and without repeats, and a bad path throws as it does in a
// load.
std::vector<std::string> referencedFiles(const std::vector<std::uint8_t>& xml) {
  // Tested here because these bytes do not pass through Loader::read. The message spells out the
  // limit, so it has to change along with the constant.
  if (xml.size() > MAX_DESCRIPTION_BYTES) throw LoadError("library.xml is larger than the allowed 16 MiB");
  Description d;
  parseDescription(xml, d);
  FileCollector collect(*d.text);
  d.doc.traverse(collect);
  return {collect.files.begin(), collect.files.end()};
}

} // namespace qf::clip
