#pragma once
// An overlay description: the `promotion` document with its first `config`
// and its menus, read without a document type or entities of its own.
#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace services::overlay {

class OverlayDescription {
public:
  // None, with the reason, for a document that is too long, not well
  // formed, or not a `promotion`.
  static std::shared_ptr<const OverlayDescription> read(std::string_view xml, std::string* why);

  pugi::xml_node root() const { return root_; }
  // The first `config`, or an empty node (every attribute then absent).
  pugi::xml_node config() const { return config_; }
  // The first `menu` whose `id` is exactly `id`; empty when none is.
  pugi::xml_node menu(std::string_view id) const;

private:
  pugi::xml_document document_;
  pugi::xml_node root_, config_;
};

} // namespace services::overlay
