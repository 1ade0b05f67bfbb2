#pragma once
// Where the maker's servers are. Every client builds its addresses on one
// base per server; the defaults name hosts under ".example", which nothing
// ever contacts, so a run or a test that talks to a server points it
// somewhere first (the run: `--server NAME=URL` or "servers.json" in the
// application folder; a test: setServerBase with a fake's base).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// HouseAds: the maker's web site that serves the house-ad feed ("selector/ads/").
// Partner: the install-notification endpoint of the store partner, which is
// only ever reached over TLS.
enum class MakerServer { DeviceStore, GameData, Coins, MoreGames, DailyFiles, HouseAds, Partner };

// Base address of that server, always ending in "/". The daily files come
// from the game-data server unless they were pointed elsewhere themselves.
std::string serverBase(MakerServer server);
// Tests and the run's settings point a server elsewhere (e.g. at a fake on
// 127.0.0.1); a missing final "/" is added.
void setServerBase(MakerServer server, std::string base);
// Every server back on its built-in default, the analytics collector off.
void resetServerBases();

// Whether the address's host lies under ".example", as the built-in ones
// do: clients send nothing there and treat the call as failed, so a run
// that was not pointed at a server never asks any resolver about one.
bool isPlaceholderAddress(std::string_view address);

// The address analytics events are posted to; none (the default) keeps
// them in the trace only.
std::optional<std::string> analyticsCollector();
void setAnalyticsCollector(std::optional<std::string> address);

// The run's names: "devicestore", "gamedata", "coins", "moregames",
// "dailyfiles", "houseads", "partner", and "analytics" for the collector.
std::optional<MakerServer> makerServerNamed(std::string_view name);
std::string_view nameOf(MakerServer server);

// Applies one "NAME=URL" of the command line. An unknown name or an address
// that is not http or https changes nothing and returns false with `error` set.
bool applyServerSetting(std::string_view nameEqualsUrl, std::string* error);
// Applies "servers.json": one object of NAME to URL texts. A missing file is
// no error; an unreadable one, or any bad entry, changes nothing.
bool applyServerFile(const std::filesystem::path& file, std::string* error);

} // namespace services
