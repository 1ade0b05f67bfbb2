#pragma once
// The picker build's controller: the artist-made picker layout, whose named
// objects it binds (pages, game buttons, banner and news-feed slots, the
// player's name), and the games started from it. Leaving a game brings the
// picker back; only the layout's quit button ends the application.
#include "host/controllers/app_controller.hpp"
#include "host/controllers/commands.hpp"
#include "host/core/web_view_reviews.hpp"

#include "ads/contracts/i_in_game_ad.hpp"

#include "qf/stage.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qf {
class DisplayObjectContainer;
class Loader;
} // namespace qf

namespace services {
class DailyLevelUpdater;
class ServerAddresses;
} // namespace services

namespace host {

class PlayerNameField;

class MultiAppController : public AppController {
public:
  static constexpr std::int64_t START_DELAY_MS = 500;
  // The daily files' game name of the picker build.
  static constexpr const char* DAILY_GAME_NAME = "vrn";
  // The design size a scaled picker is drawn for, whatever the orientation.
  static constexpr double DESIGN_WIDTH = 1024, DESIGN_HEIGHT = 600;

  // The daily files and the news feed come from the servers of `servers`, which outlive the controller.
  MultiAppController(qf::Stage& stage, qf::Rect screenRect, std::shared_ptr<AppContext> context,
                     const services::ServerAddresses& servers);
  ~MultiAppController() override;

  void start() override;
  void onMainKeyDown(qf::KeyboardEvent& ke) override;
  // Every picker page uses the store context's own more-games address.
  void showMoreGames(const std::string& catName = "", const std::string& newBaseUrl = "") override;
  void showMoreGamesCategory(const std::string& catName);
  void closeMoreGames() override;
  void onGameQuit() override;
  // A game that cannot be used leaves the player on the picker.
  void onGameUnusable() override;

  void hidePicker();
  void showPicker();
  void shutDownAd();

  // ---- what the layout's named objects do ----
  void setCurrentPage(std::shared_ptr<qf::DisplayObjectContainer> page) { currentPage_ = std::move(page); }
  // Hides the current page and shows and walks the root's "page_<n>".
  void showPage(const std::string& pageNumber);
  // A house-ad banner at the slot's place (its parent's coordinates, taken as the stage's).
  void makeBanner(const qf::DisplayObject& slot, const std::string& gameId);
  // The news feed over the slot; `shown`: the walked container is visible.
  void openNewsFeed(const qf::DisplayObject& slot, const std::string& feed, bool shown);
  void openAppPurchasePage(const std::string& package);
  // The player's name field and the device-id field it reveals.
  void bindPlayerName(const std::shared_ptr<qf::DisplayObject>& field);
  void bindDeviceId(const std::shared_ptr<qf::DisplayObject>& field);

  // ---- state ----
  bool pickerOnStage() const;
  const std::shared_ptr<qf::Loader>& pickerLoader() const { return comboPickerLoader_; }
  const std::shared_ptr<qf::DisplayObjectContainer>& comboPicker() const { return comboPicker_; }
  const std::shared_ptr<qf::DisplayObjectContainer>& currentPage() const { return currentPage_; }
  const std::shared_ptr<ads::IInGameAd>& inGameAd() const { return inGameAd_; }
  WebViewReviews* webViewReview() const { return webViewReview_.get(); }
  bool showingAd() const { return showingAd_; }
  bool showingReview() const { return showingReview_; }
  qf::ScaleMode combiPickerStageState() const { return combiPickerStageState_; }
  const std::string& playerName() const;
  // The daily update once started (setting `dup`), else null.
  const std::shared_ptr<services::DailyLevelUpdater>& dailyUpdater() const { return dailyUpdater_; }

private:
  void startPicker();
  void loadPicker();
  void onPickerLoaded();
  void placePicker();
  void clearPageItems();
  // The news feed hides while another page (more games, a game) covers the picker.
  void hideNewsFeed();
  // The game states the showing page reports (its "event_reportGameState_" objects).
  void reportPageStates();

  std::shared_ptr<qf::Loader> comboPickerLoader_;
  std::shared_ptr<qf::DisplayObjectContainer> comboPicker_;
  std::shared_ptr<qf::DisplayObjectContainer> currentPage_;
  std::shared_ptr<ads::IInGameAd> inGameAd_;
  std::unique_ptr<WebViewReviews> webViewReview_;
  bool showingAd_ = false;
  bool showingReview_ = false;
  qf::ScaleMode combiPickerStageState_ = qf::ScaleMode::ShowAll;
  std::unique_ptr<PlayerNameField> playerNameField_;
  std::shared_ptr<services::DailyLevelUpdater> dailyUpdater_;
  const services::ServerAddresses& servers_;
};

// The command behind a game button: loads the game, then hides the picker.
class StartGameCommand : public ICommand {
public:
  StartGameCommand(std::string gameURL, MultiAppController& controller);
  std::string getLabel() override { return label_; }
  void execute() override;
  const std::string& gameURL() const { return gameURL_; }

private:
  std::string gameURL_;
  MultiAppController& controller_;
  std::string label_;
};

} // namespace host
