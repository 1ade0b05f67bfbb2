/*
 * Loads the three overlay modules, ties their named children to texts and actions, and puts them
 * on or takes them off the stage. Construction starts the loads; a screen can be shown only after
 * its load has completed and onLoaded has bound its children. The texts are kept here and written
 * again at each binding, so setTexts may come before or after a load. For the opt-in screen,
 * goToPage supplies the behaviour of each page by setting visibility and binding the buttons that
 * lead to the others.
 */
#include "ads/managers/reward_screens.hpp"

#include "ads/contracts/ad_host.hpp"
#include "ads/contracts/ad_trace.hpp"
#include "services/port/host_port.hpp"

#include "qf/domain.hpp"
#include "qf/movie_clip.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

namespace ads {
namespace {

// The order must follow the Screen enumerators, since at() turns the enumerator into the index
// here and in modules_ and loaded_.
constexpr std::array<const char*, 3> MODULE_NAMES{"brandOptIn", "rewardSuccess", "rewardFailure"};
constexpr std::size_t at(RewardScreens::Screen screen) { return std::size_t(screen); }

// A name that the clip does not have is passed over.
void setVisible(const qf::DisplayObjectContainer& clip, const char* name, bool visible) {
  if (auto child = clip.findByName(name)) child->visible = visible;
}

} // namespace

RewardScreens::RewardScreens(const AdDeps& deps, bool landscape, Actions actions)
    : deps_(deps), actions_(std::move(actions)), landscape_(landscape) {
  for (Screen screen : {Screen::Failure, Screen::Success, Screen::OptIn}) load(screen, landscape);
}

// The load listeners capture this, so they are removed before the object goes. A module still on
// the stage is taken off as well, or its parent would keep showing it.
RewardScreens::~RewardScreens() {
  for (auto& module : modules_) {
    if (!module) continue;
    module->removeAllListeners();
    if (module->parent()) module->parent()->removeChild(module.get());
  }
}

std::string RewardScreens::fileName(Screen screen, bool landscape) {
  return std::string(MODULE_NAMES[at(screen)]) + (landscape ? "-l" : "-p") + FILE_EXTENSION;
}

void RewardScreens::load(Screen screen, bool landscape) {
  qf::Domain::Scope hostCode(nullptr);
  auto module = qf::make<qf::Loader>();
  module->name = MODULE_NAMES[at(screen)];
  // Stored before the load starts, because onLoaded reads the module from this slot.
  modules_[at(screen)] = module;
  module->on(qf::loader_event::COMPLETE, [this, screen](qf::Event&) { onLoaded(screen); });
  // A failed load leaves loaded_ false, so show keeps returning false for that screen; there is no
  // second attempt.
  auto failed = [&port = deps_.port, name = fileName(screen, landscape)](qf::Event&) {
    port.textDebug("Error loading overlay");
    adTrace("reward screen " + name + " did not load");
  };
  module->on(qf::loader_event::IO_ERROR, failed);
  module->on(qf::loader_event::SECURITY_ERROR, failed);
  // Screens are data: a copy from storage is never allowed to run code.
  module->load(deps_.host.filePath(fileName(screen, landscape)), qf::LoadSettings{.allowCode = false});
}

void RewardScreens::onLoaded(Screen screen) {
  // Must be set before goToPage below, since optInClip returns null for a module not marked as
  // loaded.
  loaded_[at(screen)] = true;
  qf::Loader& module = *modules_[at(screen)];
  sizeOverlay(module);
  if (auto root = std::dynamic_pointer_cast<qf::DisplayObjectContainer>(module.content())) parseChildren(*root);
  if (screen == Screen::OptIn) goToPage(1);
}

void RewardScreens::parseChildren(const qf::DisplayObjectContainer& container) {
  std::vector<std::shared_ptr<qf::DisplayObject>> children = container.children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Only the first child is searched further, and its children are bound before it; later
    // siblings are bound by their own name but not entered.
    if (i == 0)
      if (auto inner = std::dynamic_pointer_cast<qf::DisplayObjectContainer>(children[i])) parseChildren(*inner);
    bindChild(children[i]);
  }
}

void RewardScreens::bindChild(const std::shared_ptr<qf::DisplayObject>& child) {
  const std::string& name = child->name;
  auto text = std::dynamic_pointer_cast<qf::TextField>(child);
  if (text && name == "achievementText") titleTextField_ = text;
  else if (text && name == "rewardText") rewardTextField_ = text;
  else if (text && name == "finalRewardText") finalRewardText_ = text;
  // An action left empty leaves its button unbound.
  auto bind = [&](const std::function<void()>& action) {
    if (!action) return;
    deps_.host.bindButton(child, name, action);
  };
  if (name == "btn_claimReward") bind(actions_.claim);
  else if (name == "btn_cancel") bind(actions_.cancel);
  else if (name == "btn_closeConfirmation") bind(actions_.closeSuccess);
  else if (name == "btn_closeFailure") bind(actions_.closeFailure);
  // Fills a field as soon as it is bound, with texts that may have been set before the module
  // arrived.
  writeTexts();
}

void RewardScreens::setTexts(const Texts& texts) {
  texts_ = texts;
  writeTexts();
}

void RewardScreens::writeTexts() {
  if (titleTextField_) titleTextField_->setText(texts_.title);
  if (rewardTextField_) rewardTextField_->setText(texts_.offer);
  if (finalRewardText_) finalRewardText_->setText(texts_.confirmation);
}

void RewardScreens::sizeOverlay(qf::Loader& screen) const {
  qf::Stage* stage = deps_.port.stage();
  if (!stage || !deps_.settings.is("stg", "noScaleForced")) return;
  // The art measures 1024 by 600 in landscape and 600 by 1024 in portrait at scale 1. A landscape
  // stage of 1536 by 1200 gives scales 1.5 and 2: the axes are fitted separately, so the picture
  // fills the stage but may be stretched.
  screen.scaleX = stage->stageWidth() / (landscape_ ? 1024.0 : 600.0);
  screen.scaleY = stage->stageHeight() / (landscape_ ? 600.0 : 1024.0);
}

bool RewardScreens::loaded(Screen screen) const { return loaded_[at(screen)]; }

bool RewardScreens::showing(Screen screen) const {
  const auto& module = modules_[at(screen)];
  return module && module->parent() != nullptr;
}

bool RewardScreens::anyShowing() const {
  return showing(Screen::OptIn) || showing(Screen::Success) || showing(Screen::Failure);
}

bool RewardScreens::show(Screen screen) {
  qf::Stage* stage = deps_.port.stage();
  if (!loaded(screen) || !stage) return false;
  qf::Loader& module = *modules_[at(screen)];
  // Sized again here because the stage may have changed since the load, and set back to page 1
  // before it is added, so the page left from an earlier showing does not appear.
  sizeOverlay(module);
  if (screen == Screen::OptIn) goToPage(1);
  stage->addChild(modules_[at(screen)]);
  return true;
}

bool RewardScreens::remove(Screen screen) {
  const auto& module = modules_[at(screen)];
  if (!module || !module->parent()) return false;
  module->parent()->removeChild(module.get());
  return true;
}

std::shared_ptr<qf::Loader> RewardScreens::module(Screen screen) const {
  return loaded(screen) ? modules_[at(screen)] : nullptr;
}

// Null before the load and also when the content is not a movie clip, so callers have to test the
// result.
std::shared_ptr<qf::MovieClip> RewardScreens::optInClip() const {
  if (!loaded(Screen::OptIn)) return nullptr;
  return std::dynamic_pointer_cast<qf::MovieClip>(modules_[at(Screen::OptIn)]->content());
}

int RewardScreens::optInPage() const {
  auto clip = optInClip();
  return clip ? clip->currentFrame() : 0;
}

void RewardScreens::bindPageButton(const char* name, int page) {
  auto clip = optInClip();
  if (auto button = clip ? clip->findByName(name) : nullptr)
    deps_.host.bindButton(button, name, [this, page] { goToPage(page); });
}

// Moves the clip first, so the children are looked up on the page just entered. Buttons are bound
// again on each visit, and the pages form a small loop: 1 leads to 2 or 3, 2 to 3, and 3 back to
// 2.
void RewardScreens::goToPage(int page) {
  auto clip = optInClip();
  if (!clip) return;
  clip->gotoAndStop(page);
  // The module carries no code: what each page does on entering is done here.
  switch (page) {
  case 1:
    setVisible(*clip, "rewardText", false);
    setVisible(*clip, "btn_cancel", false);
    setVisible(*clip, "btn_claimReward", false);
    bindPageButton("sureButton", 2);
    bindPageButton("noThanksButton", 3);
    break;
  // The claim button is made visible on this page only, together with the offer text.
  case 2:
    setVisible(*clip, "btn_claimReward", true);
    setVisible(*clip, "rewardText", true);
    setVisible(*clip, "btn_cancel", false);
    bindPageButton("noThanksButton2", 3);
    break;
  // The cancel button is made visible here only, so declining passes through this confirmation.
  case 3:
    setVisible(*clip, "btn_cancel", true);
    setVisible(*clip, "btn_claimReward", false);
    setVisible(*clip, "rewardText", false);
    bindPageButton("waitButton", 2);
    break;
  // Another page number still moves the clip but leaves visibility and bindings as they were.
  default:
    break;
  }
}

} // namespace ads
