/*
 * Keeps coins accounts in memory and answers the coins calls from them. Apart from the fixed
 * schemas, a handler passes the query fields to a CoinsAccounts method, which checks them and
 * works on the accounts under one mutex. Refusals are JSON with an "error" and still have status
 * 200. Login issues the token the other account calls must present, so it has to come first. The
 * handlers and the test share the same object, so a balance set by the test shows in the next
 * reply.
 */
#include "coins_answers.hpp"

#include <algorithm>
#include <cctype>

namespace qf::fake {
namespace {

using Fields = std::map<std::string, std::string>;

Reply errorReply(const std::string& what) { return Reply::json(R"({"error":")" + what + R"("})"); }

// Nine digits at most, so the value stays within 999999999 and std::stoi in transfer cannot
// overflow a 32-bit int.
bool isPositiveDecimal(const std::string& text) {
  return !text.empty() && text.size() < 10 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }) && text != "0";
}

// Hex digits count only in lower case: "A" in place of "a" is refused.
bool isSecret(const std::string& text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

// Names the first absent field in the order listed; an empty result means all are there. A field
// present with an empty value counts as present.
std::string missing(const Fields& fields, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (!fields.contains(name)) return std::string("missing ") + name;
  return {};
}

} // namespace

void CoinsAccounts::setBalance(const std::string& deviceId, const std::string& currency, int amount) {
  std::lock_guard lock(mutex_);
  // Creates the account if the device is new. It then has no secret and no token, so calls stay
  // refused until a login, which keeps the balance set here.
  accounts_[deviceId].balance[currency] = amount;
}

int CoinsAccounts::balance(const std::string& deviceId, const std::string& currency) const {
  std::lock_guard lock(mutex_);
  // Looks up with find rather than operator[], so asking about an unknown device or currency gives
  // 0 without creating an entry.
  auto account = accounts_.find(deviceId);
  if (account == accounts_.end()) return 0;
  auto amount = account->second.balance.find(currency);
  return amount == account->second.balance.end() ? 0 : amount->second;
}

void CoinsAccounts::setApps(const std::string& deviceId, std::vector<std::string> appIds) {
  std::lock_guard lock(mutex_);
  // Replaces the whole list and adds no bonus; a later install grant for an app listed here adds
  // none either.
  accounts_[deviceId].apps = std::move(appIds);
}

std::vector<std::string> CoinsAccounts::apps(const std::string& deviceId) const {
  std::lock_guard lock(mutex_);
  auto account = accounts_.find(deviceId);
  return account == accounts_.end() ? std::vector<std::string>{} : account->second.apps;
}

// The caller must hold mutex_ and keep it while using the pointer, which leads into accounts_.
// Locking here as well would lock a std::mutex twice in one thread.
CoinsAccounts::Account* CoinsAccounts::authorised(const Fields& fields) {
  auto device = fields.find("device"), auth = fields.find("auth");
  if (device == fields.end() || auth == fields.end()) return nullptr;
  auto account = accounts_.find(device->second);
  // An account made by setBalance or setApps has an empty token; without the check for that, an
  // empty `auth` field would match it.
  if (account == accounts_.end() || account->second.auth.empty() || account->second.auth != auth->second)
    return nullptr;
  return &account->second;
}

std::string CoinsAccounts::balanceJson(const Account& account) {
  std::string body = "[";
  for (const auto& [currency, amount] : account.balance) {
    // A size above 1 means an entry already follows the "[", so a comma is due. Entries come in
    // the map's key order: "gems" before "gold".
    if (body.size() > 1) body += ",";
    body += R"({"currency_id":")" + currency + R"(","amount":)" + std::to_string(amount) + "}";
  }
  return body + "]";
}

std::string CoinsAccounts::appsJson(const Account& account) {
  std::string body = "[";
  for (const std::string& app : account.apps) {
    if (body.size() > 1) body += ",";
    body += R"({"app_id":")" + app + R"("})";
  }
  return body + "]";
}

Reply CoinsAccounts::login(Fields fields) {
  if (auto why = missing(fields, {"device", "install_secret"}); !why.empty()) return errorReply(why);
  if (!isSecret(fields["install_secret"])) return errorReply("bad install secret");
  std::lock_guard lock(mutex_);
  const std::string& device = fields["device"];
  Account& account = accounts_[device];
  // Pins the secret at the first login, also for an account a test has prepared; later logins must
  // repeat it.
  if (account.secret.empty()) account.secret = fields["install_secret"];
  if (account.secret != fields["install_secret"]) return errorReply("device claimed by another install");
  // The number is the name's length times 7919 plus the count of currencies: device "abc" with
  // none gets "token-abc-23757", and with one "token-abc-23758". A login after a currency was
  // added thus replaces the token, and the earlier one stops working.
  account.auth = "token-" + device + "-" + std::to_string(device.size() * 7919 + account.balance.size());
  return Reply::json(R"({"auth_hash":")" + account.auth + R"(","username":"Player )" + device + R"(","device_id":")" +
              device + R"(","error":null})");
}

Reply CoinsAccounts::balanceReply(Fields fields) {
  std::lock_guard lock(mutex_);
  Account* account = authorised(fields);
  if (!account) return errorReply("not logged in");
  return Reply::json(balanceJson(*account));
}

Reply CoinsAccounts::installedApps(Fields fields) {
  std::lock_guard lock(mutex_);
  Account* account = authorised(fields);
  if (!account) return errorReply("not logged in");
  return Reply::json(appsJson(*account));
}

Reply CoinsAccounts::grantInstall(Fields fields) {
  if (auto why = missing(fields, {"app_id", "game_id"}); !why.empty()) return errorReply(why);
  std::lock_guard lock(mutex_);
  Account* account = authorised(fields);
  if (!account) return errorReply("not logged in");
  // Only an app not yet listed is added and paid for. Repeating the call changes nothing and gets
  // the same form of reply, with the current apps and balance.
  if (std::find(account->apps.begin(), account->apps.end(), fields["app_id"]) == account->apps.end()) {
    account->apps.push_back(fields["app_id"]);
    account->balance["gold"] += INSTALL_BONUS;
  }
  return Reply::json(R"({"apps":)" + appsJson(*account) + R"(,"balance":)" + balanceJson(*account) + "}");
}

// `sign` is 1 for a grant and -1 for a spend; the amount itself carries no sign.
Reply CoinsAccounts::transfer(Fields fields, int sign) {
  if (auto why = missing(fields, {"currency", "amount", "reason", "trigger", "game_id"}); !why.empty())
    return errorReply(why);
  if (!isPositiveDecimal(fields["amount"])) return errorReply("bad amount");
  std::lock_guard lock(mutex_);
  Account* account = authorised(fields);
  if (!account) return errorReply("not logged in");
  // A currency not held yet is entered at 0, even when the spend is then refused, and appears in
  // later balance replies.
  int& held = account->balance[fields["currency"]];
  int change = sign * std::stoi(fields["amount"]);
  // Checked before `held` changes: spending 50 from 30 would leave -20, so it is refused and 30
  // stays.
  if (held + change < 0) return errorReply("insufficient funds");
  held += change;
  return Reply::json(R"({"error":null,"currency":")" + fields["currency"] + R"(","amount":)" + std::to_string(held) + "}");
}

std::shared_ptr<CoinsAccounts> installCoinsAnswers(FakeMakerServer& server, const std::string& prefix) {
  auto accounts = std::make_shared<CoinsAccounts>();
  auto on = [&](const char* call, std::function<Reply(CoinsAccounts&, Fields)> answer) {
    // The handler copies the shared pointer, so the accounts live on even if the test drops its
    // own; `prefix` must end in "/" to give paths such as "/api/balance".
    server.answer(prefix + "api/" + call, [accounts, answer](const ReceivedRequest& request) {
      return answer(*accounts, queryFields(request));
    });
  };
  on("loginFromDevice", [](CoinsAccounts& a, Fields f) { return a.login(std::move(f)); });
  on("balance", [](CoinsAccounts& a, Fields f) { return a.balanceReply(std::move(f)); });
  on("getInstalledApps", [](CoinsAccounts& a, Fields f) { return a.installedApps(std::move(f)); });
  on("grantAppInstall", [](CoinsAccounts& a, Fields f) { return a.grantInstall(std::move(f)); });
  on("grantCurrency", [](CoinsAccounts& a, Fields f) { return a.transfer(std::move(f), 1); });
  on("spendCurrency", [](CoinsAccounts& a, Fields f) { return a.transfer(std::move(f), -1); });
  on("getCurrencySchemas", [](CoinsAccounts&, Fields) {
    return Reply::json(R"([{"currency":"gold","prefix":"","suffix":" coins"},{"currency":"gems","prefix":"","suffix":" gems"}])");
  });
  return accounts;
}

} // namespace qf::fake
