/*
 * Draws the benchmark scene with direct cairo and pango calls, doing the costly work ahead of the
 * frames. The constructor first makes the gradients, then renders each shape once into its own
 * picture through drawShape, which reads those gradients, and last lays out the texts. Each draw
 * call then copies the shape pictures, paints the bitmaps and shows the texts, later ones covering
 * earlier ones, and skips what lies outside the clip. The stored lists run parallel to the spec,
 * by group and shape or by text, so their order and length must match it.
 */
#include "scene.hpp"

#include "qf/internal/render.hpp"
#include "qf/internal/text_context.hpp"
#include "qf/text.hpp"

#include <cairo.h>
#include <cmath>
#include <pango/pangocairo.h>

namespace bench {
namespace {

// Splits 0xRRGGBB into cairo's 0 to 1 channels: 0xFF8800 becomes 1, 0.533, 0.
void setRgb(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
}

void addStop(cairo_pattern_t* p, double offset, std::uint32_t rgb) {
  cairo_pattern_add_color_stop_rgb(p, offset, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                                   (rgb & 255) / 255.0);
}

// Only the four corners are drawn, clockwise from the top right; cairo_arc joins each to the end
// of the one before with a straight line. The new sub-path keeps the first arc from being joined
// to an earlier point.
void roundRect(cairo_t* cr, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, w - r, r, r, -M_PI / 2, 0);
  cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
  cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void shapePath(cairo_t* cr, const ShapeSpec& s) {
  switch (s.kind) {
  case ShapeSpec::Kind::RoundRect: roundRect(cr, s.size, s.size * 0.75, s.size * 0.2); break;
  case ShapeSpec::Kind::Circle: cairo_arc(cr, s.size / 2, s.size / 2, s.size / 2, 0, 2 * M_PI); break;
  case ShapeSpec::Kind::Star: {
    auto points = starPoints(s.size);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
    break;
  }
  }
}

// A null clip means the whole frame, so everything meets it. Boxes that merely touch do not: with
// a clip ending at x = 10, a box starting at 10 is skipped.
bool meets(const qf::Rect* clip, double x, double y, double w, double h) {
  return !clip || (x < clip->right() && y < clip->bottom() && x + w > clip->x && y + h > clip->y);
}

} // namespace

DirectScene::DirectScene(const SceneSpec& s) : spec_(s) {
  for (const GroupSpec& g : s.groups) {
    gradients_.emplace_back();
    for (const ShapeSpec& shape : g.shapes) {
      cairo_pattern_t* p = nullptr;
      double half = shape.size / 2;
      // Runs from top to bottom over the full size, so a round rectangle, only 0.75 of that high,
      // ends three quarters of the way through the colours.
      if (shape.fill == ShapeSpec::Fill::Linear) p = cairo_pattern_create_linear(half, 0, half, shape.size);
      if (shape.fill == ShapeSpec::Fill::Radial) p = cairo_pattern_create_radial(half, half, 0, half, half, half);
      if (p) {
        // The colours swap for a radial fill: color2 sits at the centre and color at the rim.
        addStop(p, 0, shape.fill == ShapeSpec::Fill::Linear ? shape.color : shape.color2);
        addStop(p, 1, shape.fill == ShapeSpec::Fill::Linear ? shape.color2 : shape.color);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
      }
      // Solid shapes store a null too, which keeps the index equal to the shape's and tells
      // drawShape to use the plain colour.
      gradients_.back().push_back(p);
    }
  }
  for (std::size_t g = 0; g < s.groups.size(); ++g) {
    still_.emplace_back();
    for (std::size_t i = 0; i < s.groups[g].shapes.size(); ++i) {
      const ShapeSpec& shape = s.groups[g].shapes[i];
      // On whole pixels, as the runtime's vector drawings meet the grid.
      double x = std::round(s.groups[g].x + shape.x), y = std::round(s.groups[g].y + shape.y);
      // Half the outline lies outside the path, and one more pixel leaves room for smoothed edges.
      // At x = 100 with size 40 and line width 3, reach is 2.5, so the picture spans 97 to 143 and
      // is 46 wide.
      double reach = shape.lineWidth / 2 + 1;
      Picture p;
      p.x = int(std::floor(x - reach)), p.y = int(std::floor(y - reach));
      p.width = int(std::ceil(x + shape.size + reach)) - p.x, p.height = int(std::ceil(y + shape.size + reach)) - p.y;
      p.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
      cairo_t* pcr = cairo_create(p.surface);
      drawShape(pcr, g, i, x - p.x, y - p.y);
      cairo_destroy(pcr);
      // The picture's surface outlives the context that drew it and is released in the destructor.
      still_.back().push_back(p);
    }
  }
  for (const TextSpec& t : s.texts) {
    PangoLayout* layout = pango_layout_new(qf::textContext());
    PangoFontDescription* font = pango_font_description_from_string(qf::fonts::defaultFamily().c_str());
    // An absolute size is in device units, not points, so a size of 16 is 16 pixels, or 16384 in
    // Pango units.
    pango_font_description_set_absolute_size(font, t.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, t.text.c_str(), -1);
    layouts_.push_back(layout);
    // Marks the text just set as revision 0, so draw lays it out again only when another revision
    // is asked for.
    shownRevision_.push_back(0);
  }
}

DirectScene::~DirectScene() {
  for (auto& group : gradients_)
    for (cairo_pattern_t* p : group)
      if (p) cairo_pattern_destroy(p);
  for (auto& group : still_)
    for (Picture& p : group) cairo_surface_destroy(p.surface);
  for (PangoLayout* l : layouts_) g_object_unref(l);
}

void DirectScene::drawShape(cairo_t* cr, std::size_t g, std::size_t i, double x, double y) const {
  const ShapeSpec& s = spec_.groups[g].shapes[i];
  cairo_save(cr);
  cairo_translate(cr, x, y);
  shapePath(cr, s);
  if (gradients_[g][i]) cairo_set_source(cr, gradients_[g][i]);
  else setRgb(cr, s.color);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  if (s.lineWidth > 0) {
    // Keeps the path for the stroke that follows; a plain cairo_fill would clear it.
    cairo_fill_preserve(cr);
    setRgb(cr, s.lineColor);
    cairo_set_line_width(cr, s.lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DirectScene::draw(cairo_t* cr, const Motion& m, const qf::Rect* clip) {
  if (clip) {
    cairo_save(cr);
    cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
    cairo_clip(cr);
  }
  for (std::size_t g = 0; g < spec_.groups.size(); ++g) {
    const GroupSpec& group = spec_.groups[g];
    for (std::size_t i = 0; i < group.shapes.size(); ++i) {
      const Picture& p = still_[g][i];
      double x = group.x + group.shapes[i].x;
      // Moves the finished picture by whole pixels only, so it never has to be rendered again.
      // With x = 10.3 and a shift of 0.25, the rounded positions are 11 and 10, and the picture
      // moves by 1.
      int left = p.x + int(std::round(x + m.shapeShift) - std::round(x));
      if (!meets(clip, left, p.y, p.width, p.height)) continue;
      cairo_set_source_surface(cr, p.surface, left, p.y);
      cairo_rectangle(cr, left, p.y, p.width, p.height);
      cairo_fill(cr);
    }
  }
  for (const BitmapSpec& b : spec_.bitmaps) {
    const auto& picture = spec_.pictures[std::size_t(b.picture)];
    double x = b.x + m.bitmapShift, y = b.y;
    // The extra pixel on each side covers the rounding below and smoothed edges.
    if (!meets(clip, x - 1, y - 1, picture->width() * b.scale + 2, picture->height() * b.scale + 2)) continue;
    cairo_save(cr);
    // As pictures snap by default: to whole pixels when drawn at their size.
    if (b.scale == 1) cairo_translate(cr, std::round(x), std::round(y));
    else cairo_translate(cr, x, y);
    cairo_scale(cr, b.scale, b.scale);
    cairo_set_source_surface(cr, qf::surfaceOf(*picture), 0, 0);
    // Repeats the border pixels, so a scaled picture's edges do not blend with transparency.
    // Extend and filter belong to the source pattern, so both must be set after the source.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), b.scale != 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, picture->width(), picture->height());
    cairo_fill(cr);
    cairo_restore(cr);
  }
  for (std::size_t t = 0; t < layouts_.size(); ++t) {
    // Laying out text is costly, so it happens only on a new revision. It comes before the clip
    // test because that test needs the new text's extents.
    if (shownRevision_[t] != m.textRevision) {
      std::string text = textAt(spec_, t, m.textRevision);
      pango_layout_set_text(layouts_[t], text.c_str(), int(text.size()));
      shownRevision_[t] = m.textRevision;
    }
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layouts_[t], &ink, nullptr);
    double x = spec_.texts[t].x + 2, y = spec_.texts[t].y + 2;
    // The ink box is relative to the layout's origin, hence the added x and y.
    if (!meets(clip, x + ink.x - 1, y + ink.y - 1, ink.width + 2, ink.height + 2)) continue;
    setRgb(cr, spec_.texts[t].color);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layouts_[t]);
  }
  if (clip) cairo_restore(cr);
}

} // namespace bench
