#pragma once
// The host as services and advertising see it: the few things they need of
// it, and nothing of the host's own classes. Each service, ad manager,
// adapter and banner is handed the port it reaches when it is made; the
// descriptor's settings come separately (settings_view.hpp).
#include <optional>
#include <string>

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
};

// A port without a host: debug lines reach the trace only, no game hears
// anything, no stage, no store context. For parts made where no host is.
class SilentPort : public HostPort {
public:
  void notifyGame(const std::string&) override {}
  void textDebug(const std::string& text) override;
  qf::Stage* stage() override { return nullptr; }
  std::optional<StoreContextInfo> context() override { return std::nullopt; }
  void openLink(const std::string&) override {}
  std::string orientation() override { return "unknown"; }
};

} // namespace services
