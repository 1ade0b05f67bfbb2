#pragma once
// The game's messages: the host's own handling of each, by message name,
// then the hand-over of every message to the controller.
#include "qf/value.hpp"

#include <string>

namespace host {

class GameWrapper;

class MessageRouter {
public:
  explicit MessageRouter(GameWrapper& wrapper) : wrapper_(wrapper) {}
  // Every message of the game arrives here, synchronously; a type without a
  // handler is only handed over.
  void onGameApiEvent(const std::string& type, const std::string& gameId, const qf::List& args);

private:
  GameWrapper& wrapper_;
};

} // namespace host
