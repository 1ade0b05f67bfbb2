#pragma once
// The picker build's controller: loads and places the artist-made picker
// layout, whose named objects it binds to its parts (the pages, the banner
// slot, the news feed, the store-page buttons, the player's name), and
// hosts the games started from it. Leaving a game brings the picker back;
// only the layout's quit button ends the application.
#include "host/controllers/app_controller.hpp"
#include "host/controllers/banner_slot.hpp"
#include "host/controllers/commands.hpp"
#include "host/controllers/daily_update.hpp"
#include "host/controllers/news_feed.hpp"
#include "host/controllers/picker_pages.hpp"
#include "host/controllers/player_name_field.hpp"
#include "host/controllers/purchase_page.hpp"

#include "qf/stage.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace qf {
class DisplayObjectContainer;
class Loader;
} // namespace qf

namespace host {

struct PickerParts;

class MultiAppController : public AppController {
public:
  static constexpr std::int64_t START_DELAY_MS = 500;
  // The design size a scaled picker is drawn for, whatever the orientation.
  static constexpr double DESIGN_WIDTH = 1024, DESIGN_HEIGHT = 600;

  explicit MultiAppController(const ControllerNeeds& needs);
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

  // ---- the picker ----
  bool pickerOnStage() const;
  const std::shared_ptr<qf::Loader>& pickerLoader() const { return comboPickerLoader_; }
  const std::shared_ptr<qf::DisplayObjectContainer>& comboPicker() const { return pages_.layout(); }
  qf::ScaleMode combiPickerStageState() const { return combiPickerStageState_; }
  // ---- its parts ----
  const PickerPages& pages() const { return pages_; }
  const BannerSlot& banner() const { return banner_; }
  const NewsFeed& newsFeed() const { return newsFeed_; }
  const PlayerNameField& playerName() const { return playerName_; }
  const DailyUpdate& dailyUpdate() const { return dailyUpdate_; }

private:
  void loadPicker();
  void onPickerLoaded();
  void placePicker();
  PickerParts parts();

  std::shared_ptr<qf::Loader> comboPickerLoader_;
  qf::ScaleMode combiPickerStageState_ = qf::ScaleMode::ShowAll;
  BannerSlot banner_;
  NewsFeed newsFeed_;
  PickerPages pages_;
  PurchasePage purchasePage_;
  PlayerNameField playerName_;
  DailyUpdate dailyUpdate_;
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
