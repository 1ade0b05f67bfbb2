#pragma once
// Drives one copy of the API as the host does: through the class's statics by
// name, with a host object that records the calls made on it and a callback
// that records every game message.
#include "class_state.hpp"

#include "qf/log.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace QF_HOSTAPI_NS {
struct QFGameAPITestAccess {
  static std::size_t records(const QFGameAPIInstance& api) { return api.activeListeners_.size(); }
};
} // namespace QF_HOSTAPI_NS

namespace qf {
inline void PrintTo(const Value& v, std::ostream* out) { *out << v.debugString(); }
} // namespace qf

namespace api = QF_HOSTAPI_NS;
using api::QFGameAPI;
using api::QFGameEvent;

constexpr bool V2 = QF_HOSTAPI_V2;

// The host object games call by name: it has the members of `answers`
// (answering their values) and of `failures` (which throw when called).
class FakeHost : public qf::Reflective {
public:
  struct Call {
    std::string name;
    qf::List args;
  };
  std::vector<Call> calls;
  std::map<std::string, qf::Value, std::less<>> answers;
  std::map<std::string, std::function<void()>, std::less<>> failures;

  bool has(std::string_view member) const override { return answers.count(member) || failures.count(member); }
  qf::Value call(std::string_view method, const qf::List& args) override {
    calls.push_back({std::string(method), args});
    if (auto f = failures.find(method); f != failures.end()) f->second();
    auto it = answers.find(method);
    return it == answers.end() ? qf::Value() : it->second;
  }
};

struct Message {
  std::string type, gameId;
  qf::List args;
  bool operator==(const Message&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Message& m) {
  return out << m.type << " " << m.gameId << " " << qf::Value(m.args).debugString();
}

// Suite names carry the edition, so the three copies of a test stay apart in ctest.
#if defined(QF_HOSTAPI_EDITION_FULL)
#define EDITION(suite) Full##suite
#elif defined(QF_HOSTAPI_EDITION_TRIMMED)
#define EDITION(suite) Trimmed##suite
#else
#define EDITION(suite) Early##suite
#endif

class EDITION(ApiTest) : public ::testing::Test {
protected:
  static constexpr const char* GAME_ID = "com.example.game";

  void SetUp() override {
    api::detail::classState = {};
    qf::ClassRegistry registry;
    api::registerApiClass(registry);
    cls = registry.find("com.quillfern.qfgameapi.QFGameAPI");
    ASSERT_NE(cls, nullptr);
    hostCallback = qf::Function([this](const qf::List& a) {
      messages.push_back({a.at(0).text(), a.at(1).text(), a.at(2).list()});
      journal.push_back("message " + a.at(0).text());
      if (onMessage) onMessage(messages.back());
      return qf::Value();
    });
  }
  void TearDown() override { api::detail::classState = {}; }

  // The host's load handler up to the handshake: statics, then the flags.
  void hostWritesStatics(bool quit = true, bool moreGames = true, bool leaderboard = false) {
    EXPECT_TRUE(cls->set("platform", "desktop"));
    EXPECT_TRUE(cls->set("playerName", "Guest"));
    EXPECT_TRUE(cls->set("wrapperAPI", qf::Opaque::of<qf::Reflective>(host)));
    if (auto flags = config()) {
      EXPECT_TRUE(flags->set("showQuitButtons", quit));
      EXPECT_TRUE(flags->set("showMoreGamesButtons", moreGames));
      EXPECT_TRUE(flags->set("showLeaderboardButtons", leaderboard));
    }
  }
  // The config object as the host finds it, or null.
  std::shared_ptr<qf::Reflective> config() const {
    qf::Value c = cls->get("config");
    return c.isOpaque() ? c.opaque().as<qf::Reflective>() : nullptr;
  }
  void hostReady() { cls->call("__containerReady", {hostCallback}); }
  void notify(const std::string& type) { cls->call("__onContainerMessage", {type, qf::List{0}}); }
  void dispose() { cls->call("__dispose", {}); }

  // create, then both halves of the handshake (game first, as every module does).
  std::shared_ptr<QFGameAPI> readyGame() {
    auto game = QFGameAPI::create(nullptr, GAME_ID);
    QFGameAPI::gameReady();
    hostWritesStatics();
    hostReady();
    messages.clear();
    journal.clear();
    trace.clear();
    return game;
  }
  // A listener that writes "event <type>" into the journal.
  qf::EventListener journalListener() {
    return qf::EventListener([this](qf::Event& e) { journal.push_back("event " + e.type()); });
  }

  std::vector<std::string> debugLines() const { return trace.texts("debug"); }

  std::shared_ptr<qf::Reflective> cls;
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  qf::Function hostCallback;
  std::function<void(const Message&)> onMessage;
  std::vector<Message> messages;
  std::vector<std::string> journal;
  qf::trace::Capture trace;
};

// Runs `fn` and gives the text of the QFGameAPIError it raised ("" if none).
template <class F> std::string errorOf(F&& fn) {
  try {
    fn();
  } catch (const api::QFGameAPIError& e) {
    return e.what();
  }
  return "";
}
