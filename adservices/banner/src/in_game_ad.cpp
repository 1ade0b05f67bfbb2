/*
 * Loads an advert list, builds a rotator from it and places that on the stage. loadAndShowAd
 * creates the container and starts a load; the answer reaches onList or onListFailed on a later
 * turn, and either may start the packaged list instead. The container and the rotator are joined
 * in showAd, so a list may arrive before or after the banner is made visible. After shutdownAd the
 * object stays unusable, because disposed_ is not reset.
 */
#include "ads/banner/in_game_ad.hpp"

#include "ads/contracts/ad_host.hpp"
#include "ads/contracts/ad_trace.hpp"
#include "ads/banner/house_ad_list.hpp"
#include "services/gamedata/i_game_data_api.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/files.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/percent_encoding.hpp"
#include "qf/stage.hpp"

#include <algorithm>

namespace ads {

InGameAd::InGameAd(const AdDeps& deps, qf::Stage& stage, services::StoreContextInfo context, std::string gameId)
    : deps_(deps), stage_(&stage), context_(std::move(context)), gameId_(std::move(gameId)) {}

InGameAd::~InGameAd() { request_.cancel(); }

void InGameAd::say(const std::string& text, int level) {
  adTrace("banner " + gameId_ + ": " + text);
  if (log) log(text, level);
  else qf::log::info(text);
}

void InGameAd::loadAndShowAd(int xPos, int yPos) {
  if (disposed_ || !stage_) return;
  double scaleX = 1, scaleY = 1;
  // The layout sizes are 1024 by 600 in landscape and 600 by 1024 otherwise. A landscape stage of
  // 2048 by 900 gives scales 2 and 1.5, so a banner asked for at (100, 100) stands at (200, 150).
  if (deps_.settings.is("stg", "noScaleForced")) {
    bool landscape = deps_.port.orientation() == "landscape";
    scaleX = stage_->stageWidth() / (landscape ? 1024.0 : 600.0);
    scaleY = stage_->stageHeight() / (landscape ? 600.0 : 1024.0);
  }
  qf::Domain::Scope hostCode(nullptr);
  adContainer_ = qf::make<qf::Sprite>();
  adContainer_->name = "inGameAd";
  adContainer_->x = xPos * scaleX;
  adContainer_->y = yPos * scaleY;
  adContainer_->scaleX = scaleX;
  adContainer_->scaleY = scaleY;
  if (!context_.useMoreGames) loadLocal();
  else loadList(context_.inGameAdURL + "&g=" + qf::encodeURIComponent(gameId_), false);
  // Set before a posted answer can run, so onList finds the banner wanted unless hideAd came in
  // between.
  visible_ = true;
}

void InGameAd::loadLocal() {
  say("loading:" + context_.localAdURL);
  loadList(context_.localAdURL, true);
}

void InGameAd::loadList(const std::string& address, bool local) {
  qf::Domain::Scope hostCode(nullptr);
  // The callbacks below hold a raw this. They may touch it only while this token lives; it expires
  // when the banner is destroyed or shut down.
  std::weak_ptr<int> alive = alive_;
  adTrace("banner " + gameId_ + " list " + address);
  if (local) {
    qf::Loop::instance().post([this, alive, address] {
      if (alive.expired()) return;
      auto file = qf::Files::resolve(qf::Files::Root::Application, address);
      auto bytes = file ? qf::Files::readBytes(*file) : std::nullopt;
      if (!bytes) return onListFailed(address + " cannot be read");
      onList(std::string(bytes->begin(), bytes->end()));
    });
    return;
  }
  // The failure is posted rather than called directly, so it arrives after loadAndShowAd has
  // finished, like a failed read of the packaged list.
  if (services::isPlaceholderAddress(address)) {
    qf::Loop::instance().post([this, alive] {
      if (!alive.expired()) onListFailed("no server configured");
    });
    return;
  }
  qf::HttpOptions options;
  options.maxBodyBytes = MAX_LIST_BYTES;
  request_ = qf::HttpRequest::send(
      qf::HttpMethod::Get, address, {}, {},
      [this, alive](qf::HttpOutcome outcome, const qf::HttpResponse& response) {
        if (alive.expired()) return;
        if (outcome != qf::HttpOutcome::Ok) return onListFailed(response.error.empty() ? qf::toString(outcome) : response.error);
        if (response.status < 200 || response.status > 299) return onListFailed("HTTP " + std::to_string(response.status));
        onList(response.text());
      },
      {}, options);
}

void InGameAd::onList(const std::string& text) {
  if (disposed_) return;
  std::optional<std::vector<AdvertEntry>> adverts = parseHouseAdList(text);
  // Malformed text ends the load here; the packaged list is tried after a failed read or a list
  // without adverts.
  if (!adverts) {
    say("the advert list is not well-formed XML");
    return;
  }
  if (adverts->empty()) {
    adTrace("banner " + gameId_ + " list has no advert");
    // The flag marks that the fallback was already used. Without it an empty packaged list would
    // be loaded again and again.
    if (loadingLocal_) return;
    loadingLocal_ = true;
    return loadLocal();
  }
  say("Creating ad rotator..");
  qf::Domain::Scope hostCode(nullptr);
  adRotator_ = qf::make<AdvertRotator>(deps_, *adverts);
  viewLogged_ = false;
  if (visible_) showAd();
}

void InGameAd::onListFailed(const std::string& why) {
  if (disposed_ || loadingLocal_) return;
  say("[ERROR] could not load ad from server. We will load local version.:" + why);
  loadingLocal_ = true;
  loadLocal();
}

void InGameAd::showRotator() {
  // Does nothing until both list and container exist, or when the rotator already hangs in the
  // container. Hiding removes just the container, so showing again neither adds the rotator nor
  // logs a second view.
  if (!adRotator_ || !adContainer_ || adRotator_->parent() == adContainer_.get()) return;
  adContainer_->addChild(adRotator_);
  if (viewLogged_) return;
  viewLogged_ = true;
  deps_.host.logStat(services::IGameDataAPI::STAT_ADVERT_VIEW);
}

void InGameAd::showAd() {
  if (disposed_) return;
  visible_ = true;
  if (!adContainer_ || !stage_) return;
  // Index 1 is beyond the end of an empty stage, so the smaller of 1 and the child count is used:
  // 0 children give index 0.
  stage_->addChildAt(adContainer_, std::min<std::size_t>(1, stage_->numChildren()));
  showRotator();
  say("showingAd");
}

void InGameAd::hideAd() {
  if (disposed_) return;
  visible_ = false;
  if (adContainer_ && adContainer_->parent()) adContainer_->parent()->removeChild(adContainer_.get());
  say("hidingAd");
}

void InGameAd::showNextAd() {
  if (disposed_ || !adRotator_) return;
  adRotator_->nextAdvert();
}

void InGameAd::shutdownAd() {
  if (disposed_ || !adContainer_) return;
  if (adContainer_->parent()) adContainer_->parent()->removeChild(adContainer_.get());
  request_.cancel();
  // Replacing the token expires the copies held by callbacks already posted, which cancelling the
  // request does not reach.
  alive_ = std::make_shared<int>(0);
  stage_ = nullptr;
  adContainer_.reset();
  disposed_ = true;
  visible_ = false;
  if (adRotator_) adRotator_->dispose();
  adRotator_.reset();
  adTrace("banner " + gameId_ + " shut down");
}

} // namespace ads
