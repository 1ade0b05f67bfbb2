// The picker build: the picker layout, its pages and slots, and the games
// started from it.
#include "host/controllers/multi_app_controller.hpp"

#include "picker_walk.hpp"
#include "player_name_field.hpp"

#include "host/core/app_context.hpp"
#include "host/controllers/packaged_game.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"
#include "host/core/simple_url.hpp"

#include "services/filestorage/daily_level_updater.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/input_events.hpp"
#include "qf/loader.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/text.hpp"

#include <cmath>
#include <cstdlib>

namespace host {
namespace {

std::string scaleModeName(qf::ScaleMode mode) {
  switch (mode) {
  case qf::ScaleMode::ShowAll: return "showAll";
  case qf::ScaleMode::ExactFit: return "exactFit";
  case qf::ScaleMode::NoBorder: return "noBorder";
  case qf::ScaleMode::NoScale: return "noScale";
  }
  return "showAll";
}

// A decimal setting; absent or not a number, 1.
double scaleSetting(const char* key) {
  auto text = ALSettings::getSetting(key);
  if (!text || text->empty()) return 1;
  char* end = nullptr;
  double value = std::strtod(text->c_str(), &end);
  return end == text->c_str() + text->size() && std::isfinite(value) ? value : 1;
}

// The stage sizes a centred picker suits: 1024 by 580 to 600, or 600 by 1004 to 1024.
bool centredPickerFits(int width, int height) {
  return (width == 1024 && height >= 580 && height <= 600) || (width == 600 && height >= 1004 && height <= 1024);
}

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

MultiAppController::MultiAppController(qf::Stage& stageRef, qf::Rect rect, std::shared_ptr<AppContext> appContext,
                                       const services::ServerAddresses& servers)
    : AppController(stageRef, rect, std::move(appContext)), playerNameField_(std::make_unique<PlayerNameField>()),
      servers_(servers) {}

MultiAppController::~MultiAppController() {
  webViewReview_.reset();
  // At the end of a run the stage is gone before the controller.
  if (comboPickerLoader_ && qf::Stage::current() == &stage) {
    comboPickerLoader_->removeAllListeners();
    comboPickerLoader_->unloadAndStop();
    if (comboPickerLoader_->parent()) comboPickerLoader_->parent()->removeChild(comboPickerLoader_.get());
  }
}

void MultiAppController::start() {
  QFGameWrapper::debug("starting wait timer");
  qf::Domain::Scope hostCode(nullptr);
  qf::Loop::instance().timers().setTimeout(START_DELAY_MS, [this] { startPicker(); }, this);
}

void MultiAppController::startPicker() {
  if (!ALSettings::has("dup")) return loadPicker();
  // The updater shows its own progress and calls back however it ends.
  dailyUpdater_ = services::DailyLevelUpdater::create(stage, servers_, DAILY_GAME_NAME, [this] { loadPicker(); });
}

void MultiAppController::loadPicker() {
  comboPickerLoader_ = qf::make<qf::Loader>();
  comboPickerLoader_->name = "comboPickerLoader";
  comboPickerLoader_->scaleX = scaleSetting("cox");
  comboPickerLoader_->scaleY = scaleSetting("coy");
  {
    qf::Domain::Scope hostCode(nullptr);
    // A load error is not reported nor retried: the layout must be there.
    comboPickerLoader_->on(qf::loader_event::COMPLETE, [this](qf::Event&) { onPickerLoaded(); });
  }
  stage.addChildAt(comboPickerLoader_, 0);
  QFGameWrapper::debug("Stage scaling mode is:" + scaleModeName(stage.scaleMode()));
  std::string file = std::string(PackagedGame::PICKER_MODULE) + PackagedGame::FILE_ENDING;
  // A downloaded layout wins over the packaged one only when it matched its
  // digest; it is loaded as data, never as code.
  auto& storage = gameWrapper->services().fileStorage;
  comboPickerLoader_->load(storage ? storage->getFilePath(file) : file, {});
}

void MultiAppController::onPickerLoaded() {
  placePicker();
  combiPickerStageState_ = stage.scaleMode();
  comboPicker_ = std::dynamic_pointer_cast<qf::DisplayObjectContainer>(comboPickerLoader_->content());
  if (!comboPicker_) return;
  walkPicker(*this, *comboPicker_);
}

void MultiAppController::placePicker() {
  int width = stage.stageWidth(), height = stage.stageHeight();
  if (ALSettings::is("stg", "noScaleForced")) {
    QFGameWrapper::debug("Combo Picker has loaded.");
    QFGameWrapper::debug("Stage scaling mode is:" + scaleModeName(stage.scaleMode()));
    if (ALSettings::is("csc", "true")) {
      comboPickerLoader_->scaleX = width / DESIGN_WIDTH;
      comboPickerLoader_->scaleY = height / DESIGN_HEIGHT;
    }
  } else if (centredPickerFits(width, height)) {
    const qf::Rect& authored = QFGameWrapper::originalScreenRect;
    comboPickerLoader_->x = (width - authored.width) / 2;
    comboPickerLoader_->y = (height - authored.height) / 2;
    context->yOffset = int(std::trunc(comboPickerLoader_->y));
    QFGameWrapper::debug("Y offset to center content:" + qf::formatNumber(comboPickerLoader_->y));
  } else {
    stage.setScaleMode(qf::ScaleMode::ExactFit);
  }
}

bool MultiAppController::pickerOnStage() const { return comboPickerLoader_ && comboPickerLoader_->parent() == &stage; }

const std::string& MultiAppController::playerName() const { return playerNameField_->name(); }

void MultiAppController::hidePicker() {
  log("hiding picker", 0);
  if (comboPickerLoader_ && comboPickerLoader_->parent()) comboPickerLoader_->parent()->removeChild(comboPickerLoader_.get());
  if (showingAd_ && inGameAd_) inGameAd_->hideAd();
  hideNewsFeed();
}

void MultiAppController::showPicker() {
  QFGameWrapper::debug("showing picker");
  if (comboPickerLoader_) stage.addChildAt(comboPickerLoader_, 0);
  if (showingAd_ && inGameAd_) {
    inGameAd_->showNextAd();
    inGameAd_->showAd();
  }
  if (showingReview_ && webViewReview_) webViewReview_->show();
  reportPageStates();
}

void MultiAppController::reportPageStates() {
  auto& overlays = gameWrapper->services().overlays;
  if (!overlays) return;
  for (const auto& holder : {comboPicker_, currentPage_}) {
    if (!holder) continue;
    for (std::size_t i = 0; i < holder->numChildren(); ++i) {
      PickerName n = PickerName::parse(holder->getChildAt(i)->name);
      if (n.kind == "event" && n.subKind == "reportGameState" && !n.argument.empty())
        overlays->checkOverlaysWithGameLocation(n.argument == "mainMenu" ? "main_menu" : n.argument);
    }
  }
}

void MultiAppController::shutDownAd() {
  // An ended banner does nothing more: it is let go.
  if (std::shared_ptr<ads::IInGameAd> banner = std::move(inGameAd_)) banner->shutdownAd();
}

void MultiAppController::clearPageItems() {
  shutDownAd();
  hideNewsFeed();
  showingReview_ = false;
}

void MultiAppController::showPage(const std::string& pageNumber) {
  auto page = comboPicker_ ? std::dynamic_pointer_cast<qf::DisplayObjectContainer>(
                                 comboPicker_->getChildByName("page_" + pageNumber))
                           : nullptr;
  if (!page) {
    log("Error: the picker has no page_" + pageNumber, 0);
    return;
  }
  clearPageItems();
  if (currentPage_) currentPage_->visible = false;
  currentPage_ = page;
  currentPage_->visible = true;
  walkPicker(*this, *currentPage_);
}

void MultiAppController::makeBanner(const qf::DisplayObject& slot, const std::string& gameId) {
  auto& maker = gameWrapper->services().banner;
  if (!maker) return;
  showingAd_ = true;
  // One banner within the picker's reach: an earlier one of the same walk ends.
  shutDownAd();
  inGameAd_ = maker(stage, context->info(), gameId);
  if (!inGameAd_) return;
  inGameAd_->log = log;
  inGameAd_->loadAndShowAd(int(std::lround(slot.x)), int(std::lround(slot.y)));
}

void MultiAppController::openNewsFeed(const qf::DisplayObject& slot, const std::string& feed, bool shown) {
  qf::Rect rect{double(std::lround(slot.x)), double(std::lround(slot.y) + context->yOffset),
                double(std::lround(slot.width())), double(std::lround(slot.height()))};
  std::string address = gameDataRoot(servers_) + "/newsfeed/" + context->getPlatformName() + "/" + feed;
  log("Opening newsfeed to " + address, 0);
  if (!shown) return;
  log("showing web view:" + rectText(rect), 0);
  showingReview_ = true;
  // The picker has one news feed: it keeps its first address and place.
  if (!webViewReview_) webViewReview_ = std::make_unique<WebViewReviews>(stage, rect, context->urlHandler, address);
  else webViewReview_->show();
}

void MultiAppController::openAppPurchasePage(const std::string& package) {
  QFGameWrapper::debug("open app purchase:" + package);
  for (const AppPurchasePageLinks& link : context->directLinks) {
    if (link.packageName != package) continue;
    if (auto& stats = gameWrapper->services().gameData)
      stats->logStat(services::IGameDataAPI::STAT_OPEN_APP_PURCHASE_PAGE, package);
    context->urlHandler->handleURL(SimpleURL::parseString(link.url));
    return;
  }
  log("Unable to determine link URL when trying to open app purchase page for: " + package, 0);
}

void MultiAppController::bindPlayerName(const std::shared_ptr<qf::DisplayObject>& field) {
  playerNameField_->bindName(std::dynamic_pointer_cast<qf::TextField>(field));
}

void MultiAppController::bindDeviceId(const std::shared_ptr<qf::DisplayObject>& field) {
  playerNameField_->bindDeviceId(std::dynamic_pointer_cast<qf::TextField>(field));
}

void MultiAppController::hideNewsFeed() {
  if (showingReview_ && webViewReview_) webViewReview_->hide();
}

void MultiAppController::showMoreGames(const std::string&, const std::string&) {
  hideNewsFeed();
  AppController::showMoreGames();
}

void MultiAppController::showMoreGamesCategory(const std::string& catName) {
  hideNewsFeed();
  AppController::showMoreGames(catName);
}

void MultiAppController::closeMoreGames() {
  if (pickerOnStage() && showingReview_ && webViewReview_) webViewReview_->show();
  AppController::closeMoreGames();
}

void MultiAppController::onGameQuit() {
  quitGame();
  stage.setScaleMode(combiPickerStageState_);
  showPicker();
}

void MultiAppController::onGameUnusable() {
  // The session has already let the game go; the picker stays usable.
  stage.setScaleMode(combiPickerStageState_);
  if (!pickerOnStage()) showPicker();
}

void MultiAppController::onMainKeyDown(qf::KeyboardEvent& ke) {
  switch (offerBackKey(ke)) {
  case BackKey::GameDeclines:
    QFGameWrapper::debug("Game is not handling handling back button so we default to normal behaviour.");
    if (!pickerOnStage()) {
      onGameQuit();
      consume(ke);
    }
    return;
  case BackKey::NoGame:
    // A game still on its splash or loading.
    if (!pickerOnStage() && comboPickerLoader_) {
      onGameQuit();
      consume(ke);
    }
    return;
  case BackKey::Done: return;
  }
}

StartGameCommand::StartGameCommand(std::string gameURL, MultiAppController& controller)
    : gameURL_(std::move(gameURL)), controller_(controller), label_("StartGameCommand: " + gameURL_) {}

void StartGameCommand::execute() {
  controller_.loadGame(gameURL_);
  controller_.hidePicker();
}

} // namespace host
