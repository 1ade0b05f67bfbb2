#include "svg_check.hpp"

#include "xml_reader.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

namespace qf::clip {
namespace {

constexpr const char* SVG_NAMESPACE = "http://www.w3.org/2000/svg";
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
// Embedded pictures are held to a library's own picture limits.
constexpr std::uint32_t MAX_PICTURE_SIDE = 8192;
constexpr std::uint64_t MAX_PICTURE_PIXELS = 32u << 20;
// How deep the walk through elements and the elements they use may go.
constexpr int MAX_REFERENCE_DEPTH = 512;

struct Refused {
  std::string reason;
};

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

bool startsIgnoringCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && equalsIgnoringCase(s.substr(0, prefix.size()), prefix);
}

// For a string that ends at its NUL, read no further than its first difference.
bool startsIgnoringCase(const char* s, std::string_view prefix) {
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (asciiLower(s[i]) != asciiLower(prefix[i])) return false;
  return true;
}

// The characters that begin what checkValue looks for, and the end of a value.
constexpr std::array<bool, 256> MAY_BEGIN_A_CHECK = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {'\0', '\\', '@', 'u', 'U'}) table[c] = true;
  return table;
}();

// The part of a qualified name after its prefix.
std::string_view localName(std::string_view name) {
  std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// An id reference, "#id", with nothing around it.
std::optional<std::string_view> fragmentOf(std::string_view ref) {
  if (ref.size() < 2 || ref.front() != '#') return std::nullopt;
  ref.remove_prefix(1);
  if (std::any_of(ref.begin(), ref.end(), [](char c) { return isSpace(c) || c == '#'; })) return std::nullopt;
  return ref;
}

// Elements that run code, embed other documents or change over time: none
// of them is drawn as art.
const std::array<std::string_view, 10> REFUSED_ELEMENTS = {
    "script", "handler", "listener", "foreignObject", "include",
    "set",    "animate", "animateMotion", "animateColor", "animateTransform"};

// Elements whose content is drawn only where something refers to it.
const std::array<std::string_view, 13> TEMPLATE_ELEMENTS = {
    "defs",  "symbol", "clipPath", "mask",  "marker", "pattern", "linearGradient",
    "radialGradient", "filter", "style", "title", "desc", "metadata"};

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

class Checker {
public:
  explicit Checker(std::string_view text, std::map<std::string, bool, std::less<>>& drawnIds)
      : text_(text), drawnIds_(drawnIds) {}

  void check(pugi::xml_document& doc) {
    checkReadAlike(doc);
    for (pugi::xml_node n : doc.children()) {
      if (n.type() == pugi::node_doctype)
        refuse(n, "has a document type (<!DOCTYPE>); entity declarations and outside definitions are not allowed");
      if (n.type() == pugi::node_pi) refuse(n, "has a processing instruction <?" + std::string(n.name()) + "?>");
    }
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "svg") != 0) refuse(root, "the root element must be <svg>");
    if (std::strcmp(root.attribute("xmlns").value(), SVG_NAMESPACE) != 0)
      refuse(root, std::string("the root needs xmlns=\"") + SVG_NAMESPACE + "\"");
    walk(root, 1, false);
    // Without uses every element draws once: counting copies, which costs
    // a map entry per element, is left to documents that use elements.
    if (hasUses_) findIds(root);
    if ((hasUses_ ? copies(root, 0) : elements_) > MAX_SVG_ELEMENTS)
      refuse(root, "draws more than " + std::to_string(MAX_SVG_ELEMENTS) + " elements, uses counted");
  }

private:
  // librsvg's parser reads the bytes that were checked, so they must mean
  // to it what they meant to pugixml, which read them as UTF-8 up to the
  // first NUL and skipped text outside the root.
  void checkReadAlike(pugi::xml_document& doc) const {
    if (std::size_t nul = text_.find('\0'); nul != std::string_view::npos)
      refuseAt(std::ptrdiff_t(nul), "holds a NUL byte");
    std::string_view start = text_;
    if (start.starts_with(UTF8_BOM)) start.remove_prefix(UTF8_BOM.size());
    std::size_t first = std::min(start.find_first_not_of(" \t\r\n"), start.size());
    if (first == start.size() || start[first] != '<')
      refuseAt(std::ptrdiff_t(text_.size() - start.size() + first), "has text before its first markup (is it UTF-8?)");
    int roots = 0;
    for (pugi::xml_node n : doc.children()) {
      std::string_view encoding = n.type() == pugi::node_declaration ? n.attribute("encoding").value() : "";
      if (!encoding.empty() && !equalsIgnoringCase(encoding, "UTF-8"))
        refuse(n, "is declared in " + std::string(encoding) + ": only UTF-8 is read");
      if (n.type() == pugi::node_element && ++roots > 1)
        refuseAt(n.offset_debug(), "has a second root element <" + std::string(n.name()) + ">");
    }
  }

  [[noreturn]] void refuse(pugi::xml_node n, const std::string& what) const {
    std::string tag = n.type() == pugi::node_element ? "<" + std::string(n.name()) + ">: " : "";
    refuseAt(n.offset_debug(), tag + what);
  }

  [[noreturn]] void refuseAt(std::ptrdiff_t offset, const std::string& what) const {
    // Lines are counted only for a refusal: most documents pass.
    std::string where = offset >= 0 ? "line " + std::to_string(XmlText(text_).lineOf(offset)) + ": " : "";
    throw Refused{where + what};
  }

  void walk(pugi::xml_node n, int depth, bool inTemplate) {
    if (depth > MAX_SVG_DEPTH) refuse(n, "elements nest deeper than " + std::to_string(MAX_SVG_DEPTH) + " levels");
    std::string_view local = localName(n.name());
    ++elements_;
    hasUses_ = hasUses_ || local == "use";
    for (std::string_view refused : REFUSED_ELEMENTS)
      if (equalsIgnoringCase(local, refused)) refuse(n, "is not allowed in art (nothing in it would be drawn)");
    bool isStyle = equalsIgnoringCase(local, "style");
    inTemplate = inTemplate || std::any_of(TEMPLATE_ELEMENTS.begin(), TEMPLATE_ELEMENTS.end(),
                                           [&](std::string_view t) { return local == t; });
    bool hasId = false;
    for (pugi::xml_attribute a : n.attributes()) {
      const char *name = a.name(), *value = a.value();
      checkAttribute(n, name, value);
      // The first element of an id is the one references reach.
      if (!hasId && std::strcmp(name, "id") == 0) {
        hasId = true;
        drawnIds_.try_emplace(value, !inTemplate);
      }
    }
    // librsvg reads all the text of a <style> element as one sheet, what
    // comments cut apart joined again: it is checked so.
    std::string style;
    for (pugi::xml_node c : n.children()) {
      switch (c.type()) {
      case pugi::node_element: walk(c, depth + 1, inTemplate); break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        if (isStyle) style += c.value();
        break;
      case pugi::node_pi: refuse(c, "has a processing instruction <?" + std::string(c.name()) + "?>");
      default: break;
      }
    }
    if (isStyle) checkValue(n, style.c_str(), true);
  }

  void checkAttribute(pugi::xml_node n, std::string_view name, const char* value) {
    std::string_view local = localName(name);
    bool prefixed = local.size() != name.size();
    if (startsIgnoringCase(local, "on") && !startsIgnoringCase(name, "xmlns"))
      refuse(n, "event attribute " + std::string(name) + " is not allowed");
    if (name == "xml:base") refuse(n, "xml:base is not allowed");
    if (equalsIgnoringCase(local, "href")) {
      checkReference(n, name, value);
      return;
    }
    // Namespace declarations name a namespace, and prefixed attributes
    // (an editor's own) are not read by librsvg; every other value may be
    // read as CSS.
    if (name == "xmlns" || startsIgnoringCase(name, "xmlns:")) return;
    checkValue(n, value, !prefixed || equalsIgnoringCase(local, "style"));
  }

  void checkReference(pugi::xml_node n, std::string_view name, std::string_view value) {
    if (fragmentOf(value)) return;
    std::string_view local = localName(n.name());
    if (startsIgnoringCase(value, "data:") && (local == "image" || local == "feImage")) {
      checkEmbeddedPicture(n, value);
      return;
    }
    refuse(n, std::string(name) + " \"" + std::string(value.substr(0, 80)) +
                  "\" reaches outside the document (only #id references are allowed)");
  }

  // Only PNG pictures, in base64, within a library's picture limits.
  void checkEmbeddedPicture(pugi::xml_node n, std::string_view url) {
    constexpr std::string_view prefix = "data:image/png;base64,";
    if (!startsIgnoringCase(url, prefix)) refuse(n, "embedded pictures must be PNG in base64 (data:image/png;base64,)");
    std::string_view data = url.substr(prefix.size());
    std::vector<std::uint8_t> head;
    std::uint32_t bits = 0;
    int count = 0;
    std::size_t padding = 0;
    for (char c : data) {
      if (isSpace(c)) continue;
      if (c == '=') {
        ++padding;
        continue;
      }
      int v = base64Value(c);
      if (v < 0 || padding > 0) refuse(n, "the embedded picture is not valid base64");
      bits = bits << 6 | std::uint32_t(v);
      if (++count == 4) {
        if (head.size() < 24)
          for (int shift : {16, 8, 0}) head.push_back(std::uint8_t(bits >> shift));
        bits = 0, count = 0;
      }
    }
    static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (padding > 2 || head.size() < 24 || std::memcmp(head.data(), SIGNATURE, 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
      refuse(n, "the embedded picture is not a PNG picture");
    auto be32 = [&](std::size_t at) {
      return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 | std::uint32_t(head[at + 2]) << 8 |
             head[at + 3];
    };
    std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE || std::uint64_t(w) * h > MAX_PICTURE_PIXELS)
      refuse(n, "the embedded picture is " + std::to_string(w) + " by " + std::to_string(h) +
                    " pixels, more than allowed");
    // librsvg keeps every picture decoded: all of them together stay within one picture's limit.
    embeddedPixels_ += std::uint64_t(w) * h;
    if (embeddedPixels_ > MAX_PICTURE_PIXELS)
      refuse(n, "the embedded pictures together have more than " + std::to_string(MAX_PICTURE_PIXELS) + " pixels");
  }

  // One pass over a value: every url( must hold #id; read as CSS (from a
  // <style> element or a style or presentation attribute), no imports and
  // no escapes either (they could spell any). Most values hold none of the
  // characters these begin with, and are skipped over to their end.
  void checkValue(pugi::xml_node n, const char* value, bool css) {
    for (const char* at = value;; ++at) {
      while (!MAY_BEGIN_A_CHECK[static_cast<unsigned char>(*at)]) ++at;
      char c = *at;
      if (c == '\0') return;
      if (css && c == '\\') refuse(n, "escapes (\\) are not allowed in CSS");
      if (css && c == '@' && startsIgnoringCase(at + 1, "import")) refuse(n, "@import is not allowed");
      if ((c == 'u' || c == 'U') && startsIgnoringCase(at, "url(")) {
        checkUrl(n, at + 4);
        at += 3;
      }
    }
  }

  // What follows "url(".
  void checkUrl(pugi::xml_node n, std::string_view rest) {
    std::size_t close = rest.find(')');
    if (close == std::string_view::npos) refuse(n, "url( is not closed");
    std::string_view inside = trimmed(rest.substr(0, close));
    if (inside.size() >= 2 && (inside.front() == '"' || inside.front() == '\'') && inside.back() == inside.front())
      inside = inside.substr(1, inside.size() - 2);
    if (!fragmentOf(inside))
      refuse(n, "url(" + std::string(inside.substr(0, 80)) + ") reaches outside the document (only url(#id) is allowed)");
  }

  // The first element of each id, which uses reach.
  void findIds(pugi::xml_node n) {
    if (pugi::xml_attribute id = n.attribute("id")) ids_.try_emplace(id.value(), n);
    for (pugi::xml_node c : n.children())
      if (c.type() == pugi::node_element) findIds(c);
  }

  // How many elements drawing `n` may make, elements used by <use> counted
  // as copies; capped just past the limit.
  std::size_t copies(pugi::xml_node n, int depth) {
    if (depth > MAX_REFERENCE_DEPTH) refuse(n, "uses of elements nest too deeply");
    if (auto it = copies_.find(n.internal_object()); it != copies_.end()) return it->second;
    open_.insert(n.internal_object());
    std::size_t total = 1;
    auto add = [&](std::size_t more) { total = std::min(total + more, MAX_SVG_ELEMENTS + 1); };
    for (pugi::xml_node c : n.children())
      if (c.type() == pugi::node_element) add(copies(c, depth + 1));
    if (localName(n.name()) == "use")
      for (pugi::xml_attribute a : n.attributes())
        if (equalsIgnoringCase(localName(a.name()), "href"))
          if (auto id = fragmentOf(a.value()))
            if (auto target = ids_.find(*id); target != ids_.end()) {
              if (open_.count(target->second.internal_object())) refuse(n, "uses an element that contains it");
              add(copies(target->second, depth + 1));
            }
    open_.erase(n.internal_object());
    copies_[n.internal_object()] = total;
    return total;
  }

  std::string_view text_;
  std::map<std::string_view, pugi::xml_node> ids_;
  std::map<std::string, bool, std::less<>>& drawnIds_;
  std::map<const void*, std::size_t> copies_;
  // The elements whose copies are being counted: one of them used again is a loop.
  std::set<const void*> open_;
  std::uint64_t embeddedPixels_ = 0;
  std::size_t elements_ = 0;
  bool hasUses_ = false;
};

} // namespace

std::optional<CheckedSvg> checkedSvg(std::span<const std::uint8_t> bytes, std::string* refusal) {
  if (bytes.size() > MAX_SVG_BYTES) {
    *refusal = "larger than the allowed " + std::to_string(MAX_SVG_BYTES >> 20) + " MiB";
    return std::nullopt;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  pugi::xml_document doc;
  // Document types and processing instructions are kept, to be refused,
  // and the declaration, for its encoding; only the five predefined
  // entities and character references are read.
  pugi::xml_parse_result r = doc.load_buffer(
      bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_doctype | pugi::parse_pi | pugi::parse_declaration,
      pugi::encoding_utf8);
  if (!r) {
    *refusal = "line " + std::to_string(XmlText(text).lineOf(r.offset)) + ": not well-formed XML: " + r.description();
    return std::nullopt;
  }
  CheckedSvg checked;
  try {
    Checker(text, checked.ids).check(doc);
  } catch (const Refused& e) {
    *refusal = e.reason;
    return std::nullopt;
  }
  pugi::xml_node root = doc.document_element();
  checked.viewBox = root.attribute("viewBox").value();
  checked.width = root.attribute("width").value();
  checked.height = root.attribute("height").value();
  return checked;
}

} // namespace qf::clip
