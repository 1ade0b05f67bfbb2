/*
 * Puts a web view with a news feed over a slot of the picker. open() works out the rectangle and
 * the address, and makes the view the first time a feed is to be shown; later calls show the one
 * in view_. hide() and reshow() switch it only while showing_ is set, and clear() ends that state.
 */
#include "host/controllers/news_feed.hpp"

#include "host/core/app_context.hpp"

#include "services/port/server_addresses.hpp"

#include "qf/display.hpp"
#include "qf/value.hpp"

#include <cmath>

namespace host {
namespace {

std::string rectText(const qf::Rect& r) {
  return "(x=" + qf::formatNumber(r.x) + ", y=" + qf::formatNumber(r.y) + ", w=" + qf::formatNumber(r.width) +
         ", h=" + qf::formatNumber(r.height) + ")";
}

// The game-data server's root, without its final "/".
std::string gameDataRoot(const services::ServerAddresses& servers) {
  std::string base = servers.base(services::MakerServer::GameData);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

} // namespace

void NewsFeed::open(const qf::DisplayObject& slot, const std::string& feed, bool shown) {
  // The offset is added after rounding: y = 10.6 with a yOffset of 20 gives 31.
  qf::Rect rect{double(std::lround(slot.x)), double(std::lround(slot.y) + context_->yOffset),
                double(std::lround(slot.width())), double(std::lround(slot.height()))};
  std::string address = gameDataRoot(servers_) + "/newsfeed/" + context_->getPlatformName() + "/" + feed;
  log_("Opening newsfeed to " + address, 0);
  if (!shown) return;
  log_("showing web view:" + rectText(rect), 0);
  showing_ = true;
  if (!view_) view_ = std::make_unique<WebViewReviews>(stage_, rect, context_->urlHandler, address);
  else view_->show();
}

void NewsFeed::hide() {
  if (showing_ && view_) view_->hide();
}

void NewsFeed::reshow() {
  if (showing_ && view_) view_->show();
}

// hide() has to come first, as it does nothing once showing_ is false.
void NewsFeed::clear() {
  hide();
  showing_ = false;
}

} // namespace host
