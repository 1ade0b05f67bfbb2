#pragma once
// The coins server's calls under "<prefix>api/": "loginFromDevice",
// "balance", "getInstalledApps", "grantAppInstall", "grantCurrency",
// "spendCurrency" and "getCurrencySchemas".
#include "fake_maker_server.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qf::fake {

// The accounts the fake keeps, one per device id; tests read and change them
// while requests come in.
class CoinsAccounts {
public:
  static constexpr int INSTALL_BONUS = 100;

  void setBalance(const std::string& deviceId, const std::string& currency, int amount);
  int balance(const std::string& deviceId, const std::string& currency) const;
  void setApps(const std::string& deviceId, std::vector<std::string> appIds);
  std::vector<std::string> apps(const std::string& deviceId) const;

  // The answers; each takes the decoded query fields.
  Reply login(std::map<std::string, std::string> fields);
  Reply balanceReply(std::map<std::string, std::string> fields);
  Reply installedApps(std::map<std::string, std::string> fields);
  Reply grantInstall(std::map<std::string, std::string> fields);
  Reply transfer(std::map<std::string, std::string> fields, int sign);

private:
  struct Account {
    std::string secret, auth;
    std::map<std::string, int> balance;
    std::vector<std::string> apps;
  };
  // The account the fields log in to; null when `device` and `auth` do not match one.
  Account* authorised(const std::map<std::string, std::string>& fields);
  static std::string balanceJson(const Account& account);
  static std::string appsJson(const Account& account);

  mutable std::mutex mutex_;
  std::map<std::string, Account> accounts_;
};

// Login: a `device` and a 32-digit `install_secret`, pinned at a device's
// first login (another secret for that device is refused), answered with
// "auth_hash", "username" ("Player <device>"), "device_id" and "error": null.
// The other calls but the schemas need the `device` and `auth` of a login;
// transfers a `currency`, a positive decimal `amount`, `reason`, `trigger`
// and `game_id`; a spend beyond the balance is refused ("error":
// "insufficient funds"). A first install grant of an app adds INSTALL_BONUS
// "gold". The schemas are "gold" ("", " coins") and "gems" ("", " gems").
std::shared_ptr<CoinsAccounts> installCoinsAnswers(FakeMakerServer& server, const std::string& prefix = "/");

} // namespace qf::fake
