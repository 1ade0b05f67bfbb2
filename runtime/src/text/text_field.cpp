#include "qf/text.hpp"

#include "text/font_registry.hpp"
#include "text/text_field_impl.hpp"

#include "qf/internal/test_hooks.hpp"

#include <pango/pangocairo.h>

#include <tuple>

namespace qf {
namespace {

// Space between the box and the text on every side.
constexpr double kGutter = 2;

// The characters a format call means: begin -1 all of them, end -1 the one at begin.
std::pair<int, int> characterRange(int begin, int end, int length) {
  if (begin < 0) return {0, length};
  if (end < 0) end = begin + 1;
  begin = std::min(begin, length);
  return {begin, std::clamp(end, begin, length)};
}

void addAttribute(PangoAttrList* list, PangoAttribute* a, int begin, int end) {
  a->start_index = guint(begin);
  a->end_index = guint(end);
  pango_attr_list_insert(list, a);
}

guint16 channel(std::uint32_t rgb, int shift) { return guint16(((rgb >> shift) & 255) * 257); }

PangoAttrList* attributesOf(const TextField::Impl& m) {
  const FontRegistry& fonts = FontRegistry::instance();
  PangoAttrList* list = pango_attr_list_new();
  for (const auto& run : m.formats.runs()) {
    TextFormat f = completed(run.format);
    int begin = m.layoutIndex(run.begin), end = m.layoutIndex(run.end);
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

PangoAlignment pangoAlignment(TextAlign a) {
  switch (a) {
  case TextAlign::Center: return PANGO_ALIGN_CENTER;
  case TextAlign::Right: return PANGO_ALIGN_RIGHT;
  default: return PANGO_ALIGN_LEFT;
  }
}

unsigned long layouts = 0;

// Where a line that does not fill the box stands in it: 0 left, 1 right.
double alignmentFactor(TextAlign a) { return a == TextAlign::Center ? 0.5 : a == TextAlign::Right ? 1 : 0; }

void layOut(TextField::Impl& m, const TextField::Impl::Inputs& in) {
  ++layouts;
  if (m.layout) g_object_unref(m.layout);
  m.layout = pango_layout_new(FontRegistry::instance().context());
  m.password = in.password;
  std::string shown = in.password ? std::string(std::size_t(m.length), '*') : m.text;
  pango_layout_set_text(m.layout, shown.data(), int(shown.size()));
  PangoAttrList* attributes = attributesOf(m);
  pango_layout_set_attributes(m.layout, attributes);
  pango_attr_list_unref(attributes);

  const TextFormat& p = m.paragraph;
  // The font of an empty text and of the caret on an empty last line.
  PangoFontDescription* base = FontRegistry::instance().describe(*p.font, *p.bold, *p.italic, *p.size);
  pango_layout_set_font_description(m.layout, base);
  pango_font_description_free(base);
  pango_layout_set_width(m.layout, in.wordWrap ? pango_units_from_double(std::max(in.wrapWidth, 0.0)) : -1);
  // Words longer than the line break between characters.
  pango_layout_set_wrap(m.layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(m.layout, pangoAlignment(*p.align));
  pango_layout_set_justify(m.layout, *p.align == TextAlign::Justify);
  pango_layout_set_indent(m.layout, pango_units_from_double(*p.indent));
  pango_layout_set_spacing(m.layout, pango_units_from_double(*p.leading));
  pango_layout_get_extents(m.layout, nullptr, &m.extents);
}

} // namespace

unsigned long test_hooks::textLayouts() { return layouts; }

void TextField::Impl::replace(int begin, int end, const std::string& s, const TextFormat& f) {
  std::size_t from = utf8::offset(text, begin), to = utf8::offset(text, end);
  text.replace(from, to - from, s);
  int count = utf8::length(s);
  formats.erase(begin, end);
  formats.insert(begin, count, f);
  length += count - (end - begin);
}

int TextField::Impl::charIndex(int layoutByte) const {
  if (password) return layoutByte;
  return int(g_utf8_pointer_to_offset(text.data(), text.data() + std::clamp<std::size_t>(layoutByte, 0, text.size())));
}

TextField::TextField() : impl_(std::make_unique<Impl>()) {}
TextField::~TextField() = default;

TextField::Impl& TextField::laidOut() const {
  Impl& m = *impl_;
  TextFormat paragraph = m.formats.at(0, defaultTextFormat);
  double margins = *paragraph.leftMargin + *paragraph.rightMargin;
  Impl::Inputs in{FontRegistry::instance().generation(), wordWrap, displayAsPassword,
                  wordWrap ? m.width - 2 * kGutter - margins : 0, m.length ? TextFormat{} : defaultTextFormat};
  if (!m.layout || m.stale || m.laidOutFor != in) {
    m.paragraph = paragraph;
    layOut(m, in);
    m.laidOutFor = in;
    m.stale = false;
  }
  double textW = pango_units_to_double(m.extents.width), textH = pango_units_to_double(m.extents.height);
  if (autoSize != AutoSize::None) {
    double w = wordWrap ? m.width : textW + 2 * kGutter + margins;
    if (w != m.width) {
      // The kept edge stays where it is in the parent, whatever the transform.
      double moved = (m.width - w) * (autoSize == AutoSize::Center ? 0.5 : autoSize == AutoSize::Right ? 1 : 0);
      Matrix toParent = localMatrix();
      // Layout state is cached behind a const interface; the field itself is never const.
      auto& self = const_cast<TextField&>(*this);
      self.x += toParent.a * moved;
      self.y += toParent.b * moved;
      m.width = w;
    }
    m.height = textH + 2 * kGutter;
  }
  double shift = 0;
  if (!wordWrap) {
    double room = m.width - 2 * kGutter - margins - textW;
    shift = std::max(0.0, room * alignmentFactor(*m.paragraph.align));
  }
  m.origin = {kGutter + *m.paragraph.leftMargin + shift, kGutter};
  return m;
}

void TextField::textChanged() {
  impl_->stale = true;
  ++impl_->revision;
  impl_->clampSelection();
  // The box follows the text at once, so that a position set next is kept.
  if (autoSize != AutoSize::None) laidOut();
}

const std::string& TextField::text() const { return impl_->text; }
int TextField::length() const { return impl_->length; }

void TextField::setText(const std::string& utf8) {
  Impl& m = *impl_;
  std::string clean = utf8::sanitized(utf8);
  int length = utf8::length(clean);
  FormatRuns formats;
  formats.reset(length, defaultTextFormat);
  m.anchor = m.caret = length;
  // Games set their labels every frame; the same text in the same format keeps its layout.
  if (clean == m.text && formats == m.formats) return;
  m.text = std::move(clean);
  m.length = length;
  m.formats = std::move(formats);
  textChanged();
}

void TextField::appendText(const std::string& utf8) {
  Impl& m = *impl_;
  m.replace(m.length, m.length, utf8::sanitized(utf8), defaultTextFormat);
  textChanged();
}

void TextField::setTextFormat(const TextFormat& f, int begin, int end) {
  Impl& m = *impl_;
  std::tie(begin, end) = characterRange(begin, end, m.length);
  if (begin == end) return;
  FormatRuns before = m.formats;
  m.formats.apply(characterPart(f), begin, end);
  // Paragraph members reach from the break before `begin` to the break that ends the last character's paragraph.
  std::u32string chars = utf8::decode(m.text);
  int first = begin, last = end;
  while (first > 0 && !utf8::isLineBreak(chars[std::size_t(first - 1)])) --first;
  while (last < m.length && !utf8::isLineBreak(chars[std::size_t(last - 1)])) ++last;
  m.formats.apply(paragraphPart(f), first, last);
  if (m.formats != before) textChanged();
}

TextFormat TextField::getTextFormat(int begin, int end) const {
  const Impl& m = *impl_;
  std::tie(begin, end) = characterRange(begin, end, m.length);
  if (begin == end) return completed(defaultTextFormat);
  return m.formats.common(begin, end);
}

double TextField::textWidth() const { return pango_units_to_double(laidOut().extents.width); }
double TextField::textHeight() const { return pango_units_to_double(laidOut().extents.height); }
int TextField::numLines() const { return pango_layout_get_line_count(laidOut().layout); }
int TextField::unknownGlyphs() const { return pango_layout_get_unknown_glyphs_count(laidOut().layout); }

void TextField::setWidth(double w) {
  // The box takes the size, so that the field reads back as that wide.
  impl_->width = std::max(0.0, scaleX != 0 ? w / std::abs(scaleX) : w);
  if (autoSize != AutoSize::None) laidOut();
}

void TextField::setHeight(double h) {
  impl_->height = std::max(0.0, scaleY != 0 ? h / std::abs(scaleY) : h);
  if (autoSize != AutoSize::None) laidOut();
}

Rect TextField::contentBounds() const {
  const Impl& m = laidOut();
  return {0, 0, m.width, m.height};
}

bool TextField::hitTestContent(Point local) const { return contentBounds().contains(local); }

} // namespace qf
