#pragma once
// The device store: a name-to-value map kept in a local copy named by the
// device id and mirrored to the maker's device-store server. Keys beginning
// "s." or "s:" belong to the server: its replies write them and the store
// never sends them; every other key goes to the server at each flush.
#include "services/devicestore/i_device_shared_object.hpp"

#include "qf/http.hpp"
#include "qf/timers.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace services {
class HostPort;
class ServerAddresses;
namespace dso {
class DeviceStoreFile;
struct ServerReply;
} // namespace dso

class DeviceSharedObject : public IDeviceSharedObject {
public:
  // Without a reply by then the store goes offline.
  static constexpr std::int64_t TIMEOUT_MS = 20000;

  // Tests: as at the start of a new run, with no copy opened (nothing is written).
  static void forgetRun();

  // The first store of a device id in the run reads its local copy and
  // fetches (in the "desktop" context it goes offline at once instead);
  // later ones share that copy and fetch nothing. Debug lines go to `port`,
  // requests to the device-store server of `servers`; both outlive the store.
  DeviceSharedObject(HostPort& port, const ServerAddresses& servers, std::string deviceId,
                     std::string packageName = "", std::string context = "");
  ~DeviceSharedObject() override;

  std::string wenx, packageName, context;
  // A server reply has been merged.
  bool synced = false;
  qf::Object& data() override;

  // Sends every client-owned key, then writes the local copy: "flushed", or
  // "failed" when it could not be written (its previous content stays).
  std::string flush(int minDiskSpace = 0) override;
  // Posts {"event": event, "data": data} to the server's "event".
  void transmitEvent(const std::string& event, const qf::Value& data = "");
  // Null when the server set no such value.
  qf::Value getServerSetting(const std::string& name) const;
  // Null before any reply was merged, in this run or an earlier one.
  qf::Value getPackageNames() const;
  void dump() const override;
  // Goes offline: "dso_offline" the first time, nothing after.
  void dsoOffline();
  bool offline() const { return offline_; }

  // Keys of the server's side.
  static bool serverOwned(std::string_view key);

private:
  enum class Request { Fetch, Send, Event };
  void fetch();
  void send(Request kind, const std::string& url, qf::HttpMethod method, const std::string& body);
  void onAnswer(Request kind, qf::HttpOutcome outcome, const qf::HttpResponse& response);
  void merge(const dso::ServerReply& reply);
  void stopTimeout();
  void onTimeout();
  void debug(const std::string& text) const;

  HostPort& port_;
  const ServerAddresses& servers_;

  std::shared_ptr<dso::DeviceStoreFile> file_;
  bool offline_ = false;
  qf::TimerId timeout_ = 0;
  std::vector<qf::HttpHandle> inFlight_;
};

} // namespace services
