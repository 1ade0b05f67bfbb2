/*
 * Carries out the later part of start-up, once the wrapper is on the stage. delayedStartup copies
 * settings into the wrapper and the context, scales the stage, initialises game data, and then
 * makes overlays, quick launch, controller and game services. The controller is started last.
 * Short setting keys switch the optional parts, and those run through attempt() can fail with a
 * debug message without stopping the rest.
 */
#include "startup.hpp"

#include "host/core/app_context.hpp"
#include "host/controllers/app_controller.hpp"
#include "host/controllers/multi_app_controller.hpp"
#include "host/core/game_config.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "services/port/setting_lists.hpp"
#include "services/referral/referral_extension.hpp"
#include "services/bridges/wenx.hpp"

#include "qf/application.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

namespace host {
using services::splitAt;
namespace {

// A missing or unknown value falls through to low quality.
qf::StageQuality quality(const ALSettings& settings) {
  if (settings.is("qua", "best")) return qf::StageQuality::Best;
  if (settings.is("qua", "high")) return qf::StageQuality::High;
  if (settings.is("qua", "medium")) return qf::StageQuality::Medium;
  return qf::StageQuality::Low;
}

} // namespace

void Startup::delayedStartup() {
  QFGameWrapper& host = *host_;
  // The stage is used without a check, so the wrapper must be on it before this runs.
  qf::Stage& stage = *host.stage();
  AppContext& ctx = *context_;
  HostServices& services = services_;

  host.removeChild(loadingText_.get());
  host.deviceLog("delayedStartup");
  host.renderMode = settings_.renderMode();
  // No rate prompt exists on this platform, so setting `rat` has no effect
  // and useRateBox stays false.
  fillGameConfig();
  host.showGameStartAd = settings_.is("gsa", "true");
  host.show3rdPartyWithInternal = settings_.is("gas", "true");
  host.initialOrientation = stage.orientation;

  startLocalNotifications();

  services::ReferralExtension::run(options_.servers, ctx.getPlatformName());
  ctx.developer = settings_.getSetting("dev");
  ctx.wrapperTapToResume = settings_.is("tap", "true");
  host.textDebug(std::string("Tap to resume: ") + (ctx.wrapperTapToResume ? "true" : "false"));
  scaleStage();
  qf::Application::instance().keepAwake = true;
  stage.quality = quality(settings_);
  // The setting can only turn skipping on; any other value leaves the flag as it was.
  if (settings_.is("spl", "false")) ctx.skipSplash = true;

  // Comes before the statistics below, which go through the same service, and after the referral
  // step, whose class supplies the device id.
  services.gameData->init(settings_.applicationId(), services::ReferralExtension::getDeviceID(), ctx.getPlatformName(),
                          settings_.is("mod", "multi"));
  services.gameData->logStat(services::IGameDataAPI::STAT_DEVICE_IDS, services::WENX::getWENX());

  registerOverlays();
  host.textDebug("Creating QuickLaunchManager");
  services.quickLaunch = makers_.quickLaunch(*deps_, services);
  createController();
  host.textDebug("Audio enhancement is not supported on this device.");
  createGameServices();
  services.notifications->startPushNotifications();
  services.gameData->logStat(services::IGameDataAPI::STAT_APP_STARTED);
  pollNotificationChannels();

  host.textDebug("Fully Initialized.");
  host.deviceLog("Fully Initialized.");
  // Starts only now, when the game services exist and the notification channels have been gone
  // through.
  controller_->start();
}

void Startup::startLocalNotifications() {
  services::INotificationService& notifications = *services_.notifications;
  // Arriving notifications and resumes from one are written by the service itself.
  if (!notifications.localNotificationsSupported())
    host_->textDebug("Local notifications are not supported on this device.");
  // Missing support is only reported above; this setting alone decides whether the notification is
  // scheduled.
  if (!settings_.is("loc", "true")) return;
  auto failure = attempt([&] {
    qf::Object extra;
    extra.set("coins", 50);
    extra.set("name", "Bob");
    extra.set("type", "ONE_DAY");
    notifications.scheduleLocalNotification(
        {100, 30, "Come back!", "Hey, you should come play some more.", "Play now", qf::Value(std::move(extra))});
  });
  if (failure) host_->textDebug("Error testing local notification");
}

void Startup::fillGameConfig() {
  auto text = settings_.getSetting("var");
  if (!text) return;
  host_->textDebug("Found var values");
  for (auto& [name, value] : GameConfig::parseVariables(*text)) {
    host_->textDebug("Adding variable:" + name + " with value:" + value.value_or("null"));
    // A variable without a value is still set, with the value left empty; the word "null" appears
    // only in the debug text.
    gameConfig_.set(name, value);
  }
}

void Startup::scaleStage() {
  qf::Stage& stage = *host_->stage();
  // A missing or unknown mode matches no branch and leaves the stage's scaling and alignment as
  // they were.
  std::string mode = settings_.getSetting("stg").value_or("");
  auto logResizes = [&] {
    // Held weakly, so the stage's listener does not keep the wrapper alive.
    std::weak_ptr<QFGameWrapper> host = host_;
    stage.on(qf::Event::RESIZE, [host](qf::Event&) {
      if (auto h = host.lock()) h->stageResize();
    });
  };
  if (mode == "noScale" || mode == "noScaleForced") {
    // Registered before the mode changes, so a resize raised by that change would be logged too.
    logResizes();
    stage.setScaleMode(qf::ScaleMode::NoScale);
    stage.align = qf::StageAlign::TopLeft;
  } else if (mode == "noScaleBottomAlign") {
    logResizes();
    // Despite its name this mode does scale: NoBorder fills the area in proportion, and the bottom
    // alignment keeps the lower edge in view.
    stage.setScaleMode(qf::ScaleMode::NoBorder);
    stage.align = qf::StageAlign::Bottom;
  } else if (mode == "exact" || mode == "exactFit") {
    host_->useExactScale = true;
    stage.setScaleMode(qf::ScaleMode::ExactFit);
  }
}

void Startup::registerOverlays() {
  // In this case the `ovr` setting is not even read.
  if (murvaneOnGooglePlay()) {
    host_->textDebug("Skipping overlays, using murvane");
    return;
  }
  auto overlays = settings_.getSetting("ovr");
  if (!overlays) return;
  host_->textDebug("Setting up game overlays");
  // The entries are separated by semicolons, so "a;b" registers "a" and then "b".
  for (std::string_view entry : splitAt(*overlays, ';')) services_.overlays->registerOverlay(std::string(entry));
}

void Startup::createController() {
  const ControllerNeeds needs{run(), *host_->stage(), context_, options_.servers, options_.consoleRequested,
                              options_.gameModule};
  if (settings_.is("mod", "multi")) {
    controller_ = std::make_shared<MultiAppController>(needs);
  } else {
    host_->textDebug("Single.");
    controller_ = std::make_shared<SingleAppController>(needs);
  }
  // Answers held back until now are delivered in the order they were stored, which needs
  // controller_ to be set. The list is moved out and the member cleared first, so an answer stored
  // during delivery cannot disturb the loop.
  std::vector<DeviceStoreAnswer> held = std::move(heldAnswers_);
  heldAnswers_.clear();
  for (DeviceStoreAnswer answer : held) deliver(answer);
}

void Startup::createGameServices() {
  // The controller's game wrapper is bound to these services.
  services_.gameServicesAPI = makers_.gameServices(*deps_);
  // In this order, which is the order of the fan-out. A provider whose
  // service cannot be made is left out and the start-up goes on.
  struct Candidate {
    // The key is both tested in the settings and passed to the maker, while `provider` serves only
    // the failure message.
    const char* setting;
    const char* provider;
  };
  static constexpr Candidate CANDIDATES[]{{"lts", "LootsieService"},
                                          {"sem", "SessionMService"},
                                          {"goo", "GooglePlayGameService"},
                                          {"agc", "AmazonGameCircleService"}};
  for (const Candidate& candidate : CANDIDATES) {
    if (!settings_.has(candidate.setting)) continue;
    if (attempt([&] { makers_.gameServicesProvider(*deps_, candidate.setting, services_); }))
      host_->textDebug(std::string("Error creating ") + candidate.provider);
  }
}

void Startup::pollNotificationChannels() {
  auto channels = settings_.getSetting("not");
  if (!channels) return;
  host_->textDebug("Notifications enabled:");
  for (std::string_view piece : splitAt(*channels, ';')) {
    std::string channel(piece);
    host_->textDebug("Creating poll service for:" + channel);
    // Here the channel is only logged, and no poll service is made for it.
    if (murvaneOnGooglePlay()) {
      host_->textDebug("Using Murvane to notify channel:" + channel);
      continue;
    }
    // Each channel has its own attempt, so one that fails does not keep the following ones from
    // being set up.
    auto failure = attempt([&] { services_.notifications->checkPollService(channel, contextText()); });
    if (failure) host_->textDebug("Error creating poll service:" + *failure);
  }
}

} // namespace host
