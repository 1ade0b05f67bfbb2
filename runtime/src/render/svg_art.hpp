#pragma once
// Art from an SVG document as a display object: a leaf whose coordinates are
// the document's user units, drawn at the device's scale through a raster
// cache, and hit where it draws.
#include "qf/display.hpp"
#include "picture_shelf.hpp"
#include "raster_cache.hpp"
#include "svg_document.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {

// What one symbol shows: a whole document or one element of it. Shared by
// all the symbol's instances.
class SvgPart {
public:
  // `element` empty for the whole document, else an id whose element the
  // library's check found drawn where it stands; `maxCoordinate` how far
  // the element's extents may reach (the library's limit on coordinates).
  SvgPart(std::shared_ptr<const SvgDocument> document, std::string element, double maxCoordinate)
      : document_(std::move(document)), element_(std::move(element)), maxCoordinate_(maxCoordinate) {}

  // What it draws: the document's area, or the element's extents, measured
  // by librsvg on first need ({} when the element turns out to draw nothing
  // or to reach beyond `maxCoordinate`: then it shows nothing, and that is
  // logged).
  const Rect& bounds() const;
  // Draws the part in the current user space of `cr`, kept inside its bounds.
  void draw(cairo_t* cr) const;
  // Whether the part puts any ink at the local point.
  bool covers(Point local) const;
  // Pictures of the part shared by its instances: those seen at the same
  // scale and rotation cost librsvg one drawing.
  PictureShelf& pictures() const { return pictures_; }

private:
  // Coverage of the part, made on the first hit test.
  struct HitMask {
    double scale = 1;
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
  };
  const HitMask& hitMask() const;
  Rect measuredElement() const;

  std::shared_ptr<const SvgDocument> document_;
  std::string element_;
  double maxCoordinate_;
  mutable std::optional<Rect> bounds_;
  mutable std::unique_ptr<HitMask> hitMask_;
  mutable PictureShelf pictures_;
};

class SvgArt : public DisplayObject {
public:
  explicit SvgArt(std::shared_ptr<const SvgPart> part);
  const char* className() const override { return "SvgArt"; }
  Rect contentBounds() const override { return part_->bounds(); }
  void renderContent(RenderContext& rc) const override;
  std::uint64_t contentRevision() const override { return revision_; }
  bool hitTestContent(Point local) const override;

private:
  std::shared_ptr<const SvgPart> part_;
  // Mutable: art drawn from a resampled picture asks to be drawn again.
  mutable std::uint64_t revision_;
  mutable RasterCache raster_;
};

} // namespace qf
