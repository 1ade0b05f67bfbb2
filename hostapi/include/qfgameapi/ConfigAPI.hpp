#pragma once
// The display flags the host writes during the handshake. The host reaches
// them by name: it reads the class static "config" (an Opaque holding this
// object as a qf::Reflective) and sets the three flags on it.
#include "qfgameapi/edition.hpp"

#include "qf/reflect.hpp"

#if QF_HOSTAPI_V2

namespace QF_HOSTAPI_NS {

class ConfigAPI final : public qf::Reflective {
public:
  bool showQuitButtons = false;
  bool showMoreGamesButtons = false;
  // Scores go to the host's leaderboard instead of the game's own table.
  bool showLeaderboardButtons = false;

  // The host's view: the three flags; only flag values can be written.
  qf::Value get(std::string_view member) const override;
  bool set(std::string_view member, const qf::Value& value) override;
  bool has(std::string_view member) const override;

private:
  bool* flag(std::string_view member);
  const bool* flag(std::string_view member) const;
};

} // namespace QF_HOSTAPI_NS

#endif
