#pragma once
// Test doubles for the advertising: the ad host over the recording fakes
// (tests/support/recording_services.hpp), handed with their host port and
// settings to what a test makes, and a random source that plays a fixed list.
#include "ads/contracts/ad_deps.hpp"
#include "ads/contracts/ad_host.hpp"
#include "recording_services.hpp"

#include "qf/random.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace adtest {

// Plays `values` in order, over and over; each must lie in [0, 1).
class ScriptedRandom : public qf::RandomSource {
public:
  explicit ScriptedRandom(std::vector<double> values = {0}) : values_(std::move(values)) {}
  double next() override {
    double value = values_[drawn_ % values_.size()];
    ++drawn_;
    return value;
  }
  void play(std::vector<double> values) {
    values_ = std::move(values);
    drawn_ = 0;
  }
  std::size_t drawn() const { return drawn_; }

private:
  std::vector<double> values_;
  std::size_t drawn_ = 0;
};

// Records its calls as "ratePrompt.<operation>"; answers from its fields.
class RatePrompt : public ads::IRatePrompt {
public:
  explicit RatePrompt(fakes::CallLog& log) : log_(log) {}
  bool supported() override { return isSupported; }
  bool conditionsMet() override { return events >= eventsNeeded; }
  void addEvent() override {
    ++events;
    log_.add("ratePrompt", "addEvent");
  }
  bool isSupported = true;
  int events = 0;
  int eventsNeeded = 3;

private:
  fakes::CallLog& log_;
};

class RecordingAdHost : public ads::AdHost {
public:
  explicit RecordingAdHost(fakes::RecordingServices& fake) : prompt(fake.calls), fake_(fake) {}
  services::ITrackingManager* tracking() override { return fake_.tracking.get(); }
  services::IGameDataAPI* gameData() override { return fake_.gameData.get(); }
  services::IRetentionManager* retention() override { return fake_.retention.get(); }
  services::IGameServicesAPI* gameServices() override { return withGameServices ? fake_.gameServices.get() : nullptr; }
  services::IDeviceSharedObject* deviceStore() override { return withDeviceStore ? fake_.deviceStore.get() : nullptr; }
  services::IFileStorage* fileStorage() override { return fake_.fileStorage.get(); }
  services::IOverlayManager* overlays() override { return fake_.overlays.get(); }
  ads::IRatePrompt* ratePrompt() override { return useRateBox ? &prompt : nullptr; }
  std::string deviceId() override { return device; }
  void setGameTouchable(bool touchable) override {
    fake_.calls.add("host", "setGameTouchable", {fakes::text(touchable)});
  }
  void bindButton(const std::shared_ptr<qf::DisplayObject>& button, const std::string& label,
                  std::function<void()> action) override;

  bool withGameServices = true;
  bool withDeviceStore = true;
  bool useRateBox = false;
  std::string device = "device 1";
  RatePrompt prompt;

private:
  fakes::RecordingServices& fake_;
};

// The recording services with their host port, their settings and an ad
// host over them: deps() is what a manager, an adapter or a banner is made with.
struct AdFixture {
  AdFixture();
  AdFixture(const AdFixture&) = delete;
  AdFixture& operator=(const AdFixture&) = delete;
  fakes::RecordingServices fake;
  std::shared_ptr<RecordingAdHost> host = std::make_shared<RecordingAdHost>(fake);
  // Every server on its placeholder until a test points it somewhere.
  services::ServerAddresses servers;
  ads::AdDeps deps() const { return {*fake.port, *fake.settings, *host, servers}; }
  // The calls of one slot ("tracking") with the slot name stripped.
  std::vector<std::string> callsOf(const std::string& slot) const;
};

} // namespace adtest
