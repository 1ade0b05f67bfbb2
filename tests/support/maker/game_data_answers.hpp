#pragma once
// The game-data server's calls: "/api/logStat" and "/api/subscribe".
#include "fake_maker_server.hpp"

namespace qf::fake {

// Both calls need `game_id`, `device` and `context`; "logStat" a decimal
// `stat`, "subscribe" an `email` with an "@". A call that has them gets
// {"result":"ok"}, one that lacks any {"error":"<what is wrong>"}.
void installGameDataAnswers(FakeMakerServer& server);

} // namespace qf::fake
