#pragma once
// The ad server's replies as the managers read them. Replies come from
// outside: they are read with the services' bounded JSON reader, and any
// shape the server may send reads to a defined result.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

// One entry of a weight list as the server sent it; `weight` is NaN when it
// is no number, 0 when it is missing.
struct NetworkWeight {
  std::string network;
  double weight = 0;
};

// "/api/network": read step by step; a step that fails ends the reading, so
// what the steps before it read stays and `whole` is false.
struct NetworkChoiceReply {
  // Step 1: the text is JSON (an object).
  bool json = false;
  // Step 2: the reply's `network` (none when it lacks the key or it is no text).
  std::optional<std::string> network;
  // Steps 3 and 4: present when the reply held the list and it could be read.
  std::optional<std::vector<NetworkWeight>> packageWeights;
  std::optional<std::vector<NetworkWeight>> defaultWeights;
  bool whole = false;
};
NetworkChoiceReply parseNetworkChoice(std::string_view text);

// "/api/getRewardedAdOrder": a JSON array of network names.
struct RewardOrderReply {
  enum class Kind { NotJson, NotAList, Order } kind = Kind::NotJson;
  // The array's items as texts, in order (numbers and flags written out,
  // null as "null"; lists and objects are dropped).
  std::vector<std::string> names;
};
RewardOrderReply parseRewardOrder(std::string_view text);

} // namespace ads
