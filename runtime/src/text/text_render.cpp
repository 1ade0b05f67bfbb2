// Drawing a text field: background, selection, text, caret and border.
#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

#include "text/text_field_impl.hpp"
#include "text/text_layout.hpp"

#include <cairo.h>
#include <pango/pangocairo.h>

namespace qf {
namespace {

constexpr std::uint32_t kSelectionColor = 0xA8CEFF;

void setColor(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
}

void fillSelection(cairo_t* cr, TextField::Impl& m) {
  int begin = m.layoutIndex(m.selectionBegin()), end = m.layoutIndex(m.selectionEnd());
  setColor(cr, kSelectionColor);
  // The offsets count from the start of the whole text, so a single paragraph's layout would not
  // do.
  PangoLayoutIter* it = pango_layout_get_iter(text_layout::whole(m));
  do {
    int top = 0, bottom = 0, *ranges = nullptr, count = 0;
    pango_layout_iter_get_line_yrange(it, &top, &bottom);
    // A line with text in both directions can give several ranges. Each is a pair of x positions
    // in Pango units, in an array the caller frees.
    pango_layout_line_get_x_ranges(pango_layout_iter_get_line_readonly(it), begin, end, &ranges, &count);
    for (int i = 0; i < count; ++i)
      cairo_rectangle(cr, m.origin.x + pango_units_to_double(ranges[2 * i]), m.origin.y + pango_units_to_double(top),
                      pango_units_to_double(ranges[2 * i + 1] - ranges[2 * i]), pango_units_to_double(bottom - top));
    g_free(ranges);
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  cairo_fill(cr);
}

void drawCaret(cairo_t* cr, TextField::Impl& m, std::uint32_t color) {
  PangoRectangle strong;
  // Where writing directions meet Pango has two cursor positions; only the strong one is drawn,
  // one unit wide.
  pango_layout_get_cursor_pos(text_layout::whole(m), m.layoutIndex(m.caret), &strong, nullptr);
  setColor(cr, color);
  cairo_rectangle(cr, m.origin.x + pango_units_to_double(strong.x), m.origin.y + pango_units_to_double(strong.y), 1,
                  pango_units_to_double(strong.height));
  cairo_fill(cr);
}

} // namespace

std::uint64_t TextField::contentRevision() const {
  // Laid out first, since an automatic size moves and sizes the box.
  const Impl& m = laidOut();
  const Stage* s = stage();
  bool focused = type == TextFieldType::Input && s && s->focus() == this;
  // The digest takes in the state renderContent draws from. A new member that changes the picture
  // has to be added here too, or the value stays the same when the picture changes.
  Digest d;
  d.add(m.layoutGeneration);
  d.add(m.revision), d.add(m.width), d.add(m.height);
  const Impl::Inputs& in = *m.laidOutFor;
  d.add(in.fontGeneration), d.add(in.wordWrap), d.add(in.password), d.add(in.wrapWidth);
  const TextFormat& f = in.emptyFormat;
  d.add(f.font), d.add(f.size), d.add(f.color), d.add(f.bold), d.add(f.italic), d.add(f.underline), d.add(f.align);
  d.add(f.leading), d.add(f.letterSpacing), d.add(f.leftMargin), d.add(f.rightMargin), d.add(f.indent);
  d.add(background), d.add(backgroundColor), d.add(border), d.add(borderColor), d.add(focused);
  // Selection and caret are drawn only in a focused input field, so moving them elsewhere leaves
  // the value alone.
  if (focused) {
    d.add(m.anchor), d.add(m.caret);
    d.add(m.formats.at(m.caret - 1, defaultTextFormat).color);
  }
  return d.value();
}

void TextField::renderContent(RenderContext& rc) const {
  Impl& m = laidOut();
  cairo_t* cr = rc.cairo();
  cairo_save(cr);
  if (background) {
    setColor(cr, backgroundColor);
    cairo_rectangle(cr, 0, 0, m.width, m.height);
    cairo_fill(cr);
  }
  // This inner state carries the clip, which keeps selection, text and caret inside the box and is
  // dropped again before the border.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, m.width, m.height);
  cairo_clip(cr);
  const Stage* s = stage();
  bool focused = type == TextFieldType::Input && s && s->focus() == this;
  // Filled before the text so that the letters stand on top of it. An empty selection gets a caret
  // instead, drawn after the text.
  if (focused && m.selectionBegin() != m.selectionEnd()) fillSelection(cr, m);
  // The box never scrolls: paragraphs below it never show.
  int bottom = pango_units_from_double(m.height - m.origin.y);
  for (const auto& p : m.paragraphs) {
    if (p.top >= bottom) break;
    cairo_move_to(cr, m.origin.x, m.origin.y + pango_units_to_double(p.top));
    pango_cairo_show_layout(cr, p.layout);
  }
  if (focused && m.selectionBegin() == m.selectionEnd())
    drawCaret(cr, m, *m.formats.at(m.caret - 1, defaultTextFormat).color);
  cairo_restore(cr);
  if (border) {
    setColor(cr, borderColor);
    cairo_set_line_width(cr, 1);
    // A stroke lies half on each side of its path, so the path runs half a unit inside: at a width
    // of 100 it goes from 0.5 to 99.5 and covers 0 to 100.
    cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, m.width - 1), std::max(0.0, m.height - 1));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

} // namespace qf
