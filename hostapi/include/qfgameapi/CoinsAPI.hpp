#pragma once
// The maker's coins service, reached through the host (QFGameAPI::coins).
#include "qfgameapi/edition.hpp"

#include "qf/value.hpp"

#include <optional>
#include <string>

namespace QF_HOSTAPI_NS {

class CoinsAPI final {
public:
  void init(const std::string& appId, int gameId);
  // False before the host is reachable.
  bool loggedIn() const;
  // Null before the host is reachable; the host answers "Guest" until a login.
  std::optional<std::string> username() const;
  // The host calls onSuccess or onFailed later, when the server has answered.
  void grantCurrency(const std::string& currency, int amount, const std::string& reason, const std::string& trigger,
                     const qf::Function& onSuccess = {}, const qf::Function& onFailed = {});
  void spendCurrency(const std::string& currency, int amount, const std::string& reason, const std::string& trigger,
                     const qf::Function& onSuccess = {}, const qf::Function& onFailed = {});
};

} // namespace QF_HOSTAPI_NS
