/*
 * Sends advertising trace lines to the shared trace writer.
 */
#include "ads/contracts/ad_trace.hpp"

#include "qf/log.hpp"

namespace ads {

void adTrace(std::string_view text) { qf::trace::write("ad", text); }

} // namespace ads
