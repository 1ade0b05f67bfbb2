#pragma once
// The pieces of one run that the start-up owns for the whole run and that
// many of the host's parts read: the host object, the descriptor's settings,
// the game-config variables, the services' slots and the debug output. Each
// part is handed them by reference when it is made.
#include "host/core/debug_sink.hpp"

namespace host {

class ALSettings;
class GameConfig;
class QFGameWrapper;
struct HostServices;

struct HostRun {
  QFGameWrapper& host;
  const ALSettings& settings;
  GameConfig& gameConfig;
  HostServices& services;
  DebugSink debug;
};

} // namespace host
