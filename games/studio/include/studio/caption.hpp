#pragma once
// A caption of a studio library: a sprite symbol holding one text field
// named "box" whose text is a key of the text table. The field gives the
// caption its box, size, colour, alignment, lines and glow; the caption
// shows the key's text in the current language, fitted to that box. A
// multiline caption reads from the top of its box, a one-line caption is
// centred in it.
#include "studio/my_text.hpp"

namespace QF_STUDIO_NS {

class Caption : public MyText {
public:
  // Library symbols whose names start with this are captions.
  static constexpr const char* SYMBOL_PREFIX = "Caption.";
  explicit Caption(const qf::Symbol& symbol);
  const char* className() const override { return "Caption"; }
};

} // namespace QF_STUDIO_NS
