#pragma once
// The game's messages: the host's own handling of each, by message name,
// then the hand-over of every message to the controller.
#include "host/controllers/host_log.hpp"
#include "host/core/debug_sink.hpp"

#include "qf/value.hpp"

#include <string>

namespace host {

class GameSession;
class HostFacade;
class Signaller;
struct HostServices;

class MessageRouter {
public:
  // What the handling of the messages works with.
  struct Collaborators {
    HostServices& services;
    HostFacade& facade;
    // Hears the game ready and passes the host's answers on to the game.
    GameSession& session;
    // Where every message is handed over to the controller.
    Signaller& signaller;
    const HostLog& log;
    DebugSink debug;
  };
  explicit MessageRouter(Collaborators collaborators) : parts_(std::move(collaborators)) {}
  // Every message of the game arrives here, synchronously; a type without a
  // handler is only handed over.
  void onGameApiEvent(const std::string& type, const std::string& gameId, const qf::List& args);

private:
  Collaborators parts_;
};

} // namespace host
