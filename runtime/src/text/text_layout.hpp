#pragma once
// A text field's text as Pango lays it out: one layout a paragraph, stacked
// the way one layout of the whole text stacks its lines, so that a change
// lays out only the paragraphs that differ. A log that grows at its end and
// loses lines at its start then costs the lines that changed, not the whole.
// Where stacking would place lines otherwise (a password shown as
// asterisks, lines centred or set right without wrapping, which align on the
// widest line of all) the whole text is one paragraph.
#include "text/text_field_impl.hpp"

namespace qf::text_layout {

// Brings m's paragraphs and extents up to date with its text, formats,
// paragraph format and `in`; `reuse` keeps the layouts of paragraphs that
// stayed the same (false when `in` or the paragraph format changed).
void update(TextField::Impl& m, const TextField::Impl::Inputs& in, bool reuse);
// The whole text in one layout, for work in text offsets (caret, selection,
// the character at a point); made when first asked after a change.
PangoLayout* whole(TextField::Impl& m);
// Layouts made since the program started.
unsigned long made();

} // namespace qf::text_layout
