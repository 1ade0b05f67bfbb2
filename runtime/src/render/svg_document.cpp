#include "svg_document.hpp"

#include "qf/internal/test_hooks.hpp"
#include "render/rsvg_library.hpp"

#include <cmath>

namespace qf {
namespace {

unsigned long drawings = 0;

// The error's message; the error is freed.
std::string messageOf(GError* error) {
  std::string out = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return out;
}

void discard(GError* error) {
  if (error) g_error_free(error);
}

RsvgRectangle viewportOf(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

bool usableArea(double w, double h) { return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0; }

} // namespace

unsigned long test_hooks::svgDrawings() { return drawings; }

std::shared_ptr<const SvgDocument> SvgDocument::read(std::span<const std::uint8_t> xml, std::string* error) {
  const rsvg::Library* rsvg = rsvg::library();
  if (!rsvg) {
    *error = "librsvg, which draws SVG art, cannot be opened";
    return nullptr;
  }
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg->new_from_data(xml.data(), xml.size(), &gerror);
  if (!handle) {
    *error = "librsvg cannot read it: " + messageOf(gerror);
    return nullptr;
  }
  // Units such as mm and pt become user units as a browser would count them.
  rsvg->set_dpi(handle, 96);
  gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
  RsvgLength width{}, height{};
  RsvgRectangle viewBox{};
  rsvg->get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
  Rect area;
  double w = 0, h = 0;
  if (hasViewBox) {
    area = {viewBox.x, viewBox.y, viewBox.width, viewBox.height};
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !usableArea(area.width, area.height)) {
      *error = "its viewBox is empty";
      g_object_unref(handle);
      return nullptr;
    }
  } else if (hasWidth && hasHeight && rsvg->get_intrinsic_size_in_pixels(handle, &w, &h) &&
             usableArea(w, h)) {
    area = {0, 0, w, h};
  } else {
    *error = "it needs a viewBox, or a width and a height in absolute units";
    g_object_unref(handle);
    return nullptr;
  }
  return std::shared_ptr<const SvgDocument>(new SvgDocument(*rsvg, handle, area));
}

SvgDocument::~SvgDocument() { g_object_unref(handle_); }

std::optional<Rect> SvgDocument::extentsOf(const std::string& id) const {
  std::string ref = "#" + id;
  if (!rsvg_.has_sub(handle_, ref.c_str())) return std::nullopt;
  RsvgRectangle viewport = viewportOf(area_), ink{}, logical{};
  GError* gerror = nullptr;
  if (!rsvg_.get_geometry_for_layer(handle_, ref.c_str(), &viewport, &ink, &logical, &gerror)) {
    discard(gerror);
    return std::nullopt;
  }
  if (!usableArea(ink.width, ink.height)) return Rect{};
  return Rect{ink.x, ink.y, ink.width, ink.height};
}

void SvgDocument::draw(cairo_t* cr, const std::string& id) const {
  ++drawings;
  RsvgRectangle viewport = viewportOf(area_);
  GError* gerror = nullptr;
  cairo_save(cr);
  bool drawn = id.empty() ? rsvg_.render_document(handle_, cr, &viewport, &gerror)
                          : rsvg_.render_layer(handle_, cr, ("#" + id).c_str(), &viewport, &gerror);
  cairo_restore(cr);
  // The document was measured when its library loaded; what fails now (a
  // cairo context in error) shows as nothing drawn, as any drawing would.
  if (!drawn) discard(gerror);
}

} // namespace qf
