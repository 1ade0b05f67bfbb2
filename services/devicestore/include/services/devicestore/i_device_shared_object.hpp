#pragma once
// The device store as the host reaches it: a live name-to-value map that
// dispatches "dso_synced" after every merged server reply and "dso_offline"
// at most once per run.
#include "qf/events.hpp"
#include "qf/value.hpp"

#include <string>

namespace services {

class IDeviceSharedObject : public qf::EventDispatcher {
public:
  static constexpr const char* EVENT_SYNCED = "dso_synced";
  static constexpr const char* EVENT_OFFLINE = "dso_offline";

  // The live map; writes reach the disk at the next flush.
  virtual qf::Object& data() = 0;
  // Sends every client-owned key, then writes the local store; returns the
  // local store's flush status.
  virtual std::string flush(int minDiskSpace = 0) = 0;
  // Writes every value to the debug output.
  virtual void dump() const = 0;
};

} // namespace services
