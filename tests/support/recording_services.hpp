/*
 * Joins service interfaces to one log through a small base class. A fake derives publicly from its
 * interface and privately from Recorder, which holds a reference to the CallLog and the slot name.
 * RecordingServices creates the log, then the fakes that write to it. A test passes the shared
 * pointers to the code under test, sets answer fields as needed, and reads the log through calls()
 * or of(). Since the fakes refer to the log and do not own it, they must not record after the
 * RecordingServices that made them is gone.
 */
#pragma once
// Recording fakes of every service the host reaches, and of the host port
// that services and ads reach: each call is written, in the order received,
// to one call log shared by all of them, as "<slot>.<operation>(<args>)",
// arguments joined by ", ", and traced under the category "fake". Answers
// are fields a test may set.
#include "ads/contracts/i_in_game_ad.hpp"
#include "ads/contracts/i_interstitial_ad_manager.hpp"
#include "ads/contracts/i_murvane.hpp"
#include "ads/contracts/i_reward_ad_manager.hpp"
#include "services/port/host_port.hpp"
#include "services/port/settings_view.hpp"
#include "services/coins/i_coins_api.hpp"
#include "services/devicestore/i_device_shared_object.hpp"
#include "services/filestorage/i_file_storage.hpp"
#include "services/gamedata/i_game_data_api.hpp"
#include "services/gameservices/i_game_services_api.hpp"
#include "services/push/i_notification_service.hpp"
#include "services/overlays/i_overlay_manager.hpp"
#include "services/quicklaunch/i_quick_launch_manager.hpp"
#include "services/retention/i_retention_manager.hpp"
#include "services/push/i_sharing_manager.hpp"
#include "services/tracking/i_tracking_manager.hpp"

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <string_view>
#include <vector>

namespace fakes {

// Keeps finished lines of text in arrival order, which lets a test check order across services. No
// lock guards the list, so calls must come from one thread at a time.
class CallLog {
public:
  void add(std::string_view slot, std::string_view operation, std::initializer_list<std::string> args = {});
  // This is the live list, not a snapshot: a later call extends it and may move its elements. Copy
  // it to compare before and after.
  const std::vector<std::string>& calls() const { return calls_; }
  // The calls that begin with `prefix`: of one slot ("tracking"), of one
  // operation ("tracking.endSession"), or with given arguments.
  std::vector<std::string> of(std::string_view prefix) const;
  // Forgets the calls but leaves the fakes as they are: answers, provider lists and banners stay.
  void clear() { calls_.clear(); }

private:
  std::vector<std::string> calls_;
};

// The texts fakes write for values.
std::string text(bool flag);
// An int argument would be ambiguous between the bool and double overloads, which is why whole
// numbers are written with std::to_string.
std::string text(double number);
std::string text(const std::optional<std::string>& maybe);
std::string text(const qf::Value& value);

// Inherited privately by the fakes, as no access word stands before it in their base lists, so
// record stays out of a test's reach.
class Recorder {
protected:
  // The log is held by reference and must outlive the recorder; the slot name is the recorder's
  // own copy.
  Recorder(CallLog& log, std::string slot) : log_(log), slot_(std::move(slot)) {}
  // Const so that const overrides such as DeviceStore::dump can use it. The log can still change,
  // because constness does not pass through the reference.
  void record(std::string_view operation, std::initializer_list<std::string> args = {}) const {
    log_.add(slot_, operation, args);
  }

private:
  CallLog& log_;
  // Becomes the part before the dot in the log, so renaming a slot breaks the prefixes that tests
  // search for.
  std::string slot_;
};

class InterstitialAdManager : public ads::IInterstitialAdManager, Recorder {
public:
  explicit InterstitialAdManager(CallLog& log) : Recorder(log, "interstitialAdManager") {}
  void showAd(const std::string& location, bool forcedView) override;
  void receiveGameState(const std::string& gameState) override;
  void gameEnd() override;
  void includeAdProvider(std::shared_ptr<ads::AdNetworkBase> adProvider) override;
  void showBackupAd() override;
  // Adapters in the order they were included; one included twice is listed twice.
  std::vector<std::shared_ptr<ads::AdNetworkBase>> providers;
};

// No method here changes videoAvailable, not even requestRewardedVideo or videoSuccess; a test has
// to change it.
class RewardAdManager : public ads::IRewardAdManager, Recorder {
public:
  explicit RewardAdManager(CallLog& log) : Recorder(log, "rewardAdManager") {}
  bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                const std::string& bonusOffer, const std::string& bonusConfirmation) override;
  bool isRewardedVideoAvailableFiltered(const std::string& videoType, const Filter& filter) override;
  void pause() override;
  void resume() override;
  void requestRewardedVideo() override;
  void requestRewardedVideoFiltered(const std::string& videoType, const Filter& filter) override;
  void supplyRewardUI(const qf::Function& showFunction) override;
  void listenForCurrencyEvent(const qf::Function& currencyFunction) override;
  void customOptIn(bool optIn) override;
  void customOptInFiltered(bool optIn, const Filter& filter) override;
  void includeAdProvider(std::shared_ptr<ads::AdNetworkBase> adProvider) override;
  void videoSuccess() override;
  void videoFail() override;
  void showCurrencyOffer() override;
  void changeMediabrixZone(const std::string& placement, const std::string& rewardTitle, const std::string& rewardText,
                           bool useCustomUI, const std::string& zone) override;
  // Answers both availability queries, whatever video type or filter they are asked about.
  bool videoAvailable = false;
  std::vector<std::shared_ptr<ads::AdNetworkBase>> providers;
};

// Has no answers to set, because both of its methods return nothing.
class Murvane : public ads::IMurvane, Recorder {
public:
  explicit Murvane(CallLog& log) : Recorder(log, "murvane") {}
  void reportGameState(const std::string& gameState) override;
  void enableLocalNotificationWithDelay(const std::string& title, const std::string& message,
                                        int delaySeconds) override;
};

class InGameAd : public ads::IInGameAd, Recorder {
public:
  // The slot is the one makeBanner uses for its "make" line, so the prefix "banner" finds creation
  // and later use together.
  explicit InGameAd(CallLog& log) : Recorder(log, "banner") {}
  void loadAndShowAd(int x, int y) override;
  void showNextAd() override;
  void showAd() override;
  void hideAd() override;
  void shutdownAd() override;
};

// Asking whether an overlay may show and telling the overlays about a location are separate here:
// the second is logged and does not consult overlayLocations.
class OverlayManager : public services::IOverlayManager, Recorder {
public:
  explicit OverlayManager(CallLog& log) : Recorder(log, "overlays") {}
  void registerOverlay(const std::string& entry) override;
  void checkOverlaysWithGameLocation(const std::string& location) override;
  // Not recorded: a question, not a call the host makes of the overlays.
  bool mayShowAt(const std::string& location) const override { return overlayLocations.count(location) != 0; }
  void onActivate() override;
  // Locations are matched exactly. While the set is empty, mayShowAt answers false for any
  // location.
  std::set<std::string> overlayLocations;
};

class RetentionManager : public services::IRetentionManager, Recorder {
public:
  explicit RetentionManager(CallLog& log) : Recorder(log, "retention") {}
  void receiveGameState(const std::string& gameState) override;
  bool showEmailSignUpAd() override;
  void sendEmail(const std::string& fromSource) override;
  // The answer of showEmailSignUpAd; sending an email does not change it.
  bool signUpShows = false;
};

// Its operation has the same name as one of OverlayManager's, so tests need the slot to tell them
// apart: "quickLaunch.checkOverlaysWithGameLocation" against
// "overlays.checkOverlaysWithGameLocation".
class QuickLaunchManager : public services::IQuickLaunchManager, Recorder {
public:
  explicit QuickLaunchManager(CallLog& log) : Recorder(log, "quickLaunch") {}
  void checkOverlaysWithGameLocation(const std::string& gameState) override;
};

class GameServices : public services::IGameServicesAPI, Recorder {
public:
  explicit GameServices(CallLog& log) : Recorder(log, "gameServices") {}
  // Not recorded, so reading the name leaves no line among the calls a test counts.
  std::string getName() override { return name; }
  void displayScoreboard(const std::string& scoreboardId) override;
  void hideScoreboard() override;
  void submitScore(const std::string& scoreboardId, double score, const std::string& extra) override;
  void displayAchievements() override;
  void grantAchievement(const std::string& achievementId) override;
  // Throws `failure` when set.
  bool hasAchievement(const std::string& achievementId) override;
  void receiveGameState(const std::string& gameState) override;
  bool disableAds() override;
  std::string name = "recording";
  // Answers hasAchievement for any id. grantAchievement does not set it, so a grant followed by a
  // query still gives false unless the test changes it.
  bool achieved = false;
  bool adsDisabled = false;
  // While this holds a text, hasAchievement throws a std::runtime_error with it; resetting it
  // brings back the normal answer.
  std::optional<std::string> failure;
};

class Coins : public services::ICoinsAPI, Recorder {
public:
  explicit Coins(CallLog& log) : Recorder(log, "coins") {}
  void getCurrencySchemas() override;
  void loginFromDevice(const std::string& deviceId, int gameId) override;
  // Keeps the handler without recording the call; a second handler replaces the first.
  void setOnAuth(LoginHandler handler) override { onAuth = std::move(handler); }
  bool loggedIn() override { return isLoggedIn; }
  std::string username() override { return name; }
  void grantAppInstall(const std::string& appId) override;
  void grantCurrency(const std::string& currency, int amount, const std::string& reason, const std::string& trigger,
                     const qf::Function& onSuccess, const qf::Function& onFailed) override;
  void spendCurrency(const std::string& currency, int amount, const std::string& reason, const std::string& trigger,
                     const qf::Function& onSuccess, const qf::Function& onFailed) override;
  // The fake does not call this itself. A test plays the login by calling it, after the host has
  // set it.
  LoginHandler onAuth;
  // loginFromDevice does not change this, so a test sets it to have the host see a logged-in user.
  bool isLoggedIn = false;
  std::string name;
};

// Handlers passed in are noted as present or absent and then dropped, so this fake produces no
// success or error answer.
class GameData : public services::IGameDataAPI, Recorder {
public:
  explicit GameData(CallLog& log) : Recorder(log, "gameData") {}
  void init(const std::string& gameId, const std::string& deviceId, const std::string& context,
            bool comboGame) override;
  void logStat(int stat, const std::string& data, Handler onSuccess, Handler onError) override;
  void subscribe(const std::string& email, const std::string& name, Handler onSuccess, Handler onError) override;
  void comboGameLoaded(const std::string& gameId) override;
  void unloadComboGame() override;
};

class SharingManager : public services::ISharingManager, Recorder {
public:
  explicit SharingManager(CallLog& log) : Recorder(log, "sharing") {}
  void shareText(const std::string& title, const std::string& message) override;
  void shareImage(const std::shared_ptr<qf::BitmapData>& imageData, const std::string& title,
                  const std::string& message) override;
};

class Notifications : public services::INotificationService, Recorder {
public:
  explicit Notifications(CallLog& log) : Recorder(log, "notifications") {}
  // Not recorded. It reads the same flag that decides whether scheduling throws, so the answer and
  // the behaviour agree.
  bool localNotificationsSupported() override { return supported; }
  void scheduleLocalNotification(const services::LocalNotification& notification) override;
  void startPushNotifications() override;
  // Throws for a channel listed in `refusedChannels`.
  void checkPollService(const std::string& channel, const std::string& context) override;
  bool supported = false;
  // Full channel names, compared exactly; empty means that no channel is refused.
  std::vector<std::string> refusedChannels;
};

class DeviceStore : public services::IDeviceSharedObject, Recorder {
public:
  explicit DeviceStore(CallLog& log) : Recorder(log, "deviceStore") {}
  // Hands out the stored object by reference, so what the host writes is at once visible in
  // values, with no line in the log.
  qf::Object& data() override { return values; }
  std::string flush(int minDiskSpace) override;
  void dump() const override;
  qf::Object values;
};

class TrackingManager : public services::ITrackingManager, Recorder {
public:
  explicit TrackingManager(CallLog& log) : Recorder(log, "tracking") {}
  void trackCustomEvent(const std::string& name) override;
  void trackCustomEventWithParams(const std::string& event, const qf::Value& params) override;
  void endSession() override;
};

class FileStorage : public services::IFileStorage, Recorder {
public:
  explicit FileStorage(CallLog& log) : Recorder(log, "fileStorage") {}
  // "downloaded/" + the name for names in `downloaded`, else the name.
  std::string getFilePath(const std::string& filename) override;
  // A plain list searched from the front, so a name listed twice changes nothing.
  std::vector<std::string> downloaded;
};

// The host as a service or an ad adapter sees it.
class HostPort : public services::HostPort, Recorder {
public:
  explicit HostPort(CallLog& log) : Recorder(log, "host") {}
  void notifyGame(const std::string& event) override;
  void textDebug(const std::string& text) override;
  // The stage, context and orientation are read from fields without a log line; the calls that act
  // on the host are recorded.
  qf::Stage* stage() override { return onStage; }
  std::optional<services::StoreContextInfo> context() override { return storeContext; }
  void openLink(const std::string& url) override;
  std::string orientation() override { return facing; }
  // Not owned: a test that sets it must keep the stage alive while the port is in use. Null until
  // then.
  qf::Stage* onStage = nullptr;
  // Empty until a test fills it, so context() starts by answering that there is none.
  std::optional<services::StoreContextInfo> storeContext;
  std::string facing = "landscape";
};

// The descriptor as a service sees it; reading it is not recorded.
class Settings : public services::SettingsView {
public:
  std::optional<std::string> get(std::string_view key) const override;
  std::string applicationId() const override { return appId; }
  // The std::less<> comparator lets get() search with a string_view without building a
  // std::string; with the default comparator that lookup would not compile.
  std::map<std::string, std::string, std::less<>> values;
  std::string appId = "com.quillfern.test";
};

// One of each, writing to one log.
struct RecordingServices {
  // Must stay the first member. Members are built in declaration order and destroyed in reverse,
  // so the log exists before the fakes take a reference to it and outlasts the struct's own
  // pointers. A copy of the struct would have its own log, while its fakes went on writing to the
  // original's.
  CallLog calls;
  std::shared_ptr<InterstitialAdManager> interstitialAdManager = std::make_shared<InterstitialAdManager>(calls);
  std::shared_ptr<RewardAdManager> rewardAdManager = std::make_shared<RewardAdManager>(calls);
  std::shared_ptr<Murvane> murvane = std::make_shared<Murvane>(calls);
  std::shared_ptr<OverlayManager> overlays = std::make_shared<OverlayManager>(calls);
  std::shared_ptr<RetentionManager> retention = std::make_shared<RetentionManager>(calls);
  std::shared_ptr<QuickLaunchManager> quickLaunch = std::make_shared<QuickLaunchManager>(calls);
  std::shared_ptr<GameServices> gameServices = std::make_shared<GameServices>(calls);
  std::shared_ptr<Coins> coins = std::make_shared<Coins>(calls);
  std::shared_ptr<GameData> gameData = std::make_shared<GameData>(calls);
  std::shared_ptr<SharingManager> sharing = std::make_shared<SharingManager>(calls);
  std::shared_ptr<Notifications> notifications = std::make_shared<Notifications>(calls);
  std::shared_ptr<DeviceStore> deviceStore = std::make_shared<DeviceStore>(calls);
  std::shared_ptr<TrackingManager> tracking = std::make_shared<TrackingManager>(calls);
  std::shared_ptr<FileStorage> fileStorage = std::make_shared<FileStorage>(calls);
  std::shared_ptr<HostPort> port = std::make_shared<HostPort>(calls);
  // Takes no log, because reading settings is not recorded.
  std::shared_ptr<Settings> settings = std::make_shared<Settings>();
  // Every banner made, the last one last; "banner.make(<game id>)" is recorded.
  std::vector<std::shared_ptr<InGameAd>> banners;
  // Stands in for a banner factory: banners are made on demand, while the other fakes exist from
  // the start.
  std::shared_ptr<InGameAd> makeBanner(const std::string& gameId);
};

} // namespace fakes
