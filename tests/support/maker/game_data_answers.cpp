/*
 * Checks the query fields of the two calls and answers with a fixed result or the first error
 * found. Nothing is stored, so a reply depends on its request alone, and errors too have status
 * 200.
 */
#include "game_data_answers.hpp"

#include <algorithm>
#include <cctype>

namespace qf::fake {
namespace {

Reply errorReply(const std::string& what) { return Reply::json(R"({"error":")" + what + R"("})"); }

// Takes one leading "-" and then digits only: "-12" passes, while "-", "1.5" and an empty text
// fail.
bool isDecimal(const std::string& text) {
  std::string_view digits = text;
  if (digits.starts_with('-')) digits.remove_prefix(1);
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The fields every call carries; the first missing one, if any.
const char* missingCommonField(const std::map<std::string, std::string>& fields) {
  // The order decides which name is reported: a request lacking both `game_id` and `context` is
  // told of `game_id`.
  for (const char* name : {"game_id", "device", "context"})
    if (!fields.contains(name)) return name;
  return nullptr;
}

} // namespace

void installGameDataAnswers(FakeMakerServer& server) {
  server.answer("/api/logStat", [](const ReceivedRequest& request) {
    auto fields = queryFields(request);
    if (const char* missing = missingCommonField(fields)) return errorReply(std::string("missing ") + missing);
    if (!fields.contains("stat") || !isDecimal(fields["stat"])) return errorReply("bad stat");
    return Reply::json(R"({"result":"ok"})");
  });
  server.answer("/api/subscribe", [](const ReceivedRequest& request) {
    auto fields = queryFields(request);
    if (const char* missing = missingCommonField(fields)) return errorReply(std::string("missing ") + missing);
    // A missing `email` reads as an empty string here, so it gets the same error as one without
    // "@".
    if (fields["email"].find('@') == std::string::npos) return errorReply("bad email");
    return Reply::json(R"({"result":"ok"})");
  });
}

} // namespace qf::fake
