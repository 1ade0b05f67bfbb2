#pragma once
// librsvg, opened when SVG art is first drawn or measured: with GIO,
// gdk-pixbuf and libxml2 (and its ICU) it pulls in, linking it would add
// about half again to every start, and many runs draw no SVG.
#include <librsvg/rsvg.h>

namespace qf::rsvg {

#define QF_RSVG_FUNCTIONS(X)                                                                                         \
  X(new_from_data) X(set_dpi) X(get_intrinsic_dimensions) X(get_intrinsic_size_in_pixels) X(has_sub)               \
  X(get_geometry_for_layer) X(render_document) X(render_layer)

// librsvg's rsvg_handle_ functions of the same names, without their prefix.
struct Library {
#define QF_RSVG_DECLARE(name) decltype(&::rsvg_handle_##name) name;
  QF_RSVG_FUNCTIONS(QF_RSVG_DECLARE)
#undef QF_RSVG_DECLARE
};

// Null when librsvg cannot be opened (the reason is logged once).
const Library* library();

} // namespace qf::rsvg
