/*
 * Turns an authored text box into a MyText: the constructor copies the format, line mode and glow
 * of the child `box` through the setters, then hands over its words.
 */
#include "studio/caption.hpp"

#include "qf/filters.hpp"

namespace QF_STUDIO_NS {
namespace {

const char* alignName(qf::TextAlign align) {
  switch (align) {
  case qf::TextAlign::Left: return "left";
  case qf::TextAlign::Right: return "right";
  default: return "center";
  }
}

} // namespace

Caption::Caption(const qf::Symbol& symbol) : MyText(symbol) {
  auto box = requireChild<qf::TextField>("box");
  const qf::TextFormat& format = box->defaultTextFormat;
  setTextSize(format.size.value_or(textSize()));
  setTextColor(format.color.value_or(textColor()));
  setBold(format.bold.value_or(false));
  setHAlign(alignName(format.align.value_or(qf::TextAlign::Center)));
  setMultiline(box->multiline);
  setVAlign(box->multiline ? "top" : "middle");
  // If a box carries several glows, the last one wins. The horizontal blur serves both directions,
  // since MyText keeps a single blur value.
  for (const auto& filter : box->filters)
    if (auto glow = std::dynamic_pointer_cast<qf::GlowFilter>(filter)) {
      setUseGlowFilter(true);
      setGlowColor(glow->color);
      setGlowBlur(glow->blurX);
      setGlowStrength(glow->strength);
      setGlowQuality(glow->quality);
    }
  setText(box->text());
}

} // namespace QF_STUDIO_NS
