#pragma once
// An ad network for a desktop and for tests: its outcomes come from the
// simulated extension "com.quillfern.simulatedad.<networkName>" (see
// docs/simulated-extensions.md), so a run picks them in its extensions JSON:
//
//   "com.quillfern.simulatedad.admob": {
//     "showInterstitial":  { "status": [ { "code": "filled", "level": "status", "delayMs": 300 } ] },
//     "hasRewardedVideo":  { "result": true },
//     "showRewardedVideo": { "status": [ { "code": "completed", "level": "status", "delayMs": 3000 } ] }
//   }
//
// Outcome codes: "filled" (an interstitial shows; nothing is reported),
// "noFill" and "error" (the show failed: a backup for an interstitial, a
// failed video), "closed" (an interstitial was closed: nothing to report; a
// video closed before its end: failed), "completed" (a video watched to the
// end: the reward). Without its extension, or without the function, the
// network has nothing: each interstitial calls for a backup and each video
// fails at once.
#include "ads/contracts/ad_network_base.hpp"

#include "qf/events.hpp"

#include <memory>
#include <string>

namespace qf {
class NativeExtension;
}

namespace ads {

class SimulatedAdNetwork : public AdNetworkBase {
public:
  static constexpr const char* EXTENSION_PREFIX = "com.quillfern.simulatedad.";
  const char* className() const override { return "SimulatedAdNetwork"; }

  void showAd(const std::string& location) override;
  void showRewardedVideo() override;
  bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                const std::string& bonusOffer, const std::string& bonusConfirmation) override;

  // Whether the run defines this network's extension.
  bool simulated();

protected:
  SimulatedAdNetwork(const AdDeps& deps, std::string networkName, Managers joins);
  // The video ends: the reward manager hears its success or failure.
  void videoResult(bool completed);

private:
  enum class Showing { Nothing, Interstitial, Video };
  // The extension of the name the adapter bears now (some take their name after construction).
  qf::NativeExtension* extension();
  bool call(const std::string& function, const qf::List& args, qf::Value* result = nullptr);
  void onOutcome(const std::string& code);
  void backup();

  std::shared_ptr<qf::NativeExtension> extension_;
  std::string extensionName_;
  bool looked_ = false;
  Showing showing_ = Showing::Nothing;
};

// A network of any name (tests, and runs that name one in code).
class SimulatedNetwork : public SimulatedAdNetwork {
public:
  SimulatedNetwork(const AdDeps& deps, std::string networkName, Managers joins)
      : SimulatedAdNetwork(deps, std::move(networkName), joins) {}
};

} // namespace ads
