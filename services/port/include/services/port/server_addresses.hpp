#pragma once
// Where the maker's servers are. Every client builds its addresses on one
// base per server; the defaults name hosts under ".example", which nothing
// ever contacts, so a run or a test that talks to a server points it
// somewhere first (the run: `--server NAME=URL` or "servers.json" in the
// application folder; a test: setBase with a fake's base). The run owns its
// addresses and hands them to every client it makes.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// HouseAds: the maker's web site that serves the house-ad feed ("selector/ads/").
// Partner: the install-notification endpoint of the store partner, which is
// only ever reached over TLS.
enum class MakerServer { DeviceStore, GameData, Coins, MoreGames, DailyFiles, HouseAds, Partner };

// Every server on its built-in default, the analytics collector off, until pointed elsewhere.
class ServerAddresses {
public:
  // Base address of that server, always ending in "/". The daily files come
  // from the game-data server unless they were pointed elsewhere themselves.
  std::string base(MakerServer server) const;
  // Tests and the run's settings point a server elsewhere (e.g. at a fake on
  // 127.0.0.1); a missing final "/" is added.
  void setBase(MakerServer server, std::string base);

  // The address analytics events are posted to; none (the default) keeps
  // them in the trace only.
  const std::optional<std::string>& analyticsCollector() const { return collector_; }
  void setAnalyticsCollector(std::optional<std::string> address) { collector_ = std::move(address); }

  // Applies one "NAME=URL" of the command line. An unknown name or an address
  // that is not http or https changes nothing and returns false with `error` set.
  bool applySetting(std::string_view nameEqualsUrl, std::string* error);
  // Applies "servers.json": one object of NAME to URL texts. A missing file is
  // no error; an unreadable one, or any bad entry, changes nothing.
  bool applyFile(const std::filesystem::path& file, std::string* error);

private:
  std::map<MakerServer, std::string> bases_;
  std::optional<std::string> collector_;
};

// Whether the address's host lies under ".example", as the built-in ones
// do: clients send nothing there and treat the call as failed, so a run
// that was not pointed at a server never asks any resolver about one.
bool isPlaceholderAddress(std::string_view address);

// The run's names: "devicestore", "gamedata", "coins", "moregames",
// "dailyfiles", "houseads", "partner", and "analytics" for the collector.
std::optional<MakerServer> makerServerNamed(std::string_view name);
std::string_view nameOf(MakerServer server);

} // namespace services
