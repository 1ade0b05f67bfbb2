// Stand-ins until the adapters are built: each takes its network name and
// registers with its managers, and no network is set up.
#include "ads/ad_adapters.hpp"

#include "qf/log.hpp"

#include <stdexcept>

namespace ads {
namespace {
void noteAbsent(const char* adapter) { qf::log::info(std::string("absent: ") + adapter + " network"); }
} // namespace

MoPubPostitialAd::MoPubPostitialAd() : AdNetworkBase("", Managers::None) { noteAbsent("MoPubPostitialAd"); }
AdMobAd::AdMobAd() : AdNetworkBase("admob", Managers::Interstitial) { noteAbsent("AdMobAd"); }
MediaBrixAd::MediaBrixAd() : AdNetworkBase("", Managers::Reward) { noteAbsent("MediaBrixAd"); }
void MediaBrixAd::init() { networkName = "mediabrix"; }
AdColonyAd::AdColonyAd() : AdNetworkBase("adcolony", Managers::Reward) { noteAbsent("AdColonyAd"); }
HyprMX::HyprMX() : AdNetworkBase("hyprmx", Managers::None) { noteAbsent("HyprMX"); }
SupersonicAd::SupersonicAd() : AdNetworkBase("supersonic", Managers::None) { noteAbsent("SupersonicAd"); }
AppSponsorAd::AppSponsorAd() : AdNetworkBase("appsponsor", Managers::Interstitial) { noteAbsent("AppSponsorAd"); }
AppNextAd::AppNextAd() : AdNetworkBase("appnext", Managers::Interstitial) { noteAbsent("AppNextAd"); }
LoopMeAd::LoopMeAd() : AdNetworkBase("appnext", Managers::Interstitial) { noteAbsent("LoopMeAd"); }
TestRewardVideoAd::TestRewardVideoAd() : AdNetworkBase("testRewardVideoAd", Managers::Reward) { noteAbsent("TestRewardVideoAd"); }
HualeAd::HualeAd() : AdNetworkBase("huale", Managers::Interstitial) { noteAbsent("HualeAd"); }
XplodeAd::XplodeAd() : AdNetworkBase("xplode", Managers::Interstitial) { noteAbsent("XplodeAd"); }
AdBudizAd::AdBudizAd() : AdNetworkBase("adbudiz", Managers::Interstitial) { noteAbsent("AdBudizAd"); }
FuseBoxAd::FuseBoxAd() : AdNetworkBase("fusebox", Managers::Interstitial) { noteAbsent("FuseBoxAd"); }
GameHouseAd::GameHouseAd() : AdNetworkBase("gamehouse", Managers::Interstitial) { noteAbsent("GameHouseAd"); }
// No Vungle SDK exists on this platform.
VungleAd::VungleAd() : AdNetworkBase("vungle", Managers::Both) {
  noteAbsent("VungleAd");
  throw std::runtime_error("vungle is not supported on this device");
}
ApplovinAd::ApplovinAd() : AdNetworkBase("applovin", Managers::Both) { noteAbsent("ApplovinAd"); }
ChartBoostAd::ChartBoostAd() : AdNetworkBase("chartboost", Managers::Interstitial) { noteAbsent("ChartBoostAd"); }
HeyzapAd::HeyzapAd() : AdNetworkBase("heyzap", Managers::Interstitial) { noteAbsent("HeyzapAd"); }
MobileCoreAd::MobileCoreAd() : AdNetworkBase("mobilecore", Managers::Interstitial) { noteAbsent("MobileCoreAd"); }

} // namespace ads
