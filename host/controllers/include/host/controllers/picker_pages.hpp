#pragma once
// The picker layout's pages ("page_<n>"): the one showing, the switch to
// another, and the game states the showing one reports to the overlays.
#include "host/controllers/host_log.hpp"

#include <memory>
#include <string>

namespace qf {
class DisplayObjectContainer;
}

namespace host {

class BannerSlot;
class NewsFeed;
struct HostServices;

class PickerPages {
public:
  // A page switch ends the banner and hides the news feed of the page it leaves.
  PickerPages(BannerSlot& banner, NewsFeed& newsFeed, const HostServices& services, const HostLog& log)
      : banner_(banner), newsFeed_(newsFeed), services_(services), log_(log) {}
  PickerPages(const PickerPages&) = delete;
  PickerPages& operator=(const PickerPages&) = delete;

  // The loaded layout, whose children the pages are.
  void setLayout(std::shared_ptr<qf::DisplayObjectContainer> layout) { layout_ = std::move(layout); }
  // A visible page the walk came across.
  void setCurrent(std::shared_ptr<qf::DisplayObjectContainer> page) { current_ = std::move(page); }
  // Hides the current page and shows the layout's "page_<n>", to be walked;
  // null, with the error logged, when the layout has none.
  std::shared_ptr<qf::DisplayObjectContainer> show(const std::string& pageNumber);
  // The states of the layout's and the showing page's "event_reportGameState_" objects.
  void reportStates() const;

  const std::shared_ptr<qf::DisplayObjectContainer>& layout() const { return layout_; }
  const std::shared_ptr<qf::DisplayObjectContainer>& current() const { return current_; }

private:
  BannerSlot& banner_;
  NewsFeed& newsFeed_;
  const HostServices& services_;
  const HostLog& log_;
  std::shared_ptr<qf::DisplayObjectContainer> layout_;
  std::shared_ptr<qf::DisplayObjectContainer> current_;
};

} // namespace host
