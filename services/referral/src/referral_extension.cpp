// Stand-in until install referral is built: a device without the extension,
// on which nothing is reported.
#include "services/referral_extension.hpp"

#include "qf/log.hpp"

namespace services {

std::string ReferralExtension::getDeviceID() { return "x0000000-00000000"; }
std::string ReferralExtension::getPackageName() { return "unknown(1)"; }
std::string ReferralExtension::getReferralTag() { return ""; }
std::optional<std::map<std::string, std::string>> ReferralExtension::getReferral() { return std::nullopt; }
void ReferralExtension::init() {}
void ReferralExtension::run(const std::string&) { qf::log::info("absent: ReferralExtension"); }

} // namespace services
