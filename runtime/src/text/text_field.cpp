#include "qf/text.hpp"

#include "text/font_registry.hpp"
#include "text/text_field_impl.hpp"
#include "text/text_layout.hpp"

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

// Where a line that does not fill the box stands in it: 0 left, 1 right.
double alignmentFactor(TextAlign a) { return a == TextAlign::Center ? 0.5 : a == TextAlign::Right ? 1 : 0; }

} // namespace

unsigned long test_hooks::textLayouts() { return text_layout::made(); }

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
  if (m.paragraphs.empty() || m.stale || m.laidOutFor != in || m.paragraph != paragraph) {
    bool reuse = m.laidOutFor == in && m.paragraph == paragraph;
    m.paragraph = paragraph;
    text_layout::update(m, in, reuse);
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
int TextField::numLines() const {
  int lines = 0;
  for (const auto& p : laidOut().paragraphs) lines += pango_layout_get_line_count(p.layout);
  return lines;
}
int TextField::unknownGlyphs() const {
  int unknown = 0;
  for (const auto& p : laidOut().paragraphs) unknown += pango_layout_get_unknown_glyphs_count(p.layout);
  return unknown;
}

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
