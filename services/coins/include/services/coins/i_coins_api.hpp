#pragma once
// The maker's virtual currency as the host reaches it.
#include "qf/value.hpp"

#include <functional>
#include <string>

namespace services {

class ICoinsAPI {
public:
  // Called with the login reply.
  using LoginHandler = std::function<void(const qf::Value& reply)>;
  virtual ~ICoinsAPI() = default;
  virtual void getCurrencySchemas() = 0;
  virtual void loginFromDevice(const std::string& deviceId, int gameId) = 0;
  // Runs after every successful login.
  virtual void setOnAuth(LoginHandler onAuth) = 0;
  virtual bool loggedIn() = 0;
  virtual std::string username() = 0;
  virtual void grantAppInstall(const std::string& appId) = 0;
  virtual void grantCurrency(const std::string& currency, int amount, const std::string& reason,
                             const std::string& trigger, const qf::Function& onSuccess,
                             const qf::Function& onFailed) = 0;
  virtual void spendCurrency(const std::string& currency, int amount, const std::string& reason,
                             const std::string& trigger, const qf::Function& onSuccess,
                             const qf::Function& onFailed) = 0;
};

} // namespace services
