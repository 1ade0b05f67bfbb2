#pragma once
// The maker's statistics and e-mail subscription, reached through the host
// (QFGameAPI::gamedata, made anew by every create).
#include "qfgameapi/edition.hpp"

#include "qf/value.hpp"

#include <string>

namespace QF_HOSTAPI_NS {

class GamedataAPI final {
public:
  void subscribe(const std::string& email, const std::string& name = "", const qf::Function& onSuccess = {},
                 const qf::Function& onFailed = {});
  void logStat(int stat, const std::string& data = "", const qf::Function& onSuccess = {},
               const qf::Function& onFailed = {});
};

} // namespace QF_HOSTAPI_NS
