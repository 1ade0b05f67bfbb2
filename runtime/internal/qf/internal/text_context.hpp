#pragma once
// The Pango context every text field lays out with (the runtime's own font
// map and font options). Internal: for benchmarks that must draw text with
// exactly the fonts the runtime uses. Loop thread only.
typedef struct _PangoContext PangoContext;

namespace qf {

PangoContext* textContext();

} // namespace qf
