// The store side of the facade: store pages of other applications, the
// in-game banner, and which packages the device has installed.
#include "host/controllers/host_facade.hpp"

#include "host/core/app_context.hpp"
#include "host/controllers/app_controller.hpp"
#include "host/controllers/game_session.hpp"
#include "host/core/host_services.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"
#include "services/bridges/wrapper_tools.hpp"

#include "qf/loop.hpp"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// One of the maker's applications changed its package id; a device that
// lists the old id has it installed under the new one as well.
constexpr const char* RENAMED_PACKAGE_OLD = "com.quillfern.bubblepop";
constexpr const char* RENAMED_PACKAGE_NEW = "air.com.quillfern.bubble";

bool holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// ---- store pages ----

void HostFacade::onOpenAppPurchasePage(const std::string& packageName) {
  debugAndLog("open app purchase with:" + packageName);
  AppContext& context = *parts_->session.context();
  if (!context.useMoreGames) {
    controller().showMoreGames();
    return;
  }
  for (const AppPurchasePageLinks& link : context.directLinks) {
    if (link.packageName != packageName) continue;
    if (auto& stats = services().gameData) stats->logStat(services::IGameDataAPI::STAT_OPEN_APP_PURCHASE_PAGE, packageName);
    debug("uri:" + link.url);
    context.urlHandler->handleURL(SimpleURL::parseString(link.url));
    return;
  }
  debugAndLog("Unable to determine link URL when trying to open app purchase page for: " + packageName);
  if (context.defaultDirectLink == "NA") return;
  std::string id = packageName;
  if (!id.empty() && id[0] == 'c') {
    debug("Adding air.");
    id = "air." + id;
  }
  std::string link = context.defaultDirectLink + id;
  debug("Trying the default:" + link);
  // Only a link that already carries a query takes the referrer: appended to
  // a path (Samsung's, Synapsy's) it would name another product.
  if (context.defaultDirectLink.find('?') != std::string::npos)
    link += context.referrerQuery();
  context.urlHandler->handleURL(SimpleURL::parseString(link));
}

// ---- the in-game banner ----

void HostFacade::showInGameAd(int x, int y) {
  if (parts_->run.host.show3rdPartyWithInternal) {
    std::int64_t now = qf::Loop::instance().clock().nowMs();
    if (now > lastAdShown_ + BANNER_AD_GAP_MS) {
      showAdvertisement("synced with internall 300x250");
      lastAdShown_ = now;
    } else {
      debug("Ad already shown within the last 45 seconds.");
    }
  }
  shutdownInGameAd();
  const GameSession& session = parts_->session;
  if (auto& maker = services().banner)
    banner_ = maker(session.stage(), session.context()->info(), parts_->run.settings.applicationId());
  if (banner_) banner_->log = parts_->log;
  debug("showing ad");
  // The game gives the banner's place in its own coordinates.
  auto onStage = [](double moduleOffset) { return int(std::floor(moduleOffset + 0.5)); };
  const std::shared_ptr<LocalLoader>& loader = session.gameLoader();
  int atX = x + (loader ? onStage(loader->x) : 0);
  int atY = y + (loader ? onStage(loader->y) : 0);
  if (banner_) banner_->loadAndShowAd(atX, atY);
}

void HostFacade::showNextInGameAd() {
  if (banner_) banner_->showNextAd();
}

bool HostFacade::shutdownInGameAd() {
  std::shared_ptr<ads::IInGameAd> banner = std::move(banner_);
  if (banner) banner->shutdownAd();
  return banner != nullptr;
}

// ---- installed packages ----

const std::vector<std::string>& HostFacade::currentPackageList() {
  if (checkForPackages_) {
    checkForPackages_ = false;
    std::optional<std::vector<std::string>> ids = services::WrapperTools::getInstalledPackageIDs();
    usingInternalPackages_ = !ids || ids->empty();
    if (usingInternalPackages_) {
      debug("error getting package");
    } else {
      if (holds(*ids, RENAMED_PACKAGE_OLD)) ids->push_back(RENAMED_PACKAGE_NEW);
      installedPackages_ = std::move(ids);
    }
  }
  return usingInternalPackages_ ? internalPackageIds_ : *installedPackages_;
}

bool HostFacade::isPackageInstalled(const std::string& gameId) {
  debug("Looking for package:" + gameId);
  const std::vector<std::string>& ids = currentPackageList();
  bool found = holds(ids, gameId) || holds(ids, "air." + gameId);
  debug(found ? "found it" : "not found");
  return found;
}

} // namespace host
