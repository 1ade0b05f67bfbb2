#include "svg_document.hpp"

#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"
#include "render/rsvg_library.hpp"

#include <cmath>

namespace qf {
namespace {

unsigned long drawings = 0, reads = 0;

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
unsigned long test_hooks::svgReads() { return reads; }

SvgDocument::~SvgDocument() {
  if (handle_) g_object_unref(handle_);
}

RsvgHandle* SvgDocument::handle() const {
  if (read_) return handle_;
  read_ = true;
  ++reads;
  SharedBytes bytes = std::move(bytes_);
  bytes_ = {};
  // When librsvg cannot be opened, that is logged once for all documents.
  rsvg_ = rsvg::library();
  if (!rsvg_) return nullptr;
  GError* gerror = nullptr;
  handle_ = rsvg_->new_from_data(bytes.data(), bytes.size(), &gerror);
  if (!handle_) {
    log::error("SVG art \"" + name_ + "\" is not drawn: librsvg cannot read it: " + messageOf(gerror));
    return nullptr;
  }
  // Units such as mm and pt become user units as a browser would count them.
  rsvg_->set_dpi(handle_, 96);
  return handle_;
}

std::optional<Rect> SvgDocument::extentsOf(const std::string& id) const {
  RsvgHandle* h = handle();
  if (!h) return std::nullopt;
  std::string ref = "#" + id;
  if (!rsvg_->has_sub(h, ref.c_str())) return std::nullopt;
  RsvgRectangle viewport = viewportOf(area_), ink{}, logical{};
  GError* gerror = nullptr;
  if (!rsvg_->get_geometry_for_layer(h, ref.c_str(), &viewport, &ink, &logical, &gerror)) {
    discard(gerror);
    return std::nullopt;
  }
  if (!usableArea(ink.width, ink.height)) return Rect{};
  return Rect{ink.x, ink.y, ink.width, ink.height};
}

void SvgDocument::draw(cairo_t* cr, const std::string& id) const {
  RsvgHandle* h = handle();
  if (!h) return;
  ++drawings;
  RsvgRectangle viewport = viewportOf(area_);
  GError* gerror = nullptr;
  cairo_save(cr);
  bool drawn = id.empty() ? rsvg_->render_document(h, cr, &viewport, &gerror)
                          : rsvg_->render_layer(h, cr, ("#" + id).c_str(), &viewport, &gerror);
  cairo_restore(cr);
  // What fails now (a cairo context in error) shows as nothing drawn, as
  // any drawing would.
  if (!drawn) discard(gerror);
}

} // namespace qf
