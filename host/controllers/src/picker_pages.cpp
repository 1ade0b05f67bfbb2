/*
 * Switches the picker between its pages and reports the game states that its layout names to the
 * overlays. show() changes visibility and closes what the old page had open; binding the new
 * page's objects is left to the caller, which gets the page back.
 */
#include "host/controllers/picker_pages.hpp"

#include "picker_walk.hpp"

#include "host/controllers/banner_slot.hpp"
#include "host/controllers/news_feed.hpp"
#include "host/core/host_services.hpp"

#include "qf/display.hpp"

namespace host {

std::shared_ptr<qf::DisplayObjectContainer> PickerPages::show(const std::string& pageNumber) {
  auto page = layout_ ? std::dynamic_pointer_cast<qf::DisplayObjectContainer>(layout_->getChildByName("page_" + pageNumber))
                      : nullptr;
  if (!page) {
    log_("Error: the picker has no page_" + pageNumber, 0);
    return nullptr;
  }
  // Reached only once the page is found, so an unknown number leaves the old page, its banner and
  // its feed untouched.
  banner_.shutDown();
  newsFeed_.clear();
  if (current_) current_->visible = false;
  current_ = page;
  current_->visible = true;
  return page;
}

void PickerPages::reportStates() const {
  auto& overlays = services_.overlays;
  if (!overlays) return;
  for (const auto& holder : {layout_, current_}) {
    if (!holder) continue;
    for (std::size_t i = 0; i < holder->numChildren(); ++i) {
      PickerName n = PickerName::parse(holder->getChildAt(i)->name);
      if (n.kind == "event" && n.subKind == "reportGameState" && !n.argument.empty())
        overlays->checkOverlaysWithGameLocation(n.argument == "mainMenu" ? "main_menu" : n.argument);
    }
  }
}

} // namespace host
