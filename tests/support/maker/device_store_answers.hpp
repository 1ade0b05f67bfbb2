#pragma once
// The device-store server: fetches and sends at "/", event reports at "/event".
#include "fake_maker_server.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace qf::fake {

// What the fake server answers; tests change it while requests come in.
class DeviceStoreRecords {
public:
  // The reply to a fetch (GET "/") by the device whose "dso-wenx" is `deviceId`;
  // {"subObjects":{}} for a device never set.
  void setFetchReply(const std::string& deviceId, std::string body);
  // The reply to every send (POST "/"): empty, as the server answers sends, until set.
  void setSendReply(std::string body);

  std::string fetchReply(const std::string& deviceId) const;
  std::string sendReply() const;

private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> fetchReplies_;
  std::string sendReply_;
};

// A request whose first three "dso-" headers are not "dso-wenx", "dso-package"
// and "dso-ctx", in this order, is answered 400; event reports get an empty body.
std::shared_ptr<DeviceStoreRecords> installDeviceStoreAnswers(FakeMakerServer& server);

} // namespace qf::fake
