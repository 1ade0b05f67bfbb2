#pragma once
// The more-games server's catalogue page: "/v/2/<platform>/<game id>/".
#include "fake_maker_server.hpp"

#include <string>

namespace qf::fake {

// The page of the games a store offers beside `gameId`, titled
// MORE_GAMES_TITLE, with a store link per game and a close link.
inline constexpr const char* MORE_GAMES_TITLE = "More Quillfern games";
std::string moreGamesPath(const std::string& platform, const std::string& gameId);
void installMoreGamesAnswers(FakeMakerServer& server, const std::string& platform, const std::string& gameId);

} // namespace qf::fake
