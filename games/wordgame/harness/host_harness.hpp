#pragma once
// The host's half of the protocol for running the word game without the
// host: loads the module into a qf::Loader on the stage, writes the API
// class's statics, completes the handshake, records every game message and
// every call by name, and answers the requests the host answers itself.
#include "qf/loader.hpp"
#include "qf/reflect.hpp"
#include "qf/value.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qf {
class Stage;
}

namespace wordgame_harness {

// What a game sends: a message through the callback, or a call by name.
struct Traffic {
  enum class Kind { Message, Call };
  Kind kind;
  std::string name;
  qf::List args;
  // "message qfShowAd 26,67" / "call reportGameState main_menu"
  std::string describe() const;
};

// The host object the game calls by name: it has the members that the
// host's game wrapper offers and records every call.
class FakeHost : public qf::Reflective {
public:
  explicit FakeHost(std::vector<Traffic>& journal) : journal_(journal) {}
  bool has(std::string_view member) const override;
  qf::Value call(std::string_view method, const qf::List& args) override;

private:
  std::vector<Traffic>& journal_;
};

struct DisplayFlags {
  bool showQuitButtons = true;
  bool showMoreGamesButtons = true;
  bool showLeaderboardButtons = false;
};

class HostHarness {
public:
  static constexpr const char* API_CLASS = "com.quillfern.qfgameapi.QFGameAPI";

  HostHarness(qf::Stage& stage, DisplayFlags flags, std::string moduleFile = "wordgame.qfm");
  ~HostHarness();

  // Starts loading the module from the application folder; the handshake
  // follows when it has loaded (on a later turn of the loop).
  void start();
  bool connected() const { return api_ != nullptr; }
  // A host message to the game ("qfwGamePausing", ...).
  void notify(const std::string& type);
  // Application deactivation and activation reach the game as the host
  // relays them: pausing at once, resumed 250 ms later.
  void relayLifecycle();
  // The host's quit: the quitting notice, the API's disposal, the unload.
  void quit();

  const std::vector<Traffic>& traffic() const { return journal_; }
  // The states the game reported, in order.
  std::vector<std::string> states() const;
  std::shared_ptr<qf::Loader> loader() const { return loader_; }
  // Run when the game asked to quit and was unloaded.
  std::function<void()> onQuit;
  // Run when the game asked for the more-games page (the notice is sent first).
  std::function<void()> onMoreGames;

private:
  void connect();
  void onGameMessage(const std::string& type);

  qf::Stage& stage_;
  DisplayFlags flags_;
  std::string moduleFile_;
  std::vector<Traffic> journal_;
  std::shared_ptr<qf::Loader> loader_;
  std::shared_ptr<qf::Reflective> api_;
  std::shared_ptr<FakeHost> host_;
  qf::Function callback_;
  qf::EventListener onDeactivate_, onActivate_;
};

} // namespace wordgame_harness
