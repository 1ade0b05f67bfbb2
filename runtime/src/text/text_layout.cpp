/*
 * Turns a field's text and format runs into Pango layouts. An update splits the text at line
 * breaks where paragraphs can be stacked, gives each piece a key of its characters and formats,
 * takes over an earlier layout with the same key or makes a new one, then stacks and measures
 * them. Wrap width, alignment and leading aren't in the key, so the caller has to refuse reuse
 * when they change. The layout of the whole text is made later, on request, from the inputs stored
 * with the field.
 */
#include "text/text_layout.hpp"

#include "text/font_registry.hpp"

#include <unordered_map>

namespace qf::text_layout {
namespace {

unsigned long layouts = 0;

// Characters [charBegin, charEnd) of the text, at bytes [byteBegin, byteEnd).
struct Span {
  int charBegin, charEnd;
  std::size_t byteBegin, byteEnd;
};

void addAttribute(PangoAttrList* list, PangoAttribute* a, int begin, int end) {
  a->start_index = guint(begin);
  a->end_index = guint(end);
  pango_attr_list_insert(list, a);
}

// 255 * 257 is 65535, so an 8-bit channel spreads over Pango's full 16-bit range.
guint16 channel(std::uint32_t rgb, int shift) { return guint16(((rgb >> shift) & 255) * 257); }

// Justify counts as left here, which also lets update stack justified paragraphs; layOut switches
// justification on separately.
PangoAlignment pangoAlignment(TextAlign a) {
  switch (a) {
  case TextAlign::Center: return PANGO_ALIGN_CENTER;
  case TextAlign::Right: return PANGO_ALIGN_RIGHT;
  default: return PANGO_ALIGN_LEFT;
  }
}

// Byte offset in the span's layout of character `index` of the text.
int layoutByte(const TextField::Impl& m, const Span& s, int index) {
  if (m.password) return index - s.charBegin;
  std::string_view text(m.text.data() + s.byteBegin, s.byteEnd - s.byteBegin);
  return int(utf8::offset(text, index - s.charBegin));
}

PangoAttrList* attributesOver(const TextField::Impl& m, const Span& s) {
  const FontRegistry& fonts = FontRegistry::instance();
  PangoAttrList* list = pango_attr_list_new();
  for (const auto& run : m.formats.runs()) {
    int first = std::max(run.begin, s.charBegin), last = std::min(run.end, s.charEnd);
    if (first >= last) continue;
    TextFormat f = completed(run.format);
    int begin = layoutByte(m, s, first), end = layoutByte(m, s, last);
    PangoFontDescription* d = fonts.describe(*f.font, *f.bold, *f.italic, *f.size);
    addAttribute(list, pango_attr_font_desc_new(d), begin, end);
    pango_font_description_free(d);
    addAttribute(list, pango_attr_foreground_new(channel(*f.color, 16), channel(*f.color, 8), channel(*f.color, 0)),
                 begin, end);
    if (*f.underline) addAttribute(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), begin, end);
    if (*f.letterSpacing != 0)
      addAttribute(list, pango_attr_letter_spacing_new(pango_units_from_double(*f.letterSpacing)), begin, end);
  }
  return list;
}

// The font an empty line takes: in one layout of the whole text, that of the
// line break ending it, or the layout's own after the last break.
TextFormat baseFontOf(const TextField::Impl& m, const Span& s) {
  if (s.charBegin == s.charEnd && s.charEnd < m.length) return m.formats.at(s.charBegin, m.paragraph);
  return m.paragraph;
}

void appendFormat(std::string& key, const TextFormat& f) {
  key += *f.font;
  // The NUL ends the font name so that it can't run into the numbers, which go in as raw bytes.
  key += '\0';
  for (double n : {*f.size, double(*f.color), double(*f.bold), double(*f.italic), double(*f.underline),
                   *f.letterSpacing}) {
    key.append(reinterpret_cast<const char*>(&n), sizeof n);
  }
}

// Everything that decides a paragraph's layout once the inputs are the same.
std::string keyOf(const TextField::Impl& m, const Span& s) {
  std::string key(m.text, s.byteBegin, s.byteEnd - s.byteBegin);
  key += '\0';
  for (const auto& run : m.formats.runs()) {
    int first = std::max(run.begin, s.charBegin), last = std::min(run.end, s.charEnd);
    if (first >= last) continue;
    // Counted from the paragraph's start, so that a paragraph keeps its key when text before it
    // grows or goes: a run over characters [12, 15) of a paragraph starting at 10 gives "2-5:".
    key += std::to_string(first - s.charBegin) + "-" + std::to_string(last - s.charBegin) + ":";
    appendFormat(key, completed(run.format));
  }
  // No run overlaps an empty paragraph, so the font that decides its height is added here.
  if (s.charBegin == s.charEnd) appendFormat(key, baseFontOf(m, s));
  return key;
}

PangoLayout* layOut(const TextField::Impl& m, const TextField::Impl::Inputs& in, const Span& s) {
  ++layouts;
  PangoLayout* layout = pango_layout_new(FontRegistry::instance().context());
  std::string shown = m.password ? std::string(std::size_t(s.charEnd - s.charBegin), '*')
                                 : m.text.substr(s.byteBegin, s.byteEnd - s.byteBegin);
  pango_layout_set_text(layout, shown.data(), int(shown.size()));
  PangoAttrList* attributes = attributesOver(m, s);
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);

  const TextFormat& p = m.paragraph;
  // The font of an empty line and of the caret on it.
  TextFormat font = baseFontOf(m, s);
  PangoFontDescription* base = FontRegistry::instance().describe(*font.font, *font.bold, *font.italic, *font.size);
  pango_layout_set_font_description(layout, base);
  pango_font_description_free(base);
  // Margins wider than the box make wrapWidth negative; it is held at 0, since Pango takes -1 as
  // no wrapping.
  pango_layout_set_width(layout, in.wordWrap ? pango_units_from_double(std::max(in.wrapWidth, 0.0)) : -1);
  // Words longer than the line break between characters.
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, pangoAlignment(*p.align));
  pango_layout_set_justify(layout, *p.align == TextAlign::Justify);
  pango_layout_set_indent(layout, pango_units_from_double(*p.indent));
  pango_layout_set_spacing(layout, pango_units_from_double(*p.leading));
  return layout;
}

// The paragraphs of the text: what lies between line breaks ("\r\n" is one).
template <class F> void forEachParagraph(const std::string& text, F&& f) {
  // f is called at least once: an empty text gives one empty span, and a text ending in a break
  // gives an empty last one.
  Span s{0, 0, 0, 0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r') {
      s.byteEnd = i;
      f(s);
      std::size_t breakBytes = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
      i += breakBytes - 1;
      // Break characters are one byte each, so breakBytes also counts characters: "a\r\nb" gives
      // characters [0, 1) and [3, 4).
      s = {s.charEnd + int(breakBytes), s.charEnd + int(breakBytes), i + 1, i + 1};
    } else if ((c & 0xC0) != 0x80) {
      ++s.charEnd;
    }
  }
  s.byteEnd = text.size();
  f(s);
}

} // namespace

void update(TextField::Impl& m, const TextField::Impl::Inputs& in, bool reuse) {
  if (m.layout) g_object_unref(std::exchange(m.layout, nullptr));
  // A multimap, since equal paragraphs such as two blank lines share a key but each needs a layout
  // of its own.
  std::unordered_multimap<std::string, PangoLayout*> before;
  for (auto& p : m.paragraphs) {
    if (reuse && !p.key.empty()) before.emplace(std::move(p.key), p.layout);
    else g_object_unref(p.layout);
  }
  m.paragraphs.clear();
  // Set before any layout is made, as layOut and layoutByte read it.
  m.password = in.password;
  bool stacked = !in.password && (in.wordWrap || pangoAlignment(*m.paragraph.align) == PANGO_ALIGN_LEFT);
  if (stacked) {
    forEachParagraph(m.text, [&](const Span& s) {
      std::string key = keyOf(m, s);
      auto it = before.find(key);
      PangoLayout* layout = it != before.end() ? it->second : layOut(m, in, s);
      // Taken out so that no second paragraph gets the same layout; what is left in the map at the
      // end is released.
      if (it != before.end()) before.erase(it);
      m.paragraphs.push_back({std::move(key), layout, 0});
    });
  } else {
    m.paragraphs.push_back({"", layOut(m, in, {0, m.length, 0, m.text.size()}), 0});
  }
  for (auto& [key, layout] : before) g_object_unref(layout);

  // Lines follow each other at their heights plus the leading, paragraph
  // breaks included.
  int spacing = pango_units_from_double(*m.paragraph.leading), top = 0, right = 0;
  m.extents = {};
  for (std::size_t i = 0; i < m.paragraphs.size(); ++i) {
    auto& p = m.paragraphs[i];
    PangoRectangle r;
    pango_layout_get_extents(p.layout, nullptr, &r);
    p.top = top;
    if (i == 0 || r.x < m.extents.x) m.extents.x = r.x;
    right = i == 0 ? r.x + r.width : std::max(right, r.x + r.width);
    // Overwritten by each paragraph, so no leading is counted after the last: heights of 20 and 20
    // with a spacing of 2 give tops 0 and 22 and a height of 42.
    m.extents.height = top + r.y + r.height;
    top += r.height + spacing;
  }
  m.extents.width = right - m.extents.x;
  ++m.layoutGeneration;
}

PangoLayout* whole(TextField::Impl& m) {
  // A lone paragraph already is the whole text and is shared; the extra reference lets both
  // holders release it on their own. Otherwise laidOutFor has to be set, as it is once laidOut has
  // run.
  if (!m.layout)
    m.layout = m.paragraphs.size() == 1 ? PANGO_LAYOUT(g_object_ref(m.paragraphs[0].layout))
                                        : layOut(m, *m.laidOutFor, {0, m.length, 0, m.text.size()});
  return m.layout;
}

unsigned long made() { return layouts; }

} // namespace qf::text_layout
