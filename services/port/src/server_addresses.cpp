/*
 * Resolves server base addresses and applies the settings that point them elsewhere. A lookup
 * takes the object's own override first, then the game-data base for daily files, then the
 * built-in table. Settings from the command line and from the file pass the same check before
 * anything is written, and that order is what leaves the addresses unchanged when a setting is
 * refused.
 */
#include "services/port/server_addresses.hpp"

#include "qf/http.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace services {
namespace {

struct ServerName {
  MakerServer server;
  std::string_view name;
  std::string_view defaultBase;
};

// Row order is free, since lookups scan by server or by name. The count must move with the rows: a
// row fewer than 7 would leave a blank one that matches the empty name.
constexpr std::array<ServerName, 7> SERVERS{{
    {MakerServer::DeviceStore, "devicestore", "https://devicestore.quillfern.example/"},
    {MakerServer::GameData, "gamedata", "https://gamedata.quillfern.example/"},
    {MakerServer::Coins, "coins", "https://coins.quillfern.example/"},
    {MakerServer::MoreGames, "moregames", "https://moregames.quillfern.example/"},
    // Served by the game-data server unless set on its own.
    {MakerServer::DailyFiles, "dailyfiles", ""},
    {MakerServer::HouseAds, "houseads", "https://games.quillfern.example/"},
    {MakerServer::Partner, "partner", "https://notify.appebee.example/"},
}};

constexpr std::string_view COLLECTOR_NAME = "analytics";

std::string withFinalSlash(std::string base) {
  if (base.empty() || base.back() != '/') base += '/';
  return base;
}

bool isWebAddress(std::string_view url) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
  return false;
}

// A setting checked before anything is applied, so a bad list changes nothing.
struct Checked {
  std::optional<MakerServer> server; // none: the analytics collector
  std::string url;
};

std::optional<Checked> check(std::string_view name, std::string_view url, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Checked> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::optional<MakerServer> server = makerServerNamed(name);
  // A setting without a server passes for the collector's name alone, which is how apply tells the
  // two kinds apart.
  if (!server && name != COLLECTOR_NAME) return fail("unknown server \"" + std::string(name) + "\"");
  if (!isWebAddress(url)) return fail("server " + std::string(name) + ": not an http or https address");
  return Checked{server, std::string(url)};
}

// The collector's address is stored exactly as given, while a server's gains its final "/" in
// setBase.
void apply(ServerAddresses& addresses, const Checked& setting) {
  if (setting.server) addresses.setBase(*setting.server, setting.url);
  else addresses.setAnalyticsCollector(setting.url);
}

} // namespace

std::string ServerAddresses::base(MakerServer server) const {
  if (auto it = bases_.find(server); it != bases_.end()) return it->second;
  // Asking base again, not the table, lets daily files follow a game-data override too.
  if (server == MakerServer::DailyFiles) return base(MakerServer::GameData);
  for (const ServerName& entry : SERVERS)
    if (entry.server == server) return std::string(entry.defaultBase);
  return {};
}

void ServerAddresses::setBase(MakerServer server, std::string base) { bases_[server] = withFinalSlash(std::move(base)); }

bool isPlaceholderAddress(std::string_view address) { return qf::isExampleAddress(address); }

std::optional<MakerServer> makerServerNamed(std::string_view name) {
  for (const ServerName& entry : SERVERS)
    if (entry.name == name) return entry.server;
  return std::nullopt;
}

std::string_view nameOf(MakerServer server) {
  for (const ServerName& entry : SERVERS)
    if (entry.server == server) return entry.name;
  return {};
}

bool ServerAddresses::applySetting(std::string_view nameEqualsUrl, std::string* error) {
  std::size_t eq = nameEqualsUrl.find('=');
  if (eq == std::string_view::npos) {
    if (error) *error = "server setting \"" + std::string(nameEqualsUrl) + "\" is not NAME=URL";
    return false;
  }
  auto setting = check(nameEqualsUrl.substr(0, eq), nameEqualsUrl.substr(eq + 1), error);
  if (!setting) return false;
  apply(*this, *setting);
  return true;
}

bool ServerAddresses::applyFile(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto fail = [&](std::string why) {
    if (error) *error = file.string() + ": " + std::move(why);
    return false;
  };
  if (!in && !in.eof()) return fail("cannot be read");
  // With exceptions switched off, malformed or empty text gives a discarded value, which the next
  // test reports.
  nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) return fail("not a JSON object");
  // Entries gather here and are applied only once all have passed. A good "coins" followed by an
  // unknown name therefore leaves "coins" unset.
  std::vector<Checked> settings;
  for (auto& [name, url] : document.items()) {
    if (!url.is_string()) return fail("server " + name + ": not a text");
    // The reason goes to a local text first so that fail can put the file's path before it.
    std::string why;
    auto setting = check(name, url.get<std::string>(), &why);
    if (!setting) return fail(why);
    settings.push_back(*setting);
  }
  for (const Checked& setting : settings) apply(*this, setting);
  return true;
}

} // namespace services
