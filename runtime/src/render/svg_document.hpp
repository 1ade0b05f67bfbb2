#pragma once
// An SVG document drawn by every symbol made from it. Only documents that
// passed the library's SVG check reach it; librsvg reads one when something
// first draws, hits or measures it (a library's load never waits for it),
// and keeps it read.
#include "qf/geometry.hpp"
#include "qf/shared_bytes.hpp"

#include <cairo.h>
#include <optional>
#include <string>

typedef struct _RsvgHandle RsvgHandle;

namespace qf {
namespace rsvg {
struct Library;
}

class SvgDocument {
public:
  // `name` names the file in the log; `bytes` are the checked document, as
  // its library holds it; `area` is where its root says the document lies.
  SvgDocument(std::string name, SharedBytes bytes, const Rect& area)
      : name_(std::move(name)), bytes_(std::move(bytes)), area_(area) {}
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  const std::string& name() const { return name_; }
  // Where the document lies in its user units: its viewBox, else 0,0 to
  // width,height. Drawing maps it onto the same rectangle, so user units
  // are the coordinates of the object that shows it.
  const Rect& area() const { return area_; }
  // Whether librsvg reads it (it then does, if it had not yet).
  bool readable() const { return handle() != nullptr; }
  // What the element with that id draws, in the same coordinates ({} for
  // nothing); nullopt when the document has no such element or librsvg
  // cannot read it.
  std::optional<Rect> extentsOf(const std::string& id) const;
  // Draws the whole document (empty `id`), or that element and its subtree
  // alone, in the current user space of `cr`; nothing when librsvg cannot
  // read it.
  void draw(cairo_t* cr, const std::string& id) const;

private:
  // Null when librsvg cannot read the document (logged once).
  RsvgHandle* handle() const;

  std::string name_;
  // Until librsvg reads it.
  mutable SharedBytes bytes_;
  Rect area_;
  mutable bool read_ = false;
  mutable const rsvg::Library* rsvg_ = nullptr;
  mutable RsvgHandle* handle_ = nullptr;
};

} // namespace qf
