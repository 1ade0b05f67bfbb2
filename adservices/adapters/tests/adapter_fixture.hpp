#pragma once
// Ad adapters over simulated SDKs: each test defines the SDKs it needs
// ("com.quillfern.sdk.<name>", or any id), makes an adapter as the start-up
// does, and reads what reached the recording managers, the tracking and the
// extensions.
#include "ads/contracts/ad_network_base.hpp"
#include "recording_ad_host.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/native_extension.hpp"
#include "services/bridges/extension_context.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace adtest {

using Texts = std::vector<std::string>;

class AdapterTest : public ::testing::Test {
protected:
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    qf::clearSimulatedExtensions();
    services::forgetProcessContexts();
  }
  void TearDown() override {
    qf::clearSimulatedExtensions();
    services::forgetProcessContexts();
  }

  // An extension whose `functions` answer null; change it before define().
  qf::SimulatedExtension& extension(const std::string& id, std::initializer_list<const char*> functions) {
    qf::SimulatedExtension& e = extensions_[id];
    e.id = id;
    for (const char* name : functions) e.functions[name];
    return e;
  }
  qf::SimulatedExtension& sdk(const std::string& network, std::initializer_list<const char*> functions) {
    return extension("com.quillfern.sdk." + network, functions);
  }
  void define() {
    for (auto& [id, e] : extensions_) qf::defineSimulatedExtension(e);
  }
  template <class Adapter> std::shared_ptr<Adapter> make() {
    define();
    return ads::AdNetworkBase::create<Adapter>(
        ads::AdManagers{ads.fake.interstitialAdManager, ads.fake.rewardAdManager}, ads.deps());
  }
  void forget() {
    trace.clear();
    ads.fake.calls.clear();
  }
  // Forgets every extension defined so far.
  void undefine() {
    extensions_.clear();
    qf::clearSimulatedExtensions();
  }
  void advance(std::int64_t ms) { qf::Loop::instance().advance(ms); }

  // The managers' calls, "interstitialAdManager.showBackupAd()" and so on.
  Texts managers() const {
    Texts out;
    for (const std::string& call : ads.fake.calls.calls())
      if (call.rfind("interstitialAdManager.", 0) == 0 || call.rfind("rewardAdManager.", 0) == 0) out.push_back(call);
    return out;
  }
  Texts tracked() const {
    Texts out;
    for (const std::string& call : ads.callsOf("tracking"))
      if (call.rfind("trackCustomEvent(", 0) == 0) out.push_back(call.substr(17, call.size() - 18));
    return out;
  }
  Texts debug() const {
    Texts out;
    for (const std::string& call : ads.callsOf("host"))
      if (call.rfind("textDebug(", 0) == 0) out.push_back(call.substr(10, call.size() - 11));
    return out;
  }
  // The calls of one extension, "function(arguments)", in order.
  Texts calls(const std::string& id) const {
    Texts out;
    for (const std::string& line : trace.texts("native"))
      if (line.rfind(id + ".", 0) == 0) out.push_back(line.substr(id.size() + 1, line.find(" -> ") - id.size() - 1));
    return out;
  }
  Texts sdkCalls(const std::string& network) const { return calls("com.quillfern.sdk." + network); }
  std::size_t count(const Texts& lines, const std::string& line) const {
    return std::size_t(std::count(lines.begin(), lines.end(), line));
  }

  AdFixture ads;
  qf::trace::Capture trace;

private:
  std::map<std::string, qf::SimulatedExtension> extensions_;
};

inline qf::ScriptedStatus status(const char* code, const char* level = "", std::int64_t delayMs = 0) {
  return {code, level, delayMs};
}

} // namespace adtest
