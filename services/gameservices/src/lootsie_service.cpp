/*
 * Gives awards on a repeating timer, at a level's end and on request, and runs a button that opens
 * the rewards view. initialize must come before any game state, since that path uses the button
 * unchecked; create ensures this by registering last. Timer and button both call back through a
 * raw this, so the destructor cancels the one and hides the other.
 */
#include "services/gameservices/lootsie_service.hpp"

#include "rewards_button.hpp"
#include "services/gameservices/game_services_manager.hpp"
#include "services/port/host_port.hpp"
#include "services/port/settings_view.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <charconv>

namespace services {
namespace {

void trace(const std::string& text) { qf::trace::write("services", "lootsie: " + text); }

// The leading whole number of `text`, when it has one.
std::optional<std::int64_t> leadingWholeNumber(const std::string& text) {
  std::int64_t number = 0;
  const char* end = text.data() + text.size();
  auto [rest, error] = std::from_chars(text.data(), end, number);
  // Trailing text is accepted, so "90000ms" gives 90000. Leading blanks, a plus sign, or a number
  // too large for 64 bits give none.
  if (error != std::errc() || rest == text.data()) return std::nullopt;
  return number;
}

} // namespace

LootsieService::LootsieService(HostPort& port, const SettingsView& settings) : port_(port), settings_(settings) {}

// Nothing that calls back into the provider outlives it.
LootsieService::~LootsieService() {
  if (awardTimer_) qf::Loop::instance().timers().cancel(*awardTimer_);
  if (button_) button_->hide();
}

std::shared_ptr<LootsieService> LootsieService::create(GameServicesManager& manager, HostPort& port,
                                                       const SettingsView& settings) {
  port.textDebug("Creating LootsieService");
  std::shared_ptr<LootsieService> provider(new LootsieService(port, settings));
  provider->initialize();
  manager.addProvider(provider);
  return provider;
}

void LootsieService::initialize() {
  extension_.init(settings_.sub("lts", "id").value_or(""));
  if (auto timer = settings_.sub("lts", "timer")) {
    // Zero, negative or unreadable values leave the default period in place.
    if (auto period = leadingWholeNumber(*timer); period && *period > 0) {
      period_ = *period;
      port_.textDebug("Lootsie award period: " + std::to_string(period_));
    }
  }
  // Has to follow the reading of the period, which is fixed into the interval when the timer is
  // set.
  toggleTimer(true);
  button_ = std::make_unique<RewardsButton>(port_, RewardsButton::Look::Chest, [this] {
    button_->setCount("0");
    openRewards();
  });
  button_->setCount("1");
}

void LootsieService::toggleTimer(bool on) {
  qf::TimerQueue& timers = qf::Loop::instance().timers();
  // Cancelling first means that switching on twice leaves one timer running, restarted from now.
  // The reset keeps a cancelled id from being cancelled again later.
  if (awardTimer_) timers.cancel(*awardTimer_);
  awardTimer_.reset();
  // The provider lives to the end of the run, and the destructor cancels the
  // timer should it not.
  if (on) awardTimer_ = timers.setInterval(period_, [this] { award("timer"); }, this);
}

void LootsieService::award(const std::string& achievementId) {
  trace("award " + achievementId);
  extension_.awardAchievement(achievementId);
}

void LootsieService::openRewards() {
  trace("show rewards");
  extension_.showWebView();
}

void LootsieService::displayAchievements() { openRewards(); }

void LootsieService::grantAchievement(const std::string& achievementId) { award(achievementId); }

void LootsieService::receiveGameState(const std::string& gameState) {
  // A level's end is awarded here and then also takes the else branch below, which hides the
  // button.
  if (gameState == "level_end") award("levelComplete");
  port_.textDebug("Lootsie game state: " + gameState);
  if (gameState == "main_menu") {
    // Restores the count that a press had set to "0", on each return to the main menu.
    button_->setCount("1");
    button_->show();
  } else {
    button_->hide();
  }
}

} // namespace services
