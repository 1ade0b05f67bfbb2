#pragma once
// The ad adapters, one per ad network, each made by AdNetworkBase::create
// when its setting is present.
#include "ads/ad_network_base.hpp"

namespace ads {

// Postitial ads of the shared postitial controller (setting `pmp`).
class MoPubPostitialAd : public AdNetworkBase {
public:
  MoPubPostitialAd();
};

// Setting `adm`: the ad unit id.
class AdMobAd : public AdNetworkBase {
public:
  AdMobAd();
};

// Setting `mbr`; takes its network name in init(), which follows creation at once.
class MediaBrixAd : public AdNetworkBase {
public:
  MediaBrixAd();
  void init();
};

// Setting `adc`: sub-settings `appID`, `rewardZone`.
class AdColonyAd : public AdNetworkBase {
public:
  AdColonyAd();
};

// Setting `hyp`; registers once the advertising id has arrived.
class HyprMX : public AdNetworkBase {
public:
  HyprMX();
};

// Setting `ssa`; registers once the advertising id has arrived.
class SupersonicAd : public AdNetworkBase {
public:
  SupersonicAd();
};

// Setting `aps`: the zone id.
class AppSponsorAd : public AdNetworkBase {
public:
  AppSponsorAd();
};

// Setting `apn`: the app id.
class AppNextAd : public AdNetworkBase {
public:
  AppNextAd();
};

// Setting `loo`: the app key; bears the same network name as AppNextAd.
class LoopMeAd : public AdNetworkBase {
public:
  LoopMeAd();
};

// Setting `trv`: always has a video; playing one raises the overlay location "rewardedVideoTesting".
class TestRewardVideoAd : public AdNetworkBase {
public:
  TestRewardVideoAd();
};

// Setting `hua`: takes every back key before anyone else.
class HualeAd : public AdNetworkBase {
public:
  HualeAd();
};

// Setting `xpl`: sub-settings `appHandle`, `appSecret`.
class XplodeAd : public AdNetworkBase {
public:
  XplodeAd();
};

// Setting `adb`.
class AdBudizAd : public AdNetworkBase {
public:
  AdBudizAd();
};

// Setting `fus`: the session key.
class FuseBoxAd : public AdNetworkBase {
public:
  FuseBoxAd();
};

// Setting `gho`: the app key.
class GameHouseAd : public AdNetworkBase {
public:
  GameHouseAd();
};

// Setting `vun`: the app id; fails where the network is not supported.
class VungleAd : public AdNetworkBase {
public:
  VungleAd();
};

// Setting `lov`.
class ApplovinAd : public AdNetworkBase {
public:
  ApplovinAd();
};

// Settings `cbi` and `cbs`: app id and app signature.
class ChartBoostAd : public AdNetworkBase {
public:
  ChartBoostAd();
};

// Setting `zap`: the publisher key.
class HeyzapAd : public AdNetworkBase {
public:
  HeyzapAd();
};

// Setting `mco`.
class MobileCoreAd : public AdNetworkBase {
public:
  MobileCoreAd();
};

} // namespace ads
