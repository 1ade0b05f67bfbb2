#pragma once
// The drawn element of a "button" item: drawn as a static one, it shows the
// hand pointer, takes the rollover shadows while hovered, and runs its
// action string when the pointer is released over it.
#include "menu_item_base.hpp"

namespace services {

class CustomButton : public MenuItemBase {
public:
  using MenuItemBase::MenuItemBase;
  const char* className() const override { return "CustomButton"; }
  void create() override;
  bool hovered() const { return hovered_; }

  // Each ";" piece of `action` with game-config placeholders replaced and
  // its first "showMenu" aimed at the overlay `parentMenuName`.
  static std::vector<std::string> preparedActions(const std::string& action, const std::string& parentMenuName,
                                                  const OverlayHost& host);

private:
  void released(qf::Event& event);
  bool hovered_ = false;
};

} // namespace services
