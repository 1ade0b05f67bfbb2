// The ad server's replies read to defined results whatever the server
// sends, and requests reach the game-data server with encoded queries.
#include "ads/server/ad_server.hpp"
#include "ads/server/ad_server_replies.hpp"
#include "fake_maker_server.hpp"
#include "turn_loop.hpp"

#include "qf/loop.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Texts = std::vector<std::string>;

// Flattens a list to texts such as "admob:7". NaN is spelled out because it never equals itself.
// An absent list and an empty one both give no names, so callers must check has_value separately.
Texts networks(const std::optional<std::vector<ads::NetworkWeight>>& weights) {
  Texts names;
  if (weights)
    for (const auto& w : *weights) names.push_back(w.network + ":" + (std::isnan(w.weight) ? "NaN" : qf::formatNumber(w.weight)));
  return names;
}

TEST(NetworkChoiceReplyTest, ReadsStepByStepAndStopsAtTheFirstUnreadableList) {
  // An empty optional means that the reader must leave that field unset, while Texts{} means a
  // list that was read and had no entries. The last two rows show the difference: an unreadable
  // package list stops the reading before the defaults, whereas an unreadable default list leaves
  // the package list in place.
  struct Case {
    const char* text;
    bool json, whole;
    std::optional<std::string> network;
    std::optional<Texts> package, defaults;
  } cases[] = {
      {"", false, false, {}, {}, {}},
      {"[1,2]", false, false, {}, {}, {}},
      {R"({"network":"all"})", true, true, "all", {}, {}},
      {R"({"network":5})", true, true, {}, {}, {}},
      {R"({"network":"admob","packageNetworkWeights":[{"network":"admob","weight":"7"},{"network":"x"},{"network":"y","weight":"lots"}]})",
       true, true, "admob", Texts{"admob:7", "x:0", "y:NaN"}, {}},
      {R"({"network":"admob","packageNetworkWeights":null,"defaultNetworkWeights":[]})", true, true, "admob", {}, Texts{}},
      {R"({"network":"admob","packageNetworkWeights":{"network":"admob"},"defaultNetworkWeights":[]})", true, false,
       "admob", {}, {}},
      {R"({"network":"admob","packageNetworkWeights":[],"defaultNetworkWeights":[{"weight":3}]})", true, false, "admob",
       Texts{}, {}},
  };
  for (const Case& c : cases) {
    ads::NetworkChoiceReply reply = ads::parseNetworkChoice(c.text);
    EXPECT_EQ(reply.json, c.json) << c.text;
    EXPECT_EQ(reply.whole, c.whole) << c.text;
    EXPECT_EQ(reply.network, c.network) << c.text;
    EXPECT_EQ(reply.packageWeights.has_value(), c.package.has_value()) << c.text;
    EXPECT_EQ(networks(reply.packageWeights), c.package.value_or(Texts{})) << c.text;
    EXPECT_EQ(reply.defaultWeights.has_value(), c.defaults.has_value()) << c.text;
  }
}

TEST(RewardOrderReplyTest, ArraysGiveTheirItemsAsTexts) {
  using Kind = ads::RewardOrderReply::Kind;
  // In the mixed row six items give four names: the nested list and the object are dropped, and
  // null stays as the text "null".
  struct Case {
    const char* text;
    Kind kind;
    Texts names;
  } cases[] = {
      {R"(["adcolony","hyprmx"])", Kind::Order, {"adcolony", "hyprmx"}},
      {R"([1.5, true, null, ["x"], {"a":1}, "vungle"])", Kind::Order, {"1.5", "true", "null", "vungle"}},
      {R"({"order":[]})", Kind::NotAList, {}},
      {"<html>", Kind::NotJson, {}},
  };
  for (const Case& c : cases) {
    ads::RewardOrderReply reply = ads::parseRewardOrder(c.text);
    EXPECT_EQ(reply.kind, c.kind) << c.text;
    EXPECT_EQ(reply.names, c.names) << c.text;
  }
}

class AdServerTest : public ::testing::Test {
protected:
  void SetUp() override { qf::Loop::instance().useManualClock(); }
  qf::fake::FakeMakerServer server;
};

TEST_F(AdServerTest, RepliesAndFailuresArriveLaterAndOnlyWhileTheCallerLives) {
  services::ServerAddresses servers = server.allMakerServers();
  // Only this path gets an answer; the request for "missing" therefore ends in HTTP 404.
  server.answer("/api/network", [](const qf::fake::ReceivedRequest&) { return qf::fake::Reply::text("{}"); });
  Texts got;
  auto alive = std::make_shared<int>(0);
  auto reply = [&](const std::string& body) { got.push_back("reply " + body); };
  auto failure = [&](const std::string& why) { got.push_back("failed " + why); };
  ads::AdServer::get(servers, "network", {{"a b", "c&d"}}, alive, reply, failure);
  ads::AdServer::get(servers, "missing", {}, alive, reply, failure);
  EXPECT_TRUE(got.empty()) << "never inside the call";
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return got.size() == 2; }));
  // The two outcomes may come in either order, so they are sorted before the comparison.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (Texts{"failed HTTP 404", "reply {}"}));
  // The space becomes %20 and the ampersand %26, so the value cannot split into a second pair.
  EXPECT_EQ(server.requests("/api/network").at(0).target, "/api/network?a%20b=c%26d");
  // A token of its own, so that dropping it leaves the one used by the first two requests alone.
  auto gone = std::make_shared<int>(0);
  ads::AdServer::get(servers, "network", {}, gone, [&](const std::string&) { got.push_back("late"); }, {});
  // Dropped after get has returned: the request still goes out, and only the delivery is held
  // back.
  gone.reset();
  // Counts the two earlier requests as well. Waiting for the third proves that it reached the
  // server, so the silence afterwards is due to the token.
  ASSERT_TRUE(server.waitForRequests(3));
  qf::fake::turnLoop(20);
  EXPECT_EQ(got.size(), 2u) << "the caller went: nothing is delivered";
}

TEST_F(AdServerTest, APlaceholderServerIsNeverAskedAndFails) {
  // Left as constructed, the addresses are still placeholders.
  services::ServerAddresses servers;
  Texts got;
  auto alive = std::make_shared<int>(0);
  // The empty reply callback is allowed, since get tests a callback before it calls it.
  ads::AdServer::get(servers, "network", {}, alive, {}, [&](const std::string& why) { got.push_back(why); });
  EXPECT_TRUE(got.empty());
  // One turn is enough, because the failure is posted to the loop without any transfer.
  qf::Loop::instance().runOnce();
  EXPECT_EQ(got, Texts{"no server configured"});
}

} // namespace
