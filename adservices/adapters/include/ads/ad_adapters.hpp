#pragma once
// The ad adapters, one per ad network, each made by AdNetworkBase::create
// when its setting is present. Until each network's own adapter is built,
// every one is a simulated network of its name: it has nothing to show
// unless the run's extensions JSON gives that network outcomes.
#include "ads/simulated_ad_network.hpp"

namespace ads {

// Postitial ads of the shared postitial controller (setting `pmp`).
class MoPubPostitialAd : public AdNetworkBase {
public:
  MoPubPostitialAd();
};

// Setting `adm`: the ad unit id.
class AdMobAd : public SimulatedAdNetwork {
public:
  AdMobAd();
};

// Setting `mbr`; takes its network name in init(), which follows creation at once.
class MediaBrixAd : public SimulatedAdNetwork {
public:
  MediaBrixAd();
  void init();
};

// Setting `adc`: sub-settings `appID`, `rewardZone`.
class AdColonyAd : public SimulatedAdNetwork {
public:
  AdColonyAd();
};

// Setting `hyp`; registers once the advertising id has arrived.
class HyprMX : public SimulatedAdNetwork {
public:
  HyprMX();
};

// Setting `ssa`; registers once the advertising id has arrived.
class SupersonicAd : public SimulatedAdNetwork {
public:
  SupersonicAd();
};

// Setting `aps`: the zone id.
class AppSponsorAd : public SimulatedAdNetwork {
public:
  AppSponsorAd();
};

// Setting `apn`: the app id.
class AppNextAd : public SimulatedAdNetwork {
public:
  AppNextAd();
};

// Setting `loo`: the app key; bears the same network name as AppNextAd.
class LoopMeAd : public SimulatedAdNetwork {
public:
  LoopMeAd();
};

// Setting `trv`: always has a video; playing one raises the overlay location "rewardedVideoTesting".
class TestRewardVideoAd : public SimulatedAdNetwork {
public:
  TestRewardVideoAd();
};

// Setting `hua`: takes every back key before anyone else.
class HualeAd : public SimulatedAdNetwork {
public:
  HualeAd();
};

// Setting `xpl`: sub-settings `appHandle`, `appSecret`.
class XplodeAd : public SimulatedAdNetwork {
public:
  XplodeAd();
};

// Setting `adb`.
class AdBudizAd : public SimulatedAdNetwork {
public:
  AdBudizAd();
};

// Setting `fus`: the session key.
class FuseBoxAd : public SimulatedAdNetwork {
public:
  FuseBoxAd();
};

// Setting `gho`: the app key.
class GameHouseAd : public SimulatedAdNetwork {
public:
  GameHouseAd();
};

// Setting `vun`: the app id; fails where the network is not supported.
class VungleAd : public SimulatedAdNetwork {
public:
  VungleAd();
};

// Setting `lov`.
class ApplovinAd : public SimulatedAdNetwork {
public:
  ApplovinAd();
};

// Settings `cbi` and `cbs`: app id and app signature.
class ChartBoostAd : public SimulatedAdNetwork {
public:
  ChartBoostAd();
};

// Setting `zap`: the publisher key.
class HeyzapAd : public SimulatedAdNetwork {
public:
  HeyzapAd();
};

// Setting `mco`.
class MobileCoreAd : public SimulatedAdNetwork {
public:
  MobileCoreAd();
};

} // namespace ads
