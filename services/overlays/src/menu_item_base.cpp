/*
 * Draws one menu item from its XML attributes. create picks the drawing routine by medium, then
 * applies scale, shadows and opacity to the whole element. The XML node is kept, because
 * CustomButton has the shadows and the text colour read from it again as the pointer comes and
 * goes. Numbers are read with a default and limits.
 */
#include "menu_item_base.hpp"

#include "overlay_values.hpp"
#include "services/overlays/asset_library.hpp"

#include "qf/bitmap.hpp"
#include "qf/filters.hpp"
#include "qf/graphics.hpp"
#include "qf/text.hpp"

#include <string_view>

namespace services {
using overlay::number;
using overlay::text;

namespace {

// A missing or unknown value means left.
qf::TextAlign alignment(std::string_view align) {
  if (align == "center") return qf::TextAlign::Center;
  if (align == "right") return qf::TextAlign::Right;
  return qf::TextAlign::Left;
}

// Each backslash followed by "n" in the attribute is a line break.
std::string withLineBreaks(std::string text) {
  // The search resumes behind the inserted break: in a\nb, written with four characters, the pair
  // at 1 becomes one character and the search goes on at 2.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

// A value of the `rollover` child while hovered, else the filter's own.
double shadowValue(const pugi::xml_node& filter, const pugi::xml_node& rollover, const char* name, double fallback,
                   double low, double high) {
  // The filter's own value is also the fallback for the rollover. With distance 4 and a rollover
  // distance of 8, hovering gives 8; a blurX the rollover does not name stays as it was.
  double own = number(filter, name, fallback, low, high);
  return rollover && rollover.attribute(name) ? number(rollover, name, own, low, high) : own;
}

std::shared_ptr<qf::Filter> dropShadow(const pugi::xml_node& filter, const pugi::xml_node& rollover) {
  using namespace overlay;
  std::uint32_t colour = overlay::colour(filter, "color", 0);
  if (rollover && rollover.attribute("color")) colour = overlay::colour(rollover, "color", colour);
  return qf::filter<qf::DropShadowFilter>(
      shadowValue(filter, rollover, "distance", 0, -MAX_SHADOW_DISTANCE, MAX_SHADOW_DISTANCE),
      shadowValue(filter, rollover, "angle", 45, -3600, 3600), colour,
      shadowValue(filter, rollover, "alpha", 1, 0, 1), shadowValue(filter, rollover, "blurX", 5, 0, MAX_BLUR),
      shadowValue(filter, rollover, "blurY", 5, 0, MAX_BLUR),
      shadowValue(filter, rollover, "strength", 2, 0, MAX_STRENGTH),
      int(shadowValue(filter, rollover, "quality", 3, 0, MAX_QUALITY)), false, false, false);
}

} // namespace

MenuItemBase::MenuItemBase(pugi::xml_node item, std::shared_ptr<const MenuContext> context)
    : item_(item), context_(std::move(context)) {}

void MenuItemBase::create() {
  // An unknown medium draws nothing, yet the steps after it still apply.
  std::string_view medium = item_.attribute("medium").value();
  if (medium == "text") createText();
  else if (medium == "bitmap") createBitmap();
  else if (medium == "rect") createRect(false);
  else if (medium == "rectFilled") createRect(true);
  // Width and height are in units before scaling: a rectangle 100 wide with scaleX 0.5 shows 50
  // wide.
  if (item_.attribute("scaleX")) scaleX = number(item_, "scaleX", 1, -overlay::MAX_SCALE, overlay::MAX_SCALE);
  if (item_.attribute("scaleY")) scaleY = number(item_, "scaleY", 1, -overlay::MAX_SCALE, overlay::MAX_SCALE);
  applyFilters(false);
  alpha = number(item_, "alpha", 1, 0, 1);
}

void MenuItemBase::createText() {
  // Pointer events then go to this element and not to the text field inside; a selectable text
  // needs them itself and turns this back on below.
  mouseChildren = false;
  text_ = qf::make<qf::TextField>();
  qf::TextField& field = *text_;
  field.embedFonts = std::string_view(item_.attribute("embedFont").value()) != "false";
  qf::TextFormat format;
  format.font = FONT_FAMILY;
  format.size = number(item_, "fontsize", 10, overlay::MIN_FONT_SIZE, overlay::MAX_FONT_SIZE);
  format.color = overlay::colour(item_, "color", 0);
  format.align = alignment(item_.attribute("align").value());
  format.bold = std::string_view(item_.attribute("bold").value()) == "true";
  if (item_.attribute("leading"))
    format.leading = number(item_, "leading", 0, -overlay::MAX_LEADING, overlay::MAX_LEADING);
  field.defaultTextFormat = format;
  field.selectable = std::string_view(item_.attribute("selectable").value()) == "true";
  if (field.selectable) mouseChildren = true;
  field.multiline = true;
  field.wordWrap = true;
  double width = number(item_, "width", 0, 0, overlay::MAX_ITEM_SIZE);
  double height = number(item_, "height", 0, 0, overlay::MAX_ITEM_SIZE);
  field.setWidth(width);
  field.setHeight(height);
  std::string written = text(item_, "text").value_or("default text");
  // Bounded twice, since replaced placeholders can lengthen the text. Line breaks are converted
  // after the replacement, so a "\n" written in a placeholder's value counts too.
  field.setText(overlay::bounded(withLineBreaks(context_->host->substitute(overlay::bounded(written)))));
  // Centres the text vertically, so it needs the width, format and text set before it. With height
  // 40 and a text height of 20, y is 9; a text taller than the box gets a negative y and begins
  // above it.
  field.y = (height - field.textHeight()) / 2 - 1;
  addChildAt(text_, 0);
}

void MenuItemBase::createBitmap() {
  qf::DisplayObject::Ptr picture = context_->assets->getInstance(item_.attribute("source").value());
  // Without such a symbol the item stays empty. A picture keeps its own size, as width and height
  // are not read for this medium.
  if (!picture) return;
  if (auto bitmap = std::dynamic_pointer_cast<qf::Bitmap>(picture)) bitmap->smoothing = true;
  addChild(picture);
}

void MenuItemBase::createRect(bool filled) {
  double width = number(item_, "width", 0, 0, overlay::MAX_ITEM_SIZE);
  double height = number(item_, "height", 0, 0, overlay::MAX_ITEM_SIZE);
  // An unfilled rectangle is drawn with opacity 0, so nothing shows but the shape is still there.
  graphics().beginFill(filled ? overlay::colour(item_, "color", 0) : 0, filled ? 1 : 0);
  graphics().drawRect(0, 0, width, height);
  graphics().endFill();
}

void MenuItemBase::applyFilters(bool hovered) {
  // Without filter children, the current filters are left alone.
  if (!item_.child("filter")) return;
  std::vector<std::shared_ptr<qf::Filter>> built;
  for (pugi::xml_node filter : item_.children("filter")) {
    if (std::string_view(filter.attribute("type").value()) != "dropShadow") continue;
    // Only drop shadows count towards the limit; other types were skipped before.
    if (built.size() == overlay::MAX_FILTERS_PER_ITEM) break;
    built.push_back(dropShadow(filter, hovered ? filter.child("rollover") : pugi::xml_node()));
  }
  // The list is replaced as a whole, so a call with false undoes the hovered look.
  filters = std::move(built);
}

void MenuItemBase::recolourText() {
  if (!text_) return;
  qf::TextFormat format;
  format.color = overlay::colour(item_, "color", 0);
  text_->setTextFormat(format);
}

} // namespace services
