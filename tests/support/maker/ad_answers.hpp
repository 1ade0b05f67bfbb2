#pragma once
// The ad server's calls on the game-data server, "/api/network" and
// "/api/getRewardedAdOrder", and the house-ad feed on the maker's web site,
// "/selector/ads/" with its pictures under "/selector/ads/pictures/".
#include "fake_maker_server.hpp"

#include <string>
#include <vector>

namespace qf::fake {

struct AdAnswers {
  // The body of each reply, sent as it is.
  std::string networkChoice = R"({"network":"admob","packageNetworkWeights":[{"network":"admob","weight":100}]})";
  std::string rewardOrder = R"(["testRewardVideoAd","adcolony"])";
  // The feed's adverts: each picture named here is served from `pictureDir`
  // at "<base>selector/ads/pictures/<name>"; the feed lists them in order,
  // with ids "1", "2", ... and links "https://store.example/app/<n>".
  std::vector<std::string> pictures;
  std::string pictureDir;
};

// The feed needs `d` (the platform) and `g` (the game id): without either it
// answers an empty list.
void installAdAnswers(FakeMakerServer& server, const AdAnswers& answers = {});
// The feed's XML for `pictures` as installAdAnswers lists them.
std::string houseAdFeed(const std::string& base, const std::vector<std::string>& pictures);

} // namespace qf::fake
