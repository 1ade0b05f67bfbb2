/*
 * Lets the host read and write the three button flags by name, in editions that have a config.
 * Lookup, read, write and membership all go through flag(), so that name table is the single place
 * to extend.
 */
#include "qfgameapi/ConfigAPI.hpp"

#if QF_HOSTAPI_V2

namespace QF_HOSTAPI_NS {

// The cast to const selects the other overload; without it this function would call itself
// forever. Casting the const away again is valid because the object here is not const.
bool* ConfigAPI::flag(std::string_view member) {
  return const_cast<bool*>(static_cast<const ConfigAPI*>(this)->flag(member));
}

const bool* ConfigAPI::flag(std::string_view member) const {
  if (member == "showQuitButtons") return &showQuitButtons;
  if (member == "showMoreGamesButtons") return &showMoreGamesButtons;
  if (member == "showLeaderboardButtons") return &showLeaderboardButtons;
  return nullptr;
}

qf::Value ConfigAPI::get(std::string_view member) const {
  const bool* f = flag(member);
  return f ? qf::Value(*f) : qf::Value();
}

bool ConfigAPI::set(std::string_view member, const qf::Value& value) {
  bool* f = flag(member);
  // Nothing is converted: a number or text for a known flag is refused and the flag keeps its
  // value.
  if (!f || !value.isFlag()) return false;
  *f = value.flag();
  return true;
}

bool ConfigAPI::has(std::string_view member) const { return flag(member) != nullptr; }

} // namespace QF_HOSTAPI_NS

#endif
