#pragma once
// The host object: the root display object of the application, and the one
// object through which the host's parts reach the stage, the store context,
// the services (the ad managers among them), the controller and the debug
// output.
#include "host/core/host_services.hpp"

#include "qf/display.hpp"
#include "qf/geometry.hpp"
#include "qf/value.hpp"

#include <functional>
#include <memory>
#include <string>

namespace qf {
class TextField;
}

namespace host {

class AppContext;
class AppController;

class QFGameWrapper : public qf::Sprite {
public:
  // Runs once, when the host object first stands on the stage.
  using InitialStage = std::function<void(QFGameWrapper&)>;
  explicit QFGameWrapper(InitialStage initialStage);
  ~QFGameWrapper() override;
  const char* className() const override { return "QFGameWrapper"; }

  // ---- shared with the whole host ----
  static QFGameWrapper* instance;
  // "unknown" until the initial stage, then "landscape" or "portrait".
  static std::string ORIENTATION;
  // Origin 0,0 and the stage size at start.
  static qf::Rect originalScreenRect;
  static std::shared_ptr<AppContext> ctx;
  // Every service of the run.
  static HostServices services;
  // The ad managers' slots of `services`, by the names the host knows them by.
  static std::shared_ptr<ads::IInterstitialAdManager>& interstitialAdManager;
  static std::shared_ptr<ads::IRewardAdManager>& rewardAdManager;
  // "cpu" until the delayed start-up reads the descriptor's render mode.
  static std::string renderMode;
  static std::shared_ptr<AppController> appController;

  std::string initialOrientation;
  bool useRateBox = false;
  bool showGameStartAd = false;
  bool show3rdPartyWithInternal = false;
  bool useExactScale = false;
  bool usesGpuFramework = false;
  qf::Value gpuFrameworkClass;

  // ---- debug output ----
  // Every line reaches the trace (category "debug"); setting `dbg` decides
  // whether it also goes to the device log and the on-screen field.
  void textDebug(const std::string& text);
  // textDebug of the host object, or the trace alone while there is none.
  static void debug(const std::string& text);
  void setDebugOutput(bool onScreen, bool deviceLog);
  // A tap on the field: drops its first 500 characters, or empties and hides it.
  void hideText();
  // Writes the stage's size; listens to every stage resize under the `stg`
  // modes that ask for it.
  void stageResize();
  // One device-log line under the host's tag, also traced (category "devlog").
  static void deviceLog(const std::string& text);
  static constexpr const char* LOG_TAG = "QFGameWrapper";
  static constexpr std::size_t DEBUG_TEXT_PAGE = 500;
  // The on-screen field keeps only this many of the latest characters.
  static constexpr std::size_t DEBUG_TEXT_KEPT = 20000;

  // Back to the state before any host object existed (tests).
  static void resetStatics();

private:
  void setupTextDebug();
  InitialStage initialStage_;
  bool onScreenDebug_ = false;
  bool deviceLogDebug_ = false;
  std::shared_ptr<qf::TextField> debugField_;
};

} // namespace host
