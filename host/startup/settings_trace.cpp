#include "startup.hpp"

#include "host/core/settings.hpp"

#include "qf/log.hpp"

#include <set>

namespace host {

void traceSettings(const ALSettings& settings) {
  // Keys whose values are plain switches, lists and numbers; every other key
  // (ad network ids, analytics ids, app keys and secrets, among them the
  // AppLovin SDK key of `lov` and the MobileCore developer hash of `mco`)
  // shows no value.
  static const std::set<std::string, std::less<>> shown{
      "ctx", "wid", "hei", "dbg", "dso", "clr", "zpk", "rat", "var", "gsa", "gas", "loc", "dev", "tap",
      "stg", "qua", "spl", "mod", "ovr", "not", "aln", "bgc", "cox", "coy", "csc", "dup", "eml", "qui",
      "goo", "agc", "pmp", "trv", "hua", "adb", "ask", "gta", "ads"};
  qf::trace::write("setting", "id=" + settings.applicationId());
  for (const auto& [key, value] : settings.all())
    qf::trace::write("setting", key + "=" + (shown.count(key) ? value : std::string("(not shown)")));
}

} // namespace host
