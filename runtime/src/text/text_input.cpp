// Typing into input fields: restriction, the selection and the caret.
#include "qf/text.hpp"

#include "text/char_restriction.hpp"
#include "text/text_field_impl.hpp"
#include "text/text_layout.hpp"

#include <climits>

namespace qf {

namespace {
// How many characters may replace the selection before the field is full.
int room(const TextField::Impl& m, int maxChars) {
  if (maxChars <= 0) return INT_MAX;
  // The selected characters make way, so they don't count: with maxChars 10, a length of 8 and 3
  // selected, 5 may come in. A text already over the limit gives 0, not a negative count.
  return std::max(0, maxChars - (m.length - (m.selectionEnd() - m.selectionBegin())));
}
} // namespace

void TextField::insertTyped(const std::string& utf8) {
  if (type != TextFieldType::Input) return;
  // A listener may drop the last reference to the field.
  auto keep = weak_from_this().lock();
  CharRestriction allowed(restrict);
  std::string typed;
  int count = 0, limit = room(*impl_, maxChars);
  for (char32_t c : utf8::decode(utf8::sanitized(utf8))) {
    if (count == limit) break;
    // A line break depends on multiline alone; the restriction is asked only about other
    // characters. Refused ones are skipped and don't use up the limit.
    if (utf8::isLineBreak(c) ? !multiline : !allowed.allows(c)) continue;
    utf8::append(typed, c);
    ++count;
  }
  if (typed.empty()) return;
  TextEvent input(TextEvent::TEXT_INPUT, typed);
  if (!dispatchEvent(input)) return;

  // Listeners may have changed the text meanwhile.
  Impl& m = *impl_;
  m.clampSelection();
  // Counted again, since a listener may have changed the text or the selection; typed is then cut
  // at a character boundary to what still fits.
  int fits = std::min(count, room(m, maxChars));
  if (fits == 0) return;
  typed.resize(utf8::offset(typed, fits));
  int at = m.selectionBegin();
  m.replace(at, m.selectionEnd(), typed, defaultTextFormat);
  m.anchor = m.caret = at + fits;
  textChanged();
  dispatchEvent(Event(Event::CHANGE, true));
}

void TextField::backspace() {
  if (type != TextFieldType::Input) return;
  Impl& m = *impl_;
  int begin = m.selectionBegin(), end = m.selectionEnd();
  // With nothing selected the character before the caret goes; at the start of the text nothing
  // changes and no CHANGE is sent.
  if (begin == end) {
    if (begin == 0) return;
    --begin;
  }
  m.replace(begin, end, {}, defaultTextFormat);
  m.anchor = m.caret = begin;
  textChanged();
  dispatchEvent(Event(Event::CHANGE, true));
}

int TextField::caretIndex() const { return impl_->caret; }
int TextField::selectionBeginIndex() const { return impl_->selectionBegin(); }
int TextField::selectionEndIndex() const { return impl_->selectionEnd(); }

void TextField::setSelection(int begin, int end) {
  // The order is kept: with begin above end the caret stands at the lower index.
  impl_->anchor = begin;
  impl_->caret = end;
  impl_->clampSelection();
}

void TextField::moveCaret(int delta, bool extendSelection) {
  Impl& m = *impl_;
  m.caret = std::clamp(m.caret + delta, 0, m.length);
  if (!extendSelection) m.anchor = m.caret;
}

int TextField::caretIndexAtPoint(Point local) const {
  Impl& m = laidOut();
  int index = 0, trailing = 0;
  pango_layout_xy_to_index(text_layout::whole(m), pango_units_from_double(local.x - m.origin.x),
                           pango_units_from_double(local.y - m.origin.y), &index, &trailing);
  // trailing is above 0 when the point lies on the far half of a character, which puts the caret
  // after it.
  return std::min(m.charIndex(index) + trailing, m.length);
}

} // namespace qf
