/*
 * Sends the coins calls and folds their replies into the client's login, balance, apps and
 * currencies. Every call goes through send(), and those on an account first take the device and
 * token from loggedInFields(), which yields nothing before a login. A login reply runs the host's
 * handler, then asks for the balance and the apps. changesSeen_ counts the grants and transfers
 * that succeeded, so that a balance or apps reply asked for before one of them is dropped when it
 * lands later.
 */
#include "services/coins/qf_coins_api.hpp"

#include "coins_replies.hpp"
#include "install_secret.hpp"

#include "services/apicall/api_call.hpp"
#include "services/port/host_port.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/domain.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <algorithm>
#include <array>

namespace services {
namespace {

void note(const std::string& text) { qf::trace::write("coins", text); }

using coins::errorText;
using coins::textOf;

std::string hostOf(std::string_view address) {
  std::size_t start = address.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = address.substr(start + 3);
  if (rest.starts_with('[')) return std::string(rest.substr(0, rest.find(']') + 1));
  return std::string(rest.substr(0, rest.find_first_of("/:?#")));
}

// The login token is part of every address, so it never travels in the
// clear beyond this machine.
bool safeToSend(const std::string& base) {
  if (base.starts_with("https://")) return true;
  static constexpr std::array<std::string_view, 3> LOOPBACK{"127.0.0.1", "localhost", "[::1]"};
  std::string host = hostOf(base);
  for (std::string_view loopback : LOOPBACK)
    if (base.starts_with("http://") && host == loopback) return true;
  return false;
}

void callBack(const qf::Function& callback, const qf::Value& reply) {
  if (callback.valid()) callback({reply});
}

} // namespace

void QFCoinsAPI::debug(const std::string& text) const { port_.textDebug(text); }

void QFCoinsAPI::send(const std::string& call, Fields fields, Reply onSuccess, Reply onError) {
  // Replies are the client's, whichever game's call sent them.
  qf::Domain::Scope hostCode(nullptr);
  // Handlers hold the client weakly, so a reply landing after its end is ignored. The client must
  // be owned by a shared_ptr: otherwise this pointer is empty and no reply is handled.
  std::weak_ptr<QFCoinsAPI> self = weak_from_this();
  if (!onError) {
    onError = [](QFCoinsAPI& client, const qf::Value& reply) { client.debug("[APICall] Error " + errorText(reply)); };
  }
  auto deliver = [self](const Reply& handler) {
    return [self, handler](const qf::Value& reply) {
      if (auto client = self.lock()) handler(*client, reply);
    };
  };
  std::string base = servers_.base(MakerServer::Coins);
  if (!safeToSend(base)) {
    note(call + " not sent: the coins server is not an https address");
    qf::Object refused;
    refused.set("error", "the coins server is not an https address");
    // The refusal is posted, not called here, so the error handler runs after send() has returned.
    // It has the "error" shape of a failed reply, which lets errorText() read both alike.
    qf::Loop::instance().post([fail = deliver(onError), reply = qf::Value(std::move(refused))] { fail(reply); });
    return;
  }
  APICall::send(port_, base, call, fields, APICall::ErrorKey::NotNull)
      ->onSuccess(deliver(onSuccess))
      .onError(deliver(onError));
}

// Callers return at once on nullopt, so a call dropped here reaches neither the server nor the
// game's callbacks.
std::optional<QFCoinsAPI::Fields> QFCoinsAPI::loggedInFields(const char* call) {
  if (!loggedIn_) {
    note(std::string(call) + " dropped: not logged in");
    return std::nullopt;
  }
  return Fields{{"device", deviceId_}, {"auth", auth_}};
}

void QFCoinsAPI::loginFromDevice(const std::string& deviceId, int gameId) {
  gameId_ = gameId;
  note("loginFromDevice game " + std::to_string(gameId));
  // No error handler is given, so a failed login only writes a debug line and leaves the login
  // state as it was.
  send("loginFromDevice", {{"device", deviceId}, {"install_secret", installSecret(STORE_NAME)}},
       [](QFCoinsAPI& client, const qf::Value& reply) { client.loggedInWith(reply); });
}

void QFCoinsAPI::loggedInWith(const qf::Value& reply) {
  loggedIn_ = true;
  auth_ = textOf(reply.get("auth_hash"));
  username_ = textOf(reply.get("username"));
  deviceId_ = textOf(reply.get("device_id"));
  note("logged in");
  // The host's handler runs once the login fields are set, so it can already make account calls,
  // and before the two requests below, so its calls are sent first.
  if (onAuth_) onAuth_(reply);
  requestBalance();
  getInstalledApps();
}

void QFCoinsAPI::requestBalance() {
  auto fields = loggedInFields("balance");
  if (!fields) return;
  note("balance");
  // The count is captured when asking. Asked at 0, a reply landing after a grant raised it to 1 is
  // dropped, as it may show the amounts from before the grant.
  send("balance", *fields, [asked = changesSeen_](QFCoinsAPI& client, const qf::Value& reply) {
    if (client.changesSeen_ != asked) return note("balance reply dropped: the account changed since it was asked");
    client.updateBalance(reply);
  });
}

void QFCoinsAPI::updateBalance(const qf::Value& entries) {
  if (!coins::mergeBalance(entries, balance_)) return;
  std::string shown = "balance now";
  for (const auto& [currency, amount] : balance_) shown += " " + currency + "=" + qf::formatNumber(amount);
  note(shown);
}

void QFCoinsAPI::getInstalledApps() {
  auto fields = loggedInFields("getInstalledApps");
  if (!fields) return;
  note("getInstalledApps");
  send(
      "getInstalledApps", *fields,
      [asked = changesSeen_](QFCoinsAPI& client, const qf::Value& reply) {
        if (client.changesSeen_ != asked) return note("apps reply dropped: the account changed since it was asked");
        client.updateApps(reply);
      },
      [](QFCoinsAPI& client, const qf::Value& reply) { client.debug("AppsListError: " + errorText(reply)); });
}

void QFCoinsAPI::updateApps(const qf::Value& entries) {
  auto ids = coins::appIds(entries);
  if (!ids) return;
  // The new list replaces the old one whole, unlike the balance, which is merged by currency.
  apps_ = std::move(ids);
  note("apps " + std::to_string(apps_->size()));
}

void QFCoinsAPI::grantAppInstall(const std::string& appId) {
  auto fields = loggedInFields("grantAppInstall");
  if (!fields) return;
  // While apps_ is unset nothing is known and the grant is sent; this is the case for a grant made
  // in the handler of the first login.
  if (apps_ && std::find(apps_->begin(), apps_->end(), appId) != apps_->end()) {
    note("grantAppInstall skipped: " + appId + " is known");
    return;
  }
  note("grantAppInstall " + appId);
  fields->emplace_back("app_id", appId);
  fields->emplace_back("game_id", std::to_string(gameId_));
  send("grantAppInstall", *fields, [](QFCoinsAPI& client, const qf::Value& reply) {
    // Counted before the reply is applied: it brings its own apps and balance, and older answers
    // still on their way must not overwrite them.
    ++client.changesSeen_;
    client.updateApps(reply.get("apps"));
    client.updateBalance(reply.get("balance"));
  });
}

void QFCoinsAPI::grantCurrency(const std::string& currency, int amount, const std::string& reason,
                               const std::string& trigger, const qf::Function& onSuccess,
                               const qf::Function& onFailed) {
  transfer("grantCurrency", currency, amount, reason, trigger, onSuccess, onFailed);
}

void QFCoinsAPI::spendCurrency(const std::string& currency, int amount, const std::string& reason,
                               const std::string& trigger, const qf::Function& onSuccess,
                               const qf::Function& onFailed) {
  transfer("spendCurrency", currency, amount, reason, trigger, onSuccess, onFailed);
}

void QFCoinsAPI::transfer(const char* call, const std::string& currency, int amount, const std::string& reason,
                          const std::string& trigger, const qf::Function& onSuccess, const qf::Function& onFailed) {
  auto fields = loggedInFields(call);
  if (!fields) return;
  note(std::string(call) + " " + currency + " " + std::to_string(amount) + " (" + reason + ", " + trigger + ")");
  fields->insert(fields->end(), {{"currency", currency},
                                 {"amount", std::to_string(amount)},
                                 {"reason", reason},
                                 {"trigger", trigger},
                                 {"game_id", std::to_string(gameId_)}});
  send(
      call, *fields,
      [onSuccess](QFCoinsAPI& client, const qf::Value& reply) {
        client.debug("Succesful Transfer");
        note("transfer done");
        // The count must rise before the balance is asked for: the other way round, the new
        // request would carry the old count and its own reply would be dropped.
        ++client.changesSeen_;
        client.requestBalance();
        callBack(onSuccess, reply);
      },
      [onFailed](QFCoinsAPI& client, const qf::Value& reply) {
        client.debug("Transfer Error " + errorText(reply));
        note("transfer failed");
        // A failure does not raise the count, so balance replies already on their way are still
        // taken.
        client.requestBalance();
        callBack(onFailed, reply);
      });
}

void QFCoinsAPI::getCurrencySchemas() {
  note("getCurrencySchemas");
  // Needs no login and sends no fields. The map is replaced whole, so a currency missing from a
  // new list is gone, while a reply that is no list keeps the old map.
  send("getCurrencySchemas", {}, [](QFCoinsAPI& client, const qf::Value& reply) {
    auto schemas = coins::currencySchemas(reply);
    if (!schemas) return;
    client.currencies_ = std::move(*schemas);
    note("currencies " + std::to_string(client.currencies_.size()));
  });
}

} // namespace services
