/*
 * Serves one fixed catalogue page at a path built from platform and game id. Those two choose only
 * the address; the page is the same for every game.
 */
#include "more_games_answers.hpp"

namespace qf::fake {

std::string moreGamesPath(const std::string& platform, const std::string& gameId) {
  return "/v/2/" + platform + "/" + gameId + "/";
}

void installMoreGamesAnswers(FakeMakerServer& server, const std::string& platform, const std::string& gameId) {
  server.answer(moreGamesPath(platform, gameId), [](const ReceivedRequest&) {
    return Reply{200,
                 std::string("<!doctype html><html><head><title>") + MORE_GAMES_TITLE +
                     "</title></head><body>"
                     "<a href=\"https://www.amazon.com/gp/mas/dl/android?p=com.quillfern.bubble\">Zibbet</a>"
                     "<a href=\"wrapper://close/\">Back</a></body></html>",
                 "text/html"};
  });
}

} // namespace qf::fake
