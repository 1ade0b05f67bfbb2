// Stand-ins until the adapters are built: each takes its network name and
// registers with its managers; no network SDK is set up, and outcomes come
// only from a simulated network of that name.
#include "ads/ad_adapters.hpp"

#include "qf/log.hpp"

#include <stdexcept>

namespace ads {
namespace {
void noteAbsent(const char* adapter) { qf::log::info(std::string("absent: ") + adapter + " network"); }
} // namespace

MoPubPostitialAd::MoPubPostitialAd() : AdNetworkBase("", Managers::None) { noteAbsent("MoPubPostitialAd"); }
AdMobAd::AdMobAd() : SimulatedAdNetwork("admob", Managers::Interstitial) { noteAbsent("AdMobAd"); }
MediaBrixAd::MediaBrixAd() : SimulatedAdNetwork("", Managers::Reward) { noteAbsent("MediaBrixAd"); }
void MediaBrixAd::init() { networkName = "mediabrix"; }
AdColonyAd::AdColonyAd() : SimulatedAdNetwork("adcolony", Managers::Reward) { noteAbsent("AdColonyAd"); }
HyprMX::HyprMX() : SimulatedAdNetwork("hyprmx", Managers::None) { noteAbsent("HyprMX"); }
SupersonicAd::SupersonicAd() : SimulatedAdNetwork("supersonic", Managers::None) { noteAbsent("SupersonicAd"); }
AppSponsorAd::AppSponsorAd() : SimulatedAdNetwork("appsponsor", Managers::Interstitial) { noteAbsent("AppSponsorAd"); }
AppNextAd::AppNextAd() : SimulatedAdNetwork("appnext", Managers::Interstitial) { noteAbsent("AppNextAd"); }
LoopMeAd::LoopMeAd() : SimulatedAdNetwork("appnext", Managers::Interstitial) { noteAbsent("LoopMeAd"); }
TestRewardVideoAd::TestRewardVideoAd() : SimulatedAdNetwork("testRewardVideoAd", Managers::Reward) { noteAbsent("TestRewardVideoAd"); }
HualeAd::HualeAd() : SimulatedAdNetwork("huale", Managers::Interstitial) { noteAbsent("HualeAd"); }
XplodeAd::XplodeAd() : SimulatedAdNetwork("xplode", Managers::Interstitial) { noteAbsent("XplodeAd"); }
AdBudizAd::AdBudizAd() : SimulatedAdNetwork("adbudiz", Managers::Interstitial) { noteAbsent("AdBudizAd"); }
FuseBoxAd::FuseBoxAd() : SimulatedAdNetwork("fusebox", Managers::Interstitial) { noteAbsent("FuseBoxAd"); }
GameHouseAd::GameHouseAd() : SimulatedAdNetwork("gamehouse", Managers::Interstitial) { noteAbsent("GameHouseAd"); }
// No Vungle SDK exists on this platform.
VungleAd::VungleAd() : SimulatedAdNetwork("vungle", Managers::Both) {
  noteAbsent("VungleAd");
  throw std::runtime_error("vungle is not supported on this device");
}
ApplovinAd::ApplovinAd() : SimulatedAdNetwork("applovin", Managers::Both) { noteAbsent("ApplovinAd"); }
ChartBoostAd::ChartBoostAd() : SimulatedAdNetwork("chartboost", Managers::Interstitial) { noteAbsent("ChartBoostAd"); }
HeyzapAd::HeyzapAd() : SimulatedAdNetwork("heyzap", Managers::Interstitial) { noteAbsent("HeyzapAd"); }
MobileCoreAd::MobileCoreAd() : SimulatedAdNetwork("mobilecore", Managers::Interstitial) { noteAbsent("MobileCoreAd"); }

} // namespace ads
