// The daily update against a real server on 127.0.0.1: the requests it
// makes, what it stores, what it refuses, its screen and its one completion.
#include "daily_file_answers.hpp"
#include "fake_maker_server.hpp"
#include "storage_fixture.hpp"
#include "turn_loop.hpp"

#include "services/filestorage/daily_level_updater.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/bitmap.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <cstdlib>

using qf::fake::DailyFile;
using qf::fake::FakeMakerServer;
using qf::fake::Fault;
using qf::fake::Reply;
using services::DailyLevelUpdater;
using services::FileStorage;

namespace {

const std::string LIST = qf::fake::dailyListPath("vrn");
std::string fileAt(const std::string& name) { return qf::fake::dailyFilePath("vrn", name); }

// Files listed with their own digest and length.
struct Listed {
  std::string name, content;
};

// Each test gets its own server, stage and trace. The updater's callback raises `completions`, and
// finish waits for that count, so a test that runs more than one update must set it back to zero
// before each further run.
class DailyUpdateTest : public StorageTest {
protected:
  void SetUp() override {
    StorageTest::SetUp();
    qf::Loop::instance().useManualClock();
    servers.setBase(services::MakerServer::DailyFiles, server.base());
  }
  void TearDown() override {
    // An update left running would complete into the next test.
    EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u);
    StorageTest::TearDown();
  }

  // The list, and each file's answer at its own address.
  void serve(const std::vector<Listed>& files) {
    std::vector<DailyFile> listed;
    for (const Listed& f : files) listed.push_back({f.name, f.content, digestOf(f.content)});
    qf::fake::installDailyFileAnswers(server, "vrn", listed);
  }
  void answerList(Reply reply) {
    // The reply is captured by value, since the handler answers requests long after this call has
    // returned.
    server.answer(LIST, [reply](const qf::fake::ReceivedRequest&) { return reply; });
  }

  std::shared_ptr<DailyLevelUpdater> start() {
    return DailyLevelUpdater::create(stage, servers, "vrn", [this] { ++completions; });
  }
  // Frames and network turns until the update completed, then a few more in
  // which nothing else may happen.
  void finish() {
    // The frame is run inside the condition, so frames and network turns alternate; the updater
    // needs both to get on.
    ASSERT_TRUE(qf::fake::turnLoopUntil([&] {
      stage.runFrame();
      return completions > 0;
    }));
    // Three rounds of two turns and a frame give a second completion or a late request the chance
    // to show itself.
    for (int i = 0; i < 3; ++i) {
      qf::fake::turnLoop(2);
      stage.runFrame();
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(stage.numChildren(), 0u) << "the screen is gone";
    EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u);
  }
  void run() {
    // The local pointer keeps the updater alive until finish has made its checks.
    auto updater = start();
    finish();
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (auto& r : server.requests()) out.push_back(r.method + " " + r.target);
    return out;
  }
  // Keeps the lines with the updater's own prefix, in order. The trace adds up over several runs
  // in one test unless it is cleared, which is why some tests look at the last line only.
  std::vector<std::string> updaterLog() const {
    std::vector<std::string> out;
    for (auto& text : trace.texts("log"))
      if (text.starts_with("[DailyUpdater]")) out.push_back(text);
    return out;
  }
  void tapSkip() {
    // A point 40 by 20 pixels inside the button. The stage has the design's size, so left and lift
    // are zero and the constants are stage coordinates: 415 + 40 and 748 + 20.
    qf::Point p{services::DailyLevelUpdaterUI::BUTTON_X + 40, services::DailyLevelUpdaterUI::BUTTON_Y + 20};
    stage.pointerPress(p);
    stage.pointerRelease(p);
  }

  qf::trace::Capture trace;
  FakeMakerServer server;
  services::ServerAddresses servers;
  qf::Stage stage{600, 1024};
  int completions = 0;
};

// Three files are listed and one is already stored with the listed tag, so three requests are
// expected: the list and two downloads.
TEST_F(DailyUpdateTest, FetchesTheListThenEveryChangedFileAndStoresEachWithItsTag) {
  store("current.png", pictureBytes("same"));
  const std::vector<Listed> files = {{"current.png", pictureBytes("same")},
                                     {"levels.xml", "<levels count=\"3\"/>"},
                                     {"combopicker.qfm", layoutBytes("today's picker")}};
  serve(files);
  package("combopicker.qfm", layoutBytes("packaged picker"));
  FileStorage storage;
  // Before the update there is no stored copy, so the packaged name comes back; the same call
  // after the update gives the path in the storage folder.
  EXPECT_EQ(storage.getFilePath("combopicker.qfm"), "combopicker.qfm");

  auto updater = start();
  EXPECT_EQ(updater->listAddress(), server.base() + "daily_level/vrn/");
  ASSERT_TRUE(updater->screen());
  EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), updater->screen()) << "on top of the stage";
  finish();

  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].method + " " + requests[0].target, "GET /daily_level/vrn/");
  std::vector<std::string> downloads = {paths()[1], paths()[2]};
  // The two downloads may reach the server in either order, so they are sorted before the
  // comparison.
  std::sort(downloads.begin(), downloads.end());
  EXPECT_EQ(downloads, (std::vector<std::string>{"GET /daily_level/vrn/combopicker.qfm", "GET /daily_level/vrn/levels.xml"}));
  for (auto& r : requests) EXPECT_EQ(r.body, "");

  // The whole folder is compared, so a part file left behind would fail the test as surely as a
  // missing tag.
  EXPECT_EQ(storedFiles(), (std::map<std::string, std::string>{
                               {"files/current.png", files[0].content},
                               {"files/current.png.md5", digestOf(files[0].content)},
                               {"files/levels.xml", files[1].content},
                               {"files/levels.xml.md5", digestOf(files[1].content)},
                               {"files/combopicker.qfm", files[2].content},
                               {"files/combopicker.qfm.md5", digestOf(files[2].content)}}));
  EXPECT_EQ(storage.getFilePath("combopicker.qfm"), (folder() / "combopicker.qfm").string());
  EXPECT_EQ(updaterLog(), (std::vector<std::string>{"[DailyUpdater] Need to update 2", "[DailyUpdater] Load complete"}));
  EXPECT_TRUE(trace.contains("files", "current current.png"));
  EXPECT_TRUE(trace.contains("files", "replaced levels.xml (" + std::to_string(files[1].content.size()) + " bytes, tag " +
                                          digestOf(files[1].content) + ")"));
  EXPECT_FALSE(updater->screen());
}

TEST_F(DailyUpdateTest, NothingChangedOrNothingListedCompletesWithoutProgress) {
  store("a.png", pictureBytes("a"));
  serve({{"a.png", pictureBytes("a")}});
  auto updater = start();
  // Taken before the update ends, because the updater lets go of its screen on completion and the
  // bar is still to be read.
  auto screen = updater->screen();
  finish();
  EXPECT_EQ(paths(), (std::vector<std::string>{"GET /daily_level/vrn/"}));
  EXPECT_EQ(updaterLog(), (std::vector<std::string>{"[DailyUpdater] No updates"}));
  EXPECT_EQ(screen->barFraction(), 0);

  answerList(Reply::text("<files/>"));
  // Without this, finish would see the earlier completion and return before the new run had done
  // anything.
  completions = 0;
  run();
  EXPECT_EQ(updaterLog().back(), "[DailyUpdater] No updates");
  // A page of another kind is XML without entries too.
  server.fault(LIST, Fault::NotJson);
  completions = 0;
  run();
  EXPECT_EQ(updaterLog().back(), "[DailyUpdater] No updates");
}

TEST_F(DailyUpdateTest, AMissingCompanionNeverMatchesSoAnEqualPackagedCopyIsFetchedAnyway) {
  package("bonus.png", pictureBytes("b"));
  // Written without a companion, unlike what store does. The bytes equal the listed ones, yet the
  // file is fetched, because the updater compares tags and not contents: one request for the list
  // and one for the file.
  write(folder() / "bonus.png", pictureBytes("b"));
  serve({{"bonus.png", pictureBytes("b")}});
  run();
  EXPECT_EQ(paths().size(), 2u);
  EXPECT_EQ(FileStorage::storedTag("bonus.png"), digestOf(pictureBytes("b")));
}

TEST_F(DailyUpdateTest, AFailedListCompletesAndChangesNothing) {
  store("a.png", pictureBytes("old"));
  // Taken once, as none of the failing lists below may change the folder.
  auto before = storedFiles();
  auto expectLoadError = [&] {
    // Cleared for each case, so the log must hold the one error line and nothing from the case
    // before.
    trace.clear();
    completions = 0;
    run();
    EXPECT_EQ(updaterLog(), (std::vector<std::string>{"[DailyUpdater] XML Load error"}));
    EXPECT_EQ(storedFiles(), before);
  };
  // The list offers a real change to a.png, so an updater that used it in spite of the fault would
  // alter the folder.
  serve({{"a.png", pictureBytes("new")}});
  for (Fault fault : {Fault::ServerError, Fault::Drop, Fault::Empty}) {
    SCOPED_TRACE(int(fault));
    server.fault(LIST, fault);
    expectLoadError();
    // Lifted again, so the next case meets its own fault alone.
    server.fault(LIST, Fault::None);
  }
  // Answers that arrive intact but must count as a failed list. The last is well-formed XML padded
  // with 400 * 1024 = 409600 spaces, so it is the length alone that makes it unacceptable.
  const std::pair<const char*, Reply> replies[] = {
      {"not found", Reply::text("", 404)},
      {"a document type", Reply::text("<!DOCTYPE files SYSTEM \"http://127.0.0.1:1/x.dtd\"><files/>")},
      {"too long", Reply::text("<files>" + std::string(400 * 1024, ' ') + "</files>")},
  };
  for (const auto& [what, reply] : replies) {
    SCOPED_TRACE(what);
    answerList(reply);
    expectLoadError();
  }
  // Moves the base address to a port that refuses connections, so here the failure comes from
  // connecting and not from an answer.
  servers.setBase(services::MakerServer::DailyFiles,
                  "http://127.0.0.1:" + std::to_string(qf::fake::refusingPort()) + "/");
  SCOPED_TRACE("no server");
  expectLoadError();
}

TEST_F(DailyUpdateTest, APlaceholderServerIsNeverAskedAndTheUpdateEndsAsWhenNoServerAnswers) {
  // Drops the address set in SetUp. The answers installed next stay on the test server, where a
  // request sent in spite of this would be recorded.
  servers = {};
  serve({{"a.png", pictureBytes("new")}});
  auto updater = start();
  EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u);
  // create must return before the callback runs, so that the caller holds the updater by the time
  // it completes.
  EXPECT_EQ(completions, 0) << "on a later turn, as any failed list";
  finish();
  EXPECT_EQ(updaterLog(), (std::vector<std::string>{"[DailyUpdater] XML Load error"}));
  EXPECT_TRUE(trace.contains("files", "daily list failed: no server configured"));

  const std::string picture = pictureBytes("new");
  // The same rule for a single file's loader, used directly: with no server configured it neither
  // stays in the downloading state nor counts as complete.
  services::DailyLevelFileLoader loader("a.png", digestOf(picture), std::int64_t(picture.size()));
  loader.startDownload(servers.base(services::MakerServer::DailyFiles) + "daily_level/vrn/a.png", folder() / "a.png");
  EXPECT_FALSE(loader.downloading());
  EXPECT_FALSE(loader.complete());
  EXPECT_TRUE(trace.contains("files", "download a.png failed: no server configured"));

  EXPECT_TRUE(server.requests().empty());
  // No entry from the HTTP layer either, so the refusal came before a request was begun.
  EXPECT_EQ(trace.texts("http"), std::vector<std::string>{});
  EXPECT_TRUE(storedFiles().empty());
}

TEST_F(DailyUpdateTest, AListOrFileSentWithoutLengthOrInSlowChunksArrivesWhole) {
  const std::string content = pictureBytes(std::string(200, 'c'));
  for (Fault fault : {Fault::NoContentLength, Fault::SlowChunks}) {
    SCOPED_TRACE(int(fault));
    // The second pass needs an empty folder; with the tag of the first still there the file would
    // count as current and not be fetched.
    fs::remove_all(folder());
    serve({{"c.png", content}});
    server.fault(LIST, fault, 1);
    server.fault(fileAt("c.png"), fault, 1);
    completions = 0;
    run();
    EXPECT_EQ(read(folder() / "c.png"), content);
    EXPECT_EQ(FileStorage::storedTag("c.png"), digestOf(content));
  }
}

// Each case makes two runs, one that fails and one that succeeds. Each run costs two requests, the
// list and the file, hence asked + 2 and then asked + 4.
TEST_F(DailyUpdateTest, AFileThatFailsKeepsTheOldCopyAndIsFetchedAgainNextRun) {
  const std::string old = pictureBytes("yesterday"), fresh = pictureBytes("today, a little longer");
  const std::string digest = digestOf(fresh), size = std::to_string(fresh.size());
  struct Case {
    const char* what;
    Fault fault;
    // What is sent in place of the listed file, when not a fault.
    std::string sent;
  };
  // The first three are failures of the transfer, the next two break the listed length. The last
  // has the right length and differs only in the case of one word, so only the digest can tell it
  // apart.
  const Case cases[] = {
      {"server error", Fault::ServerError, fresh},
      {"dropped", Fault::Drop, fresh},
      {"empty", Fault::Empty, fresh},
      {"shorter than listed", Fault::None, fresh.substr(0, fresh.size() - 1)},
      {"longer than listed", Fault::None, fresh + "and more"},
      {"other content of that length", Fault::None, pictureBytes("today, a little LONGER")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts yesterday's copy back, because the case before ended with the fresh one in place. Its
    // tag is not the digest of its bytes, so getFilePath does not take it and answers with the
    // packaged name below.
    store("daily.png", old, "tag-of-yesterday");
    auto before = storedFiles();
    // The list names the digest and size of the fresh content whatever is really sent, so the
    // mismatch lies in the download and not in the list.
    qf::fake::installDailyFileAnswers(server, "vrn", {{"daily.png", c.sent, digest, size}});
    if (c.fault != Fault::None) server.fault(fileAt("daily.png"), c.fault, 1);
    completions = 0;
    std::size_t asked = server.requests().size();
    run();
    EXPECT_EQ(server.requests().size(), asked + 2);
    EXPECT_EQ(storedFiles(), before);
    FileStorage storage;
    EXPECT_EQ(storage.getFilePath("daily.png"), "daily.png");

    // The next run asks again, and this time it is answered.
    serve({{"daily.png", fresh}});
    completions = 0;
    run();
    EXPECT_EQ(server.requests().size(), asked + 4);
    EXPECT_EQ(read(folder() / "daily.png"), fresh);
    EXPECT_EQ(FileStorage::storedTag("daily.png"), digest);
    EXPECT_EQ(storage.getFilePath("daily.png"), (folder() / "daily.png").string());
    EXPECT_EQ(storedFiles().count("files/daily.png.part"), 0u);
  }
}

// Twelve entries are listed. Ten are turned down from the list alone, without a request; two,
// a.png and evil.qfm, look proper in the list and can be refused only after their bytes have come.
TEST_F(DailyUpdateTest, AHostileListChangesNothingAndEachRefusalIsLogged) {
  store("a.png", pictureBytes("mine"));
  write(storage / "outside.png", "untouched");
  package("wordgame.qfm", codeBytes());
  auto before = storedFiles();
  const std::string picture = pictureBytes("theirs");
  const std::string digest = digestOf(picture);
  std::string xml = "<files>";
  auto entry = [&](const std::string& name, const std::string& md5, const std::string& size) {
    xml += "<file name=\"" + name + "\" md5=\"" + md5 + "\" size=\"" + size + "\"/>";
  };
  // Joined to the storage folder this would lead to the file written above, one level up.
  entry("../outside.png", digest, std::to_string(picture.size()));
  entry("sub/a.png", digest, std::to_string(picture.size()));
  entry("..\\a.png", digest, std::to_string(picture.size()));
  // No slash here, but the leading dots are refused all the same.
  entry("..a.png", digest, std::to_string(picture.size()));
  // An encoded slash: the percent sign is not among the allowed characters, so the name is refused
  // without being decoded.
  entry("a%2Fb.png", digest, std::to_string(picture.size()));
  entry("libevil.so", digestOf(codeBytes()), std::to_string(codeBytes().size()));
  // A companion's name: accepted, it would let the list overwrite the tag that a.png is checked
  // against.
  entry("a.png.md5", digestOf("x"), "1");
  // Over the limit of 33554432 bytes and also too large for 32 bits, so the size has to be read
  // into something wider.
  entry("huge.png", digest, "99999999999");
  entry("untagged.png", "v7", std::to_string(picture.size()));
  // The size fits the picture that will be sent, which leaves the digest as the one thing that is
  // wrong.
  entry("a.png", digestOf(pictureBytes("not what is sent")), std::to_string(picture.size()));
  // Digest and size both match what is sent, so only the check of the content against the name's
  // kind can stop it.
  entry("evil.qfm", digestOf(codeBytes()), std::to_string(codeBytes().size()));
  // A layout, rightly listed, under the name of a packaged code module.
  entry("wordgame.qfm", digestOf(layoutBytes("mine now")), std::to_string(layoutBytes("mine now").size()));
  xml += "</files>";
  answerList(Reply{200, xml, "text/xml"});
  // Whatever is asked for gets an answer that would pass if it were not refused.
  server.answer(fileAt("a.png"), [&](const qf::fake::ReceivedRequest&) {
    return Reply{200, picture, "application/octet-stream"};
  });
  server.answer(fileAt("evil.qfm"), [&](const qf::fake::ReceivedRequest&) {
    return Reply{200, codeBytes(), "application/octet-stream"};
  });
  server.answer(fileAt("wordgame.qfm"), [&](const qf::fake::ReceivedRequest&) {
    return Reply{200, layoutBytes("mine now"), "application/octet-stream"};
  });
  run();

  EXPECT_EQ(storedFiles(), before);
  FileStorage storage;
  EXPECT_EQ(storage.getFilePath("a.png"), (folder() / "a.png").string()) << "the old copy still serves";
  EXPECT_EQ(storage.getFilePath("wordgame.qfm"), "wordgame.qfm");
  const std::vector<std::string> expected = {
      "[DailyUpdater] Skipped \"../outside.png\": not a flat name of letters, digits, '.', '_' and '-'",
      "[DailyUpdater] Skipped \"sub/a.png\": not a flat name of letters, digits, '.', '_' and '-'",
      "[DailyUpdater] Skipped \"..\\a.png\": not a flat name of letters, digits, '.', '_' and '-'",
      "[DailyUpdater] Skipped \"..a.png\": not a flat name of letters, digits, '.', '_' and '-'",
      "[DailyUpdater] Skipped \"a%2Fb.png\": not a flat name of letters, digits, '.', '_' and '-'",
      "[DailyUpdater] Skipped \"libevil.so\": not a data file (layout, picture, XML or sound)",
      "[DailyUpdater] Skipped \"a.png.md5\": not a data file (layout, picture, XML or sound)",
      "[DailyUpdater] Skipped \"huge.png\": size over 33554432 bytes",
      "[DailyUpdater] Skipped \"untagged.png\": no digest",
      "[DailyUpdater] Skipped \"wordgame.qfm\": the name of a packaged code module",
      "[DailyUpdater] Need to update 2",
  };
  auto log = updaterLog();
  ASSERT_GE(log.size(), expected.size() + 2);
  // Skipped entries are logged in list order before any download starts, so this part can be
  // compared line by line.
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + std::ptrdiff_t(expected.size())), expected);
  // What lies between the count and the closing line are the refusals. They come as the downloads
  // end, in no fixed order, and are therefore sorted.
  std::vector<std::string> refusals(log.begin() + std::ptrdiff_t(expected.size()), log.end() - 1);
  std::sort(refusals.begin(), refusals.end());
  EXPECT_EQ(refusals, (std::vector<std::string>{"[DailyUpdater] Refused a.png: its digest is not the listed one",
                                                "[DailyUpdater] Refused evil.qfm: its content is not of the kind "
                                                "its name says"}));
  EXPECT_EQ(log.back(), "[DailyUpdater] Load complete");
  // Only the two flat data names that no packaged code module bears were ever asked for.
  auto asked = paths();
  // The list request stays in front, as it must come first; only the downloads after it are
  // sorted.
  std::sort(asked.begin() + 1, asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"GET /daily_level/vrn/", "GET /daily_level/vrn/a.png",
                                             "GET /daily_level/vrn/evil.qfm"}));
}

TEST_F(DailyUpdateTest, OneFileCountsItsBytesOverTheListedSizeWhenNoTotalIsAnnounced) {
  const std::string content = pictureBytes(std::string(120, 'p'));
  serve({{"p.png", content}});
  // Chunked, so no total is announced; the list claims twice the length.
  server.fault(fileAt("p.png"), Fault::SlowChunks);
  // With twice the real length as the listed size, the whole body counts as one half, which is
  // where the upper bound of 0.5 below comes from.
  services::DailyLevelFileLoader loader("p.png", digestOf(content), 2 * std::int64_t(content.size()));
  EXPECT_EQ(loader.progress(), 0);
  loader.startDownload(server.base() + "daily_level/vrn/p.png", folder() / "p.png");
  loader.startDownload(server.base() + "daily_level/vrn/p.png", folder() / "p.png");  // ignored while running
  std::vector<double> seen;
  // Notes each new value while the download runs. Values after the end are left out, since the
  // loader then jumps to 1.
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] {
    if (!loader.downloading()) return true;
    if (seen.empty() || seen.back() != loader.progress()) seen.push_back(loader.progress());
    return false;
  }));
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.back(), 0);
  EXPECT_LE(seen.back(), 0.5);
  // Half of what was listed is not the listed file.
  EXPECT_FALSE(loader.complete());
  // A file that has ended counts as 1 even when it was refused, so a failed download can't hold
  // the bar back.
  EXPECT_EQ(loader.progress(), 1);
  EXPECT_TRUE(storedFiles().empty());
  // One request in all, which shows that the second startDownload was ignored.
  EXPECT_EQ(server.requests(fileAt("p.png")).size(), 1u);

  // Cancelled: nothing more is reported, nothing written.
  server.fault(fileAt("p.png"), Fault::Silent);
  services::DailyLevelFileLoader cancelled("p.png", digestOf(content), std::int64_t(content.size()));
  cancelled.startDownload(server.base() + "daily_level/vrn/p.png", folder() / "p.png");
  // The first loader made one request for this path, so the second one marks the cancelled
  // loader's as having arrived.
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return server.requests(fileAt("p.png")).size() == 2; }));
  cancelled.cancel();
  // The answer is let go only after the cancel, and the ten turns that follow give a late one time
  // to do harm.
  server.releaseSilent(fileAt("p.png"));
  qf::fake::turnLoop(10);
  EXPECT_FALSE(cancelled.downloading());
  EXPECT_FALSE(cancelled.complete());
  // Unlike a failed download, a cancelled one goes back to 0.
  EXPECT_EQ(cancelled.progress(), 0);
  EXPECT_TRUE(storedFiles().empty());
}

TEST_F(DailyUpdateTest, ABarShowsTheMeanProgressUntilNoFileIsDownloading) {
  serve({{"one.png", pictureBytes("1")}, {"two.png", pictureBytes("2")}});
  // The second file is held back by the server, which freezes the update with one file done and
  // one at nothing.
  server.fault(fileAt("two.png"), Fault::Silent);
  auto updater = start();
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] {
    stage.runFrame();
    return updater->loaders().size() == 2 && updater->loaders()[0]->complete();
  }));
  // One more frame lets the bar take in the finished file: (1 + 0) / 2 = 0.5.
  stage.runFrame();
  EXPECT_EQ(updater->screen()->barFraction(), 0.5);
  EXPECT_EQ(completions, 0);
  server.releaseSilent(fileAt("two.png"));
  finish();
  EXPECT_EQ(FileStorage::storedTag("two.png"), digestOf(pictureBytes("2")));
}

TEST_F(DailyUpdateTest, SkipCompletesOnceAndCancelsWhatIsStillComing) {
  serve({{"slow.png", pictureBytes("slow")}});
  server.fault(fileAt("slow.png"), Fault::Silent);
  auto updater = start();
  // Waits until both the list and the file have been asked for, so the skip falls in the middle of
  // a download.
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return server.requests().size() == 2; }));
  tapSkip();
  EXPECT_EQ(completions, 1);
  // A second tap on the same spot must not complete the update again; the count is checked once
  // more in finish.
  tapSkip();
  server.releaseSilent(fileAt("slow.png"));
  // The completion has already happened, so this goes almost straight to its last checks: one
  // completion, no screen and no pending request.
  finish();
  EXPECT_TRUE(storedFiles().empty());
  EXPECT_TRUE(trace.contains("files", "daily update skipped"));
}

TEST_F(DailyUpdateTest, WhatTheCompletionThrowsIsIgnored) {
  serve({});
  auto updater = DailyLevelUpdater::create(stage, servers, "vrn", [this] {
    // Counted before the throw, so finish can see that the callback ran.
    ++completions;
    throw std::runtime_error("the picker failed to start");
  });
  finish();
  EXPECT_TRUE(updater->completed());
}

TEST_F(DailyUpdateTest, TheScreenPutsItsPartsWhereTheDesignSaysOnEitherStage) {
  serve({});
  auto updater = start();
  auto screen = updater->screen();
  ASSERT_EQ(screen->numChildren(), 3u);
  EXPECT_EQ(screen->getChildAt(0)->name, "background");
  auto button = screen->getChildAt(1), bar = screen->getChildAt(2);
  EXPECT_EQ(button->name, "btnSkip");
  EXPECT_EQ(bar->name, "progressBar");
  // On a stage of the design's size nothing is shifted, so these are the designed positions
  // themselves.
  EXPECT_EQ(std::pair(button->x, button->y), std::pair(415.0, 748.0));
  EXPECT_EQ(std::pair(bar->x, bar->y), std::pair(117.0, 753.0));
  screen->setProgress(0.25);
  // 288 is the width of the dark track. The fill at a quarter is 72 wide and lies inside it, so
  // progress does not change the bounds.
  EXPECT_EQ(bar->getBounds(screen.get()).width, 288);
  // Pictures are written only when the variable names a folder; the test's result does not depend
  // on them.
  if (const char* dir = std::getenv("QF_SHOT_DIR")) stage.snapshot()->writePng(std::string(dir) + "/daily-portrait.png");
  finish();

  // A landscape stage of 600 pixels still shows both, centred across.
  auto landscape = qf::make<services::DailyLevelUpdaterUI>(1024, 600);
  auto wideButton = landscape->getChildAt(1), wideBar = landscape->getChildAt(2);
  // The side margin is (1024 - 600) / 2 = 212.
  EXPECT_EQ(wideBar->x, 117 + 212);
  // The screen is lifted by 1024 - 600 = 424, so the button's top is at 748 - 424 = 324 and its
  // lower edge at 367. The bar goes from 329 to 362.
  EXPECT_LE(wideButton->y + 43, 600);
  EXPECT_LE(wideBar->y + 33, 600);
  EXPECT_LE(wideButton->x + 150, 1024);
  if (const char* dir = std::getenv("QF_SHOT_DIR")) {
    qf::Stage wide(1024, 600);
    landscape->setProgress(0.6);
    wide.addChild(landscape);
    wide.snapshot()->writePng(std::string(dir) + "/daily-landscape.png");
  }
}

} // namespace
