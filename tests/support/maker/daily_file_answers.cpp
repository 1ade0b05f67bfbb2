/*
 * Builds the XML list and one answer per file from the entries given. List and contents are copied
 * into the handlers, so changing `files` afterwards has no effect.
 */
#include "daily_file_answers.hpp"

namespace qf::fake {
namespace {

// Escapes what would break a double-quoted attribute. Working character by character keeps an
// added "&" from being escaped again: `a&"b` becomes `a&amp;&quot;b`.
std::string attribute(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '"': out += "&quot;"; break;
    default: out += c;
    }
  }
  return out;
}

} // namespace

std::string dailyListPath(const std::string& game) { return "/daily_level/" + game + "/"; }
std::string dailyFilePath(const std::string& game, const std::string& name) { return dailyListPath(game) + name; }

void installDailyFileAnswers(FakeMakerServer& server, const std::string& game, const std::vector<DailyFile>& files) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<files game=\"" + attribute(game) + "\">\n";
  for (const DailyFile& f : files) {
    // A given size is listed unchecked, so a test can announce one that differs from the content.
    std::string size = f.size.empty() ? std::to_string(f.content.size()) : f.size;
    xml += "  <file name=\"" + attribute(f.name) + "\" md5=\"" + attribute(f.md5) + "\" size=\"" + attribute(size) +
           "\"/>\n";
    server.answer(dailyFilePath(game, f.name), [content = f.content](const ReceivedRequest&) {
      return Reply{200, content, "application/octet-stream"};
    });
  }
  xml += "</files>\n";
  server.answer(dailyListPath(game), [xml](const ReceivedRequest&) { return Reply{200, xml, "text/xml"}; });
}

} // namespace qf::fake
