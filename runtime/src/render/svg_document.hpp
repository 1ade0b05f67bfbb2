#pragma once
// An SVG document read by librsvg once and drawn by every symbol made from
// it. Only documents that passed the library's SVG check reach it.
#include "qf/geometry.hpp"

#include <cairo.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

typedef struct _RsvgHandle RsvgHandle;

namespace qf {
namespace rsvg {
struct Library;
}

class SvgDocument {
public:
  // Null, with the reason in `error`, when librsvg cannot read the document
  // or it has no size (neither a viewBox nor absolute width and height).
  static std::shared_ptr<const SvgDocument> read(std::span<const std::uint8_t> xml, std::string* error);
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  // Where the document lies in its user units: its viewBox, else 0,0 to
  // width,height. Drawing maps it onto the same rectangle, so user units
  // are the coordinates of the object that shows it.
  const Rect& area() const { return area_; }
  // What the element with that id draws, in the same coordinates ({} for
  // nothing); nullopt when the document has no such element.
  std::optional<Rect> extentsOf(const std::string& id) const;
  // Draws the whole document (empty `id`), or that element and its subtree
  // alone, in the current user space of `cr`.
  void draw(cairo_t* cr, const std::string& id) const;

private:
  SvgDocument(const rsvg::Library& rsvg, RsvgHandle* handle, const Rect& area)
      : rsvg_(rsvg), handle_(handle), area_(area) {}
  const rsvg::Library& rsvg_;
  RsvgHandle* handle_;
  Rect area_;
};

} // namespace qf
