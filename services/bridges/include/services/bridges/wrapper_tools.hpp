#pragma once
// The maker's tool extension: device log, installed packages, one tablet
// store's page, toasts, locale country, the device id, and calls into
// several outside services. Every operation does nothing, or gives its
// fallback, when the extension is missing or its call fails.
#include "services/bridges/package_info.hpp"

#include <optional>
#include <string>
#include <vector>

namespace services {

class WrapperTools {
public:
  static constexpr const char* EXTENSION_ID = "com.tollary.wrappertools";

  // "" without an answer.
  static std::string getLocaleCountry();
  // The hash of the native device id, or of this device's local unique id
  // (device_id.hpp) when the extension gives no text.
  static std::string getDeviceID();
  static std::string getAndroidID();

  static void logDebug(const std::string& tag, const std::string& message);
  static void logError(const std::string& tag, const std::string& message);
  static void makeToast(const std::string& text);

  // None when the extension is missing, its call fails or it answers no text.
  static std::optional<std::vector<PackageInfo>> getInstalledPackages();
  static std::optional<std::vector<std::string>> getInstalledPackageIDs();
  // The non-empty labels.
  static std::optional<std::vector<std::string>> getInstalledPackageLabels();
  static void launchNabiStore(const std::string& appId);

  // The extension's status events "qfGameCircleInitError", "qfGameCircleReady",
  // "qfScoreSubmitError" and "qfScoreSubmit" (the event's level is its text)
  // go to the device log from the first call on.
  static void initGameCircle();
  static void submitGameCircleScore(const std::string& scoreboardId, int score, const std::string& userData);
  static void showGameCircleScoreboard(const std::string& scoreboardId);
  static void setGameCircleAchievementProgress(const std::string& achievementId, double progress);
  static void showGameCircleAchievements();

  static void initPocketChange(const std::string& appId);
  static void initPocketChangeInTestMode(const std::string& appId);
  static void showPocketChangeRewards();
  static void showPocketChangeShop();

  // The code of each status event of the extension goes to the device log
  // from the first call on.
  static void initChartBoost(const std::string& appId, const std::string& appSignature);
  // Without a name the native side hears no argument.
  static void chartBoostShowInterstitial(const std::string& name = "");
  static void chartBoostShowMoreApps();

  static void initMouseEvents();
  // -1 without an answer.
  static double getMouseX();
  static double getMouseY();
};

} // namespace services
