#pragma once
// The four providers, each switched on by its own setting and made in this
// order by the start-up: `lts`, `sem`, `goo`, `agc`. Each registers itself
// with the GameServicesManager when made, unless its service is missing.
#include "services/i_game_services_api.hpp"

#include <memory>

namespace services {

// Rewards service of the publisher's extension.
class LootsieService : public IGameServicesAPI {
public:
  static std::shared_ptr<LootsieService> create();
  std::string getName() override { return "lootsie"; }
};

// Rewards service with sessions, achievements and a rewards badge.
class SessionMService : public IGameServicesAPI {
public:
  static std::shared_ptr<SessionMService> create();
  std::string getName() override { return "sessionM"; }
};

// Leaderboards and achievements with sign-in; game ids mapped by setting `goo`.
class GooglePlayGameService : public IGameServicesAPI {
public:
  static std::shared_ptr<GooglePlayGameService> create();
  std::string getName() override { return "GooglePlayGameServices"; }
};

// Leaderboards and achievements with the features named in setting `agc`.
class AmazonGameCircleService : public IGameServicesAPI {
public:
  static std::shared_ptr<AmazonGameCircleService> create();
  std::string getName() override { return "amazongamecircle"; }
};

} // namespace services
