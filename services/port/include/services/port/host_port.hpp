#pragma once
// The host as services and advertising see it: the few things they need of
// it, and nothing of the host's own classes. The host installs its port at
// start; before that, and in tests that install none, a silent port answers
// (debug lines reach the trace only, no game hears anything, no stage, no
// store context).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qf {
class Stage;
}

namespace services {

// What services and ads read of the store context: a copy taken when asked,
// so it always reflects the context the host holds at that moment.
struct StoreContextInfo {
  int platform = 0;
  std::string platformName;
  // False: no more-games page; banners read only the packaged list.
  bool useMoreGames = true;
  // The desktop test console is up.
  bool testing = false;
  std::string moreGamesBaseURL;
  std::string inGameAdURL;
  std::string localAdURL;
  std::string defaultDirectLink;
  // Vertical offset of the centred game or picker module.
  int yOffset = 0;
};

class HostPort {
public:
  virtual ~HostPort() = default;
  // One host message to the hosted game; dropped while none is connected.
  virtual void notifyGame(const std::string& event) = 0;
  // A debug line of the host object (shown or logged as setting `dbg` says).
  virtual void textDebug(const std::string& text) = 0;
  // The stage the host object stands on; null before it stands on one.
  virtual qf::Stage* stage() = 0;
  // None until the start-up has chosen the store context.
  virtual std::optional<StoreContextInfo> context() = 0;
  // Opens a link through the store context's link handler.
  virtual void openLink(const std::string& url) = 0;
  // "unknown", then "landscape" or "portrait".
  virtual std::string orientation() = 0;
  // A setting of the application descriptor; none when it has no such key.
  virtual std::optional<std::string> setting(std::string_view key) = 0;
  // The descriptor's id; the empty text before the settings are read.
  virtual std::string applicationId() = 0;

  // Presence alone switches most features on; an empty value counts.
  bool hasSetting(std::string_view key) { return setting(key).has_value(); }
  // Flags are compared with their exact text ("true", "skip", ...).
  bool settingIs(std::string_view key, std::string_view flag);
  // The value of the entry named `sub` inside the setting (see setting_lists.hpp).
  std::optional<std::string> subSetting(std::string_view key, std::string_view sub);

  // The port of the run.
  static HostPort& current();
  // Installs `port` for the rest of the run; null puts the silent port back.
  static void install(std::shared_ptr<HostPort> port);
};

} // namespace services
