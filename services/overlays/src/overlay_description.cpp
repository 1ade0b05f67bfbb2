#include "overlay_description.hpp"

#include "overlay_values.hpp"

namespace services::overlay {

std::shared_ptr<const OverlayDescription> OverlayDescription::read(std::string_view xml, std::string* why) {
  auto fail = [why](std::string reason) -> std::shared_ptr<const OverlayDescription> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  if (xml.size() > MAX_DESCRIPTION_BYTES) return fail("description longer than " + std::to_string(MAX_DESCRIPTION_BYTES) + " bytes");
  auto description = std::make_shared<OverlayDescription>();
  // Without parse_doctype a document type is skipped whole, so no entity
  // it declares is ever expanded; only the predefined ones and character
  // references are. Processing instructions are dropped. Line breaks
  // written into an attribute stay line breaks (a text item shows them).
  constexpr unsigned OPTIONS = pugi::parse_default & ~pugi::parse_pi & ~pugi::parse_wconv_attribute;
  pugi::xml_parse_result parsed = description->document_.load_buffer(xml.data(), xml.size(), OPTIONS);
  if (!parsed) return fail(std::string("not well formed: ") + parsed.description());
  description->root_ = description->document_.child("promotion");
  if (!description->root_) return fail("no promotion element");
  description->config_ = description->root_.child("config");
  return description;
}

pugi::xml_node OverlayDescription::menu(std::string_view id) const {
  for (pugi::xml_node node : root_.children("menu"))
    if (std::string_view(node.attribute("id").value()) == id && node.attribute("id")) return node;
  return {};
}

} // namespace services::overlay
