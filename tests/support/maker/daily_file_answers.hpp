#pragma once
// The daily-file server: "/daily_level/<game>/" lists the game's files as
// XML, "/daily_level/<game>/<name>" answers each file's bytes.
#include "fake_maker_server.hpp"

#include <string>
#include <vector>

namespace qf::fake {

struct DailyFile {
  // Listed as given, and served at the list's address followed by the name.
  std::string name;
  // What the server sends for the file.
  std::string content;
  // What the list says of it; an empty size lists the content's length.
  std::string md5;
  std::string size = {};
};

// The list of `game` and each of its files, replacing what was installed
// for that game before. The list is a `files` root with one `file` element
// per entry, in the order given.
void installDailyFileAnswers(FakeMakerServer& server, const std::string& game, const std::vector<DailyFile>& files);
// The path of the list of `game`, and of one of its files.
std::string dailyListPath(const std::string& game);
std::string dailyFilePath(const std::string& game, const std::string& name);

} // namespace qf::fake
