/*
 * Declares a coins client behind ICoinsAPI whose one field is the login handler; loggedIn() and
 * username() answer with constants, so here they do not follow a login.
 */
#pragma once
// Client of the maker's coins server: login from the device, currency
// schemas, grants and spending.
#include "services/i_coins_api.hpp"

namespace services {

class QFCoinsAPI : public ICoinsAPI {
public:
  void getCurrencySchemas() override;
  void loginFromDevice(const std::string& deviceId, int gameId) override;
  // The handler is taken by value and moved in; a later call replaces the earlier one.
  void setOnAuth(LoginHandler onAuth) override { onAuth_ = std::move(onAuth); }
  bool loggedIn() override { return false; }
  std::string username() override { return ""; }
  void grantAppInstall(const std::string& appId) override;
  void grantCurrency(const std::string& currency, int amount, const std::string& reason, const std::string& trigger,
                     const qf::Function& onSuccess, const qf::Function& onFailed) override;
  void spendCurrency(const std::string& currency, int amount, const std::string& reason, const std::string& trigger,
                     const qf::Function& onSuccess, const qf::Function& onFailed) override;

private:
  LoginHandler onAuth_;
};

} // namespace services
