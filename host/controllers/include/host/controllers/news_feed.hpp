#pragma once
// The picker's news feed ("content_webview_<feed>"): one web view over its
// slot, from the game-data server's news-feed address for this platform. It
// keeps its first address and place; it hides while another page (more
// games, a game) covers the picker.
#include "host/controllers/host_log.hpp"
#include "host/core/web_view_reviews.hpp"

#include <memory>
#include <string>

namespace qf {
class DisplayObject;
class Stage;
} // namespace qf

namespace services {
class ServerAddresses;
}

namespace host {

class AppContext;

class NewsFeed {
public:
  // The feed comes from the game-data server of `servers`, which outlive the feed.
  NewsFeed(qf::Stage& stage, std::shared_ptr<AppContext> context, const services::ServerAddresses& servers,
           const HostLog& log)
      : stage_(stage), context_(std::move(context)), servers_(servers), log_(log) {}
  NewsFeed(const NewsFeed&) = delete;
  NewsFeed& operator=(const NewsFeed&) = delete;

  // The feed over the slot; `shown`: the walked container is visible.
  void open(const qf::DisplayObject& slot, const std::string& feed, bool shown);
  // Covered by another page, or uncovered.
  void hide();
  void reshow();
  // A page switch: the feed hides and the new page shows none until it opens one.
  void clear();
  // Lets go of the view.
  void close() { view_.reset(); }

  // Null until a shown walk opened it.
  WebViewReviews* view() const { return view_.get(); }
  // The showing page has a feed.
  bool showing() const { return showing_; }

private:
  qf::Stage& stage_;
  std::shared_ptr<AppContext> context_;
  const services::ServerAddresses& servers_;
  const HostLog& log_;
  std::unique_ptr<WebViewReviews> view_;
  bool showing_ = false;
};

} // namespace host
