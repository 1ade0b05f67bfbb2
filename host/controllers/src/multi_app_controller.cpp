// The picker build: the picker layout's load, placement and showing, the
// wiring of its parts, and the games started from it.
#include "host/controllers/multi_app_controller.hpp"

#include "picker_walk.hpp"

#include "host/core/app_context.hpp"
#include "host/controllers/packaged_game.hpp"
#include "host/core/host_services.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"

#include "qf/input_events.hpp"
#include "qf/loader.hpp"
#include "qf/loop.hpp"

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
  // Reached only by a value outside the enumeration.
  return "showAll";
}

// A decimal setting; absent or not a number, 1.
double scaleSetting(const ALSettings& settings, const char* key) {
  auto text = settings.getSetting(key);
  if (!text || text->empty()) return 1;
  char* end = nullptr;
  double value = std::strtod(text->c_str(), &end);
  // The number must take up the whole text: "1.5" gives 1.5, while "1.5x" and "inf" give 1. Zero
  // and negative numbers pass through unchanged.
  return end == text->c_str() + text->size() && std::isfinite(value) ? value : 1;
}

// The stage sizes a centred picker suits: 1024 by 580 to 600, or 600 by 1004 to 1024.
bool centredPickerFits(int width, int height) {
  return (width == 1024 && height >= 580 && height <= 600) || (width == 600 && height >= 1004 && height <= 1024);
}

} // namespace

// The pages are handed the banner and the news feed, so those two must be declared before them in
// the class.
MultiAppController::MultiAppController(const ControllerNeeds& needs)
    : AppController(needs), banner_(stage, context, run.services, log), newsFeed_(stage, context, needs.servers, log),
      pages_(banner_, newsFeed_, run.services, log), purchasePage_(context, run.services, log, run.debug),
      playerName_(run.settings, run.debug), dailyUpdate_(stage, run.settings, needs.servers) {}

MultiAppController::~MultiAppController() {
  newsFeed_.close();
  // At the end of a run the stage is gone before the controller.
  if (comboPickerLoader_ && qf::Stage::current() == &stage) {
    // The listener captures this controller, so it comes off before the unload.
    comboPickerLoader_->removeAllListeners();
    comboPickerLoader_->unloadAndStop();
    if (comboPickerLoader_->parent()) comboPickerLoader_->parent()->removeChild(comboPickerLoader_.get());
  }
}

PickerParts MultiAppController::parts() {
  return {pages_, banner_, newsFeed_, purchasePage_, playerName_, *this, run.services, log, run.debug};
}

void MultiAppController::start() {
  debug("starting wait timer");
  qf::Domain::Scope hostCode(nullptr);
  // The picker load is handed over as a callback: it waits for the delay, and then for the daily
  // update to call it.
  qf::Loop::instance().timers().setTimeout(START_DELAY_MS, [this] { dailyUpdate_.run([this] { loadPicker(); }); }, this);
}

void MultiAppController::loadPicker() {
  comboPickerLoader_ = qf::make<qf::Loader>();
  comboPickerLoader_->name = "comboPickerLoader";
  comboPickerLoader_->scaleX = scaleSetting(run.settings, "cox");
  comboPickerLoader_->scaleY = scaleSetting(run.settings, "coy");
  {
    qf::Domain::Scope hostCode(nullptr);
    // A load error is not reported nor retried: the layout must be there.
    comboPickerLoader_->on(qf::loader_event::COMPLETE, [this](qf::Event&) { onPickerLoaded(); });
  }
  // Index 0 puts the picker beneath whatever else is on the stage.
  stage.addChildAt(comboPickerLoader_, 0);
  debug("Stage scaling mode is:" + scaleModeName(stage.scaleMode()));
  std::string file = std::string(PackagedGame::PICKER_MODULE) + PackagedGame::FILE_ENDING;
  // A downloaded layout wins over the packaged one only when it matched its
  // digest; it is loaded as data, never as code.
  auto& storage = run.services.fileStorage;
  comboPickerLoader_->load(storage ? storage->getFilePath(file) : file, {});
}

void MultiAppController::onPickerLoaded() {
  placePicker();
  // Read after placePicker, which may have changed the mode. This is the mode put back when a game
  // ends, so reading it earlier would restore the wrong one.
  combiPickerStageState_ = stage.scaleMode();
  pages_.setLayout(std::dynamic_pointer_cast<qf::DisplayObjectContainer>(comboPickerLoader_->content()));
  // Content that is not a container leaves no layout, and the picker's parts are then not wired.
  if (!pages_.layout()) return;
  walkPicker(parts(), *pages_.layout());
}

// Picks one of three placements: forced no-scale, with stretching if the settings ask for it;
// centred, for stage sizes near the design; exact fit for the rest, such as 1280 by 720.
void MultiAppController::placePicker() {
  int width = stage.stageWidth(), height = stage.stageHeight();
  if (run.settings.is("stg", "noScaleForced")) {
    debug("Combo Picker has loaded.");
    debug("Stage scaling mode is:" + scaleModeName(stage.scaleMode()));
    if (run.settings.is("csc", "true")) {
      // Replaces the scale that loadPicker took from the settings; a stage twice the design width
      // gives 2.
      comboPickerLoader_->scaleX = width / DESIGN_WIDTH;
      comboPickerLoader_->scaleY = height / DESIGN_HEIGHT;
    }
  } else if (centredPickerFits(width, height)) {
    const qf::Rect& authored = run.host.originalScreenRect;
    comboPickerLoader_->x = (width - authored.width) / 2;
    comboPickerLoader_->y = (height - authored.height) / 2;
    // The offset is cut to a whole number: a stage 595 high with an authored height of 580 gives y
    // 7.5 and an offset of 7. MoreGamesShim insets its page by this value in "gpu" mode.
    context->yOffset = int(std::trunc(comboPickerLoader_->y));
    debug("Y offset to center content:" + qf::formatNumber(comboPickerLoader_->y));
  } else {
    stage.setScaleMode(qf::ScaleMode::ExactFit);
  }
}

// False before the picker has been created as well as while it is hidden, so callers that must
// tell the two apart also test the loader.
bool MultiAppController::pickerOnStage() const { return comboPickerLoader_ && comboPickerLoader_->parent() == &stage; }

void MultiAppController::hidePicker() {
  log("hiding picker", 0);
  // Detached but not unloaded: the member still owns the loader, so showPicker can put the same
  // layout back without another load.
  if (comboPickerLoader_ && comboPickerLoader_->parent()) comboPickerLoader_->parent()->removeChild(comboPickerLoader_.get());
  banner_.pickerHidden();
  newsFeed_.hide();
}

void MultiAppController::showPicker() {
  debug("showing picker");
  // The picker goes back before the banner, the feed and the pages are told that it is showing.
  if (comboPickerLoader_) stage.addChildAt(comboPickerLoader_, 0);
  banner_.pickerShown();
  newsFeed_.reshow();
  pages_.reportStates();
}

// Both arguments are ignored, so the page opens with the base class's defaults. The feed is hidden
// first and comes back in closeMoreGames.
void MultiAppController::showMoreGames(const std::string&, const std::string&) {
  newsFeed_.hide();
  AppController::showMoreGames();
}

void MultiAppController::showMoreGamesCategory(const std::string& catName) {
  newsFeed_.hide();
  AppController::showMoreGames(catName);
}

void MultiAppController::closeMoreGames() {
  // While a game is showing, the picker is off the stage and the feed stays hidden.
  if (pickerOnStage()) newsFeed_.reshow();
  AppController::closeMoreGames();
}

void MultiAppController::onGameQuit() {
  quitGame();
  // A game may have changed the mode, and placePicker does not run again, so the old mode must be
  // back before the picker shows.
  stage.setScaleMode(combiPickerStageState_);
  showPicker();
}

void MultiAppController::onGameUnusable() {
  // The session has already let the game go; the picker stays usable.
  stage.setScaleMode(combiPickerStageState_);
  // A picker that never left the stage needs no second round of notices to the banner, the feed
  // and the pages.
  if (!pickerOnStage()) showPicker();
}

void MultiAppController::onMainKeyDown(qf::KeyboardEvent& ke) {
  // The game gets the key first, and the answer decides what is left to do here.
  switch (offerBackKey(ke)) {
  case BackKey::GameDeclines:
    debug("Game is not handling handling back button so we default to normal behaviour.");
    // With the picker already up there is no game to leave, so the key is not consumed and keeps
    // its normal effect.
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
  // The game is asked for first, so if this throws the picker is still on the stage.
  controller_.loadGame(gameURL_);
  controller_.hidePicker();
}

} // namespace host
