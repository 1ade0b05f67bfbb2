#include "svg_art.hpp"

#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"
#include "qf/log.hpp"

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

// The hit mask's longer side lies between these, whatever the art's units.
constexpr double kMaskMinSide = 256, kMaskMaxSide = 1024;

} // namespace

const Rect& SvgPart::bounds() const {
  if (!bounds_) bounds_ = element_.empty() ? document_->area() : measuredElement();
  return *bounds_;
}

// The check found the element drawn where it stands, so librsvg finding
// nothing there (or far away) is rare: the part is then left out.
Rect SvgPart::measuredElement() const {
  std::optional<Rect> extents = document_->extentsOf(element_);
  std::string problem;
  if (!extents) problem = "is not found by librsvg";
  else if (*extents == Rect{}) problem = "draws nothing";
  else if (!(std::abs(extents->x) <= maxCoordinate_ && std::abs(extents->y) <= maxCoordinate_ &&
             extents->width <= maxCoordinate_ && extents->height <= maxCoordinate_))
    problem = "lies beyond the coordinates allowed";
  if (problem.empty()) return *extents;
  // A document librsvg cannot read has said so once already.
  if (document_->readable())
    log::error("SVG art \"" + document_->name() + "\": element \"" + element_ + "\" " + problem + "; it is not drawn");
  return {};
}

void SvgPart::draw(cairo_t* cr) const {
  const Rect& bounds = this->bounds();
  cairo_save(cr);
  cairo_rectangle(cr, bounds.x, bounds.y, bounds.width, bounds.height);
  cairo_clip(cr);
  document_->draw(cr, element_);
  cairo_restore(cr);
}

const SvgPart::HitMask& SvgPart::hitMask() const {
  if (hitMask_) return *hitMask_;
  auto mask = std::make_unique<HitMask>();
  const Rect& bounds = this->bounds();
  double side = std::max(bounds.width, bounds.height);
  mask->scale = std::clamp(1.0, kMaskMinSide / side, kMaskMaxSide / side);
  mask->width = std::max(1, int(std::ceil(bounds.width * mask->scale)));
  mask->height = std::max(1, int(std::ceil(bounds.height * mask->scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask->width, mask->height);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, mask->scale, mask->scale);
  cairo_translate(cr, -bounds.x, -bounds.y);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    mask->alpha.resize(std::size_t(mask->width) * mask->height);
    for (int y = 0; y < mask->height; ++y)
      std::copy_n(data + std::size_t(y) * stride, mask->width, mask->alpha.begin() + std::ptrdiff_t(y) * mask->width);
  }
  cairo_surface_destroy(surface);
  hitMask_ = std::move(mask);
  return *hitMask_;
}

bool SvgPart::covers(Point local) const {
  const Rect& bounds = this->bounds();
  if (!bounds.contains(local)) return false;
  const HitMask& mask = hitMask();
  if (mask.alpha.empty()) return true;
  int x = std::clamp(int((local.x - bounds.x) * mask.scale), 0, mask.width - 1);
  int y = std::clamp(int((local.y - bounds.y) * mask.scale), 0, mask.height - 1);
  return mask.alpha[std::size_t(y) * mask.width + x] != 0;
}

SvgArt::SvgArt(std::shared_ptr<const SvgPart> part)
    : part_(std::move(part)), revision_(freshRevision()), raster_(RasterCache::kArtPixels) {}

void SvgArt::renderContent(RenderContext& rc) const {
  if (part_->bounds() == Rect{}) return;
  raster_.paint(rc, part_->bounds(), [this](cairo_t* to) { part_->draw(to); }, &part_->pictures());
  // Drawn from a picture made at another scale or rotation: painted again
  // at the next frame, exactly if it holds still by then.
  if (raster_.resampled()) revision_ = freshRevision();
}

bool SvgArt::hitTestContent(Point local) const { return part_->covers(local); }

} // namespace qf
