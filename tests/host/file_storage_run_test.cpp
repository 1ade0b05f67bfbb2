// qfhost answering a game's getFilePath from application storage: a
// verified downloaded data file wins, the packaged code module never yields.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void write(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

TEST(FileStorageRunTest, AGameGetsTheStoredDataCopyButNeverAStoredCopyOfItsCodeModule) {
  // Apart from the scratch folder, which the run starts afresh.
  fs::path dir = fs::path(::testing::TempDir()) / ("file-storage-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::path storage = dir / "storage", files = storage / "files";
  write(files / "levels.xml", "<levels/>");
  write(files / "levels.xml.md5", "1870f265d8e1bb5e78272fc8b10f2a10");
  // A data module that matches its tag, under the name of the packaged code module.
  const std::string layout = std::string("PK\x03\x04", 4) + "fake";
  write(files / "game_full.qfm", layout);
  write(files / "game_full.qfm.md5", "1b2cc2adf62d2f3726e3bded9048d2aa");

  fs::path descriptor = dir / "game_full.xml";
  std::ofstream(descriptor) << "<application><id>com.quillfern.fixture</id><description>"
                               "<text lang=\"ctx\">desktop</text><text lang=\"spl\">false</text>"
                               "</description></application>";
  HostRun run = runHost("advance 1000\nadvance 10\nclick **/btn_filepath\nquit\n", descriptor,
                        fs::path(QF_GAMES_APP_DIR), {"--storage", storage.string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string game = "com.quillfern.game_full";
  EXPECT_TRUE(run.find("game>host", "qfLog " + game + " [\"filePath levels.xml " + (files / "levels.xml").string() + "\"]"))
      << "the verified copy";
  EXPECT_TRUE(run.find("game>host", "qfLog " + game + " [\"filePath game_full.qfm game_full.qfm\"]"))
      << "the packaged module";
  EXPECT_TRUE(run.find("files", "stored copy of levels.xml used"));
  EXPECT_TRUE(run.find("files", "packaged code module game_full.qfm is never replaced"));
}

} // namespace
