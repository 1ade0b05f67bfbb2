#pragma once
// Client of the maker's coins server: login from the device, currency
// schemas, balance, installed applications, install grants, and grants and
// spending on a game's behalf. Every call but the login and the schemas is
// dropped (sent nothing, calls nothing back) until a login reply arrived.
//
// Trace category "coins": what was asked and how it ended; never the login
// token, the account name or the install secret. The server is reached over
// HTTPS; a plain "http" base is taken only on the loopback (tests, a local
// server), since the token travels in every address.
#include "services/coins/i_coins_api.hpp"

#include "qf/value.hpp"

#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

class HostPort;
class ServerAddresses;

class QFCoinsAPI : public ICoinsAPI, public std::enable_shared_from_this<QFCoinsAPI> {
public:
  // Local store holding the per-install secret sent with every login.
  static constexpr const char* STORE_NAME = ".qfcoins";

  // Debug lines go to `port`; calls to the coins server of `servers`. Both outlive the client.
  QFCoinsAPI(HostPort& port, const ServerAddresses& servers) : port_(port), servers_(servers) {}

  void getCurrencySchemas() override;
  void loginFromDevice(const std::string& deviceId, int gameId) override;
  void setOnAuth(LoginHandler onAuth) override { onAuth_ = std::move(onAuth); }
  bool loggedIn() override { return loggedIn_; }
  std::string username() override { return username_; }
  void requestBalance();
  void getInstalledApps();
  // Skipped when `appId` is in a list the server already sent.
  void grantAppInstall(const std::string& appId) override;
  void grantCurrency(const std::string& currency, int amount, const std::string& reason, const std::string& trigger,
                     const qf::Function& onSuccess, const qf::Function& onFailed) override;
  void spendCurrency(const std::string& currency, int amount, const std::string& reason, const std::string& trigger,
                     const qf::Function& onSuccess, const qf::Function& onFailed) override;

  int gameId() const { return gameId_; }
  // The amounts last reported, by currency id.
  const std::map<std::string, double>& balance() const { return balance_; }
  // None until the server sent a list.
  const std::optional<std::vector<std::string>>& apps() const { return apps_; }
  // Each currency's display schema ("currency", "prefix", "suffix", ...).
  const std::map<std::string, qf::Value>& currencies() const { return currencies_; }

private:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  using Reply = std::function<void(QFCoinsAPI&, const qf::Value&)>;
  // Sends `call`; without `onError`, a failure writes "[APICall] Error" and
  // its text to the debug log. The handlers run only while this client lives.
  void send(const std::string& call, Fields fields, Reply onSuccess, Reply onError = {});
  // The fields of a call that needs the login: none while logged out.
  std::optional<Fields> loggedInFields(const char* call);
  void transfer(const char* call, const std::string& currency, int amount, const std::string& reason,
                const std::string& trigger, const qf::Function& onSuccess, const qf::Function& onFailed);
  void loggedInWith(const qf::Value& reply);
  void updateBalance(const qf::Value& entries);
  void updateApps(const qf::Value& entries);
  void debug(const std::string& text) const;

  HostPort& port_;
  const ServerAddresses& servers_;

  int gameId_ = 1;
  bool loggedIn_ = false;
  std::string auth_, username_, deviceId_;
  std::optional<std::vector<std::string>> apps_;
  std::map<std::string, double> balance_;
  // Calls that changed the account, counted as their replies arrive. The
  // balance and the apps list asked before a change may come back after it
  // with what the account held before: such answers are dropped.
  std::uint64_t changesSeen_ = 0;
  std::map<std::string, qf::Value> currencies_;
  LoginHandler onAuth_;
};

} // namespace services
