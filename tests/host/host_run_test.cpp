// qfhost runs headless on the manual clock; the trace tells what it did.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The first step stops at 999 ms and the second lands exactly on 1000 ms, so a start-up stage due
// at 1000 ms is seen with that time and not with a later one.
constexpr const char* TO_START = "advance 999\nadvance 1\nquit\n";

// The fixture games' folder holds a picker layout; the application folder has none yet.
fs::path gamesApp() { return fs::path(QF_GAMES_APP_DIR); }

// The two stages are told apart by the clock: lines of the immediate start carry 0 ms, those of
// the delayed start 1000 ms.
TEST(HostRunTest, PickerBuildStartsInTwoStages) {
  HostRun run = runHost(TO_START, appDir() / "descriptors" / "picker.xml", gamesApp());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Gives the time of the first matching line. A missing line fails the test and yields -1, which
  // equals none of the expected times. EXPECT is used because ASSERT cannot return from a lambda
  // that has a value to give.
  auto at = [&](const std::string& category, const std::string& text) {
    const TraceLine* line = run.find(category, text);
    EXPECT_TRUE(line) << text;
    return line ? line->ms : -1;
  };
  EXPECT_EQ(at("setting", "id=com.quillfern.combo"), 0);
  EXPECT_EQ(at("setting", "mod=multi"), 0);
  EXPECT_EQ(at("devlog", "QFGameWrapper: immediateStartup()"), 0);
  EXPECT_EQ(at("debug", "Desktop Context"), 0);
  EXPECT_EQ(at("devlog", "QFGameWrapper: delayedStartup"), 1000);
  EXPECT_EQ(at("debug", "Fully Initialized."), 1000);
  EXPECT_EQ(at("debug", "starting wait timer"), 1000) << "the picker's controller starts last";
  EXPECT_EQ(run.texts("debug").back(), "starting wait timer");
  // Both pointers lead into the same trace, so the smaller one is the earlier line.
  EXPECT_LT(run.find("debug", "Desktop Context"), run.find("devlog", "QFGameWrapper: delayedStartup"));
  EXPECT_TRUE(run.find("stat", "1"));
}

// A shipped descriptor whose game is not built yet says so instead of
// showing an empty stage.
TEST(HostRunTest, EveryShippedDescriptorStartsOrNamesItsMissingGame) {
  // Each name is tested on one of two paths, chosen by whether its module file exists, so the test
  // holds for an application folder with part of the games built. For "bubble" without bubble.qfm
  // the run must exit with 1 and write no trace; with it, the start must finish at 1000 ms.
  for (std::string name : {"wordgame", "bubble", "piecepuzzle", "mahjong", "tripeaks", "slidematch", "fallingblocks"}) {
    HostRun run = runHost(TO_START, appDir() / "descriptors" / (name + ".xml"));
    if (!fs::exists(appDir() / (name + ".qfm"))) {
      EXPECT_EQ(run.exitCode, 1) << name;
      EXPECT_NE(run.errors.find("its game module " + name + ".qfm is not in the application folder"), std::string::npos)
          << name << ": " << run.errors;
      EXPECT_FALSE(run.traceWritten) << name;
      continue;
    }
    ASSERT_EQ(run.exitCode, 0) << name << ": " << run.errors;
    const TraceLine* done = run.find("debug", "Fully Initialized.");
    ASSERT_TRUE(done) << name;
    EXPECT_EQ(done->ms, 1000) << name;
    EXPECT_TRUE(run.find("debug", "Single.")) << name;
    EXPECT_TRUE(run.find("setting", "ctx=desktop")) << name;
    EXPECT_TRUE(run.find("setting", "id=com.quillfern." + name)) << name;
    // The module's name comes from the descriptor's file name: wordgame.xml asks for wordgame.qfm.
    // Other tests here rely on this when they copy a descriptor under a new name.
    EXPECT_TRUE(run.find("debug", "Loading game:" + name + ".qfm")) << "hosts the module named after it";
  }
  // Without this check, a folder with no game modules at all would pass through the refusal path
  // alone.
  EXPECT_TRUE(fs::exists(appDir() / "wordgame.qfm")) << "the word game has its module";
}

// Covers both kinds of build, since the first module is the picker layout in one and the game
// itself in the other. The picker case points at a folder without combopicker.qfm, the single-game
// case at a descriptor for which no module exists. The expected fault holds the full descriptor
// and folder paths, so a message naming the wrong one fails.
TEST(HostRunTest, ARunWhoseFirstModuleIsMissingStopsBeforeAnythingIsWritten) {
  fs::path dir = fs::path(::testing::TempDir()) / "host-run-missing";
  fs::create_directories(dir);
  std::ofstream(dir / "nosuchgame.xml") << "<application><id>com.x</id></application>";
  struct Case {
    const char* name;
    std::optional<fs::path> descriptor, folder;
    std::string fault;
  } cases[] = {
      {"a picker build", appDir() / "descriptors" / "picker.xml", dir,
       "descriptor " + (appDir() / "descriptors" / "picker.xml").string() +
           ": its picker layout combopicker.qfm is not in the application folder " + dir.string()},
      {"a single-game build", dir / "nosuchgame.xml", gamesApp(),
       "descriptor " + (dir / "nosuchgame.xml").string() + ": its game module nosuchgame.qfm is not in the application folder " +
           gamesApp().string()},
  };
  for (const Case& c : cases) {
    HostRun run = runHost(TO_START, c.descriptor, c.folder);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_NE(run.errors.find(c.fault), std::string::npos) << c.name << ": " << run.errors;
    EXPECT_FALSE(run.traceWritten) << c.name;
  }
}

// The bare run: the picker build with every game's card, the word game
// started from its card, its quit back to the picker, and a second start.
TEST(HostRunTest, ThePickerStartsTheWordGameFromItsCardAndTakesThePlayerBack) {
  // No descriptor is passed, so qfhost picks its own default. The word game's card is on the
  // picker's second page, which has to be opened before the card can be clicked. After the quit
  // the card is clicked again without changing the page.
  HostRun run = runHost("advance 1000\nadvance 600\nclick **/btn_showpage_2\nclick **/btn_loadgame_wordgame\n"
                        "advance 3100\nadvance 2000\nclick **/btnQuitApp\nadvance 100\n"
                        "click **/btn_loadgame_wordgame\nadvance 3100\nadvance 2000\nquit\n",
                        std::nullopt);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.find("module", "ready combopicker.qfm"));
  for (const char* game : {"wordgame", "bubble", "piecepuzzle", "mahjong", "tripeaks", "slidematch", "fallingblocks"}) {
    bool present = fs::exists(appDir() / (std::string(game) + ".qfm"));
    bool comingSoon = run.find("debug", std::string("coming soon: ") + game + ".qfm is not in the application folder");
    // Exactly one of the two must hold: a module that is present but announced as coming soon
    // fails, and so does one that is absent without a word.
    EXPECT_NE(present, comingSoon) << game << ": a card that works, or one that is coming";
  }
  // Keeps the lines that mark the handover between picker and game, from four categories, in trace
  // order. Module lines of the picker itself are left out by the file name.
  std::vector<std::string> steps;
  for (const TraceLine& l : run.trace) {
    bool step = (l.category == "module" && l.text.find("wordgame.qfm") != std::string::npos) ||
                (l.category == "host>game" && l.text.rfind("qfSetPlatform", 0) == 0) ||
                (l.category == "debug" && l.text == "showing picker") ||
                (l.category == "log" && l.text == "hiding picker");
    if (step) steps.push_back(l.text);
  }
  // The order carries the rules: the picker hides before the game loads, the platform is set once
  // the module is ready, and the first copy is unmapped before the second load. The second start
  // repeats the first four steps in full.
  EXPECT_EQ(steps, (std::vector<std::string>{"hiding picker", "load wordgame.qfm", "ready wordgame.qfm", "qfSetPlatform [0]",
                                             "showing picker", "unload wordgame.qfm mapping gone", "hiding picker",
                                             "load wordgame.qfm", "ready wordgame.qfm", "qfSetPlatform [0]"}));
  const TraceLine* back = run.find("debug", "showing picker");
  ASSERT_TRUE(back);
  // Matching the time of the return keeps the menu report made at start-up from counting. The
  // category is left open.
  auto menu = std::find_if(run.trace.begin(), run.trace.end(), [&](const TraceLine& l) {
    return l.ms == back->ms && l.text.find("main_menu") != std::string::npos;
  });
  EXPECT_NE(menu, run.trace.end()) << "the picker's main menu is reported again";
}

TEST(HostRunTest, HelpListsEveryOptionOnALineOfItsOwn) {
  ProgramRun run = runQfhost({"--help"}, scratch());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  // The search text has the line break, two spaces and a trailing space around the option, so a
  // mention of "--demo" inside another option's description does not count.
  for (const char* option : {"--app-dir", "--descriptor", "--headless", "--clock", "--script", "--trace", "--size",
                             "--storage", "--documents", "--extensions", "--server", "--demo", "--help"})
    EXPECT_NE(run.output.find(std::string("\n  ") + option + " "), std::string::npos) << option << " in:\n" << run.output;
}

// Exit code 2 stands for a fault in the command line itself, while the descriptor faults and
// missing modules in the other tests end with 1.
TEST(HostRunTest, ABadCommandLineStopsWithExitCodeTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string fault;
  } cases[] = {
      {{"--app-dir", "/nonexistent/quillfern"}, "--app-dir /nonexistent/quillfern is not a folder"},
      {{"--app-dir", QF_HOST_TEST_DESCRIPTORS "/ads.xml"}, "is not a folder"},
      {{"--app-dir", "/nonexistent/quillfern", "--demo"}, "is not a folder"},
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"--server", "nosuch=http://127.0.0.1:1/"}, "unknown server \"nosuch\""},
      {{"--server", "gamedata=file:///etc/"}, "server gamedata: not an http or https address"},
      {{"--headless", "--server"}, "--server needs NAME=URL"},
  };
  for (const Case& c : cases) {
    // The folder is emptied for each case, so a trace found below can come only from this case's
    // run.
    fs::path dir = scratch();
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--headless", "--clock", "manual", "--trace", (dir / "trace.txt").string()});
    ProgramRun run = runQfhost(args, dir);
    EXPECT_EQ(run.exitCode, 2) << c.args[0];
    EXPECT_NE(run.errors.find(c.fault), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(dir / "trace.txt")) << c.args[0];
  }
}

// Nothing named on the command line is read without bound: a device, a pipe
// without a writer or a file over its size is refused at once.
TEST(HostRunTest, FilesOnTheCommandLineAreRegularFilesOfBoundedSize) {
  // The fresh folder matters here: mkfifo fails if a pipe of that name is left from an earlier
  // run.
  fs::path dir = scratch();
  fs::path fifo = dir / "fifo", big = dir / "big";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Creates the file empty, because resize_file needs one that exists. Each case with a size then
  // sets its length.
  std::ofstream(big).close();
  struct Case {
    std::string option, file, fault;
    std::uintmax_t size = 0; // of `big`
  } cases[] = {
      {"--script", "/dev/zero", "is not a regular file"},
      {"--script", fifo, "is not a regular file"},
      {"--script", big, "is larger than 16777216 bytes", (16u << 20) + 1},
      {"--extensions", "/dev/zero", "is not a regular file"},
      {"--extensions", fifo, "is not a regular file"},
      {"--extensions", dir, "is a folder"},
      {"--extensions", big, "is larger than 4194304 bytes", (4u << 20) + 1},
      {"--descriptor", "/dev/zero", "is not a regular file"},
      {"--descriptor", fifo, "is not a regular file"},
      {"--descriptor", big, "is larger than 1048576 bytes", (1u << 20) + 1},
  };
  for (const Case& c : cases) {
    if (c.size) fs::resize_file(big, c.size);
    std::vector<std::string> args{c.option, c.file, "--headless", "--clock", "manual"};
    // The other options get a working descriptor, so that the refusal can be put down to the file
    // under test. The descriptor cases already bring their own.
    if (c.option != "--descriptor") args.insert(args.end(), {"--descriptor", (appDir() / "descriptors" / "wordgame.xml").string()});
    ProgramRun run = runQfhost(args, dir);
    // A descriptor refused for its kind or size counts as a command-line fault and gives 2,
    // whereas one that is absent or has bad content gives 1.
    EXPECT_EQ(run.exitCode, 2) << c.option << " " << c.file;
    EXPECT_NE(run.errors.find(c.file), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(c.fault), std::string::npos) << run.errors;
  }
}

// The trace must show the providers one after another, with each failure directly behind the name
// it belongs to. A failed provider does not stop the next one, and the start-up still completes.
TEST(HostRunTest, EachAdKeyGetsItsOwnGuardedCreationInTheFixedOrder) {
  // Named after a fixture game, so that the build has its module.
  fs::path dir = fs::path(::testing::TempDir()) / "host-run-ads";
  fs::create_directories(dir);
  fs::copy_file(fs::path(QF_HOST_TEST_DESCRIPTORS) / "ads.xml", dir / "game_full.xml",
                fs::copy_options::overwrite_existing);
  HostRun run = runHost(TO_START, dir / "game_full.xml", gamesApp());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> adLines;
  // Filters by the beginning of the text, so other debug lines may come between without upsetting
  // the comparison.
  for (auto& text : run.texts("debug"))
    if (text.rfind("Created Ad Provider:", 0) == 0 || text.rfind("Error setting up", 0) == 0) adLines.push_back(text);
  // No network SDK is present in this run: each adapter over one fails after it was named, the
  // simulated test network does not.
  EXPECT_EQ(adLines, (std::vector<std::string>{"Created Ad Provider:admob", "Error setting up admob newtork",
                                               "Created Ad Provider:testRewardVideoAd", "Created Ad Provider:huale",
                                               "Error setting up HualeAd newtork", "Created Ad Provider:vungle",
                                               "Error setting up vungle newtork", "Created Ad Provider:mobilecore",
                                               "Error setting up mobilecore newtork"}));
  EXPECT_TRUE(run.find("setting", "vun=(not shown)")) << "ad network ids stay out of the trace";
  EXPECT_TRUE(run.find("debug", "Fully Initialized."));
}

// Each fault must name the descriptor's path and its reason, exit with 1 and leave no trace file.
// The cases go from a file that is absent, through content that cannot be parsed, to ids that
// cannot serve as a folder name.
TEST(HostRunTest, ADescriptorThatCannotServeStopsTheRunBeforeAnythingIsWritten) {
  fs::path dir = fs::path(::testing::TempDir()) / "host-run-faults";
  fs::create_directories(dir);
  struct Case {
    const char* file;
    std::optional<std::string> content; // none: the file does not exist
    const char* fault;
  } cases[] = {
      {"missing.xml", std::nullopt, "no such file"},
      {"empty.xml", "", "is empty"},
      {"blank.xml", "  \n\t\n", "is empty"},
      {"broken.xml", "<application><id>com.x</id>\n<description>\n</application>", "line 3"},
      {"noid.xml", "<application><description/></application>", "names no application"},
      {"badid.xml", "<application><id>../escape</id></application>", "may hold only"},
      {"longid.xml", "<application><id>" + std::string(256, 'a') + "</id></application>",
       "an id of 256 characters; a folder name holds at most 255"},
  };
  for (const Case& c : cases) {
    fs::path file = dir / c.file;
    // The folder is shared between test runs, so an old file is removed first; the case without
    // content depends on the file being absent.
    fs::remove(file);
    if (c.content) std::ofstream(file) << *c.content;
    HostRun run = runHost(TO_START, file);
    EXPECT_EQ(run.exitCode, 1) << c.file;
    EXPECT_NE(run.errors.find(file.string()), std::string::npos) << c.file << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.fault), std::string::npos) << c.file << ": " << run.errors;
    EXPECT_FALSE(run.traceWritten) << c.file;
  }
}

// The word game's clock after a new game, read from a dump of the stage.
std::string wordGameClock(const fs::path& dump) {
  std::ifstream in(dump);
  for (std::string line; std::getline(in, line);)
    if (line.find("TextField \"time\"") != std::string::npos) return line.substr(line.find("text="));
  return "no clock";
}

TEST(HostRunTest, TheWordGameReturnsToPlayAfterItsMoreGamesButton) {
  fs::path dumps = fs::path(::testing::TempDir()) / "host-run-more-games";
  fs::create_directories(dumps);
  fs::path wordgame = appDir() / "descriptors" / "wordgame.xml";
  // Plays the same script with `before` put in ahead of the new game, and returns the run with the
  // clock's text. The inserted commands do not advance the manual clock, so both runs reach the
  // dump at 5000 + 8000 = 13000 ms and their clocks can be compared. An old dump is removed so
  // that it cannot be read in place of a new one.
  auto play = [&](const std::string& before, const std::string& name) {
    fs::path dump = dumps / name;
    fs::remove(dump);
    HostRun run = runHost("advance 1000\nadvance 3000\nadvance 1000\n" + before +
                              "click **/btnNewGame\nadvance 8000\ndump " + dump.string() + "\nquit\n",
                          wordgame);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return std::make_pair(run, wordGameClock(dump));
  };
  auto [pressed, clockAfterMoreGames] = play("click **/btnMoreGames\nkey back\n", "after-more-games.txt");
  auto [plain, clock] = play("", "plain.txt");
  // Shown, closed by the back key, and the game put its banner back.
  std::vector<std::string> around;
  // Takes the messages of both directions into one list, because the order between them is what is
  // checked.
  for (const TraceLine& l : pressed.trace)
    if (l.category == "host>game" || l.category == "game>host") around.push_back(l.text);
  auto request = std::find(around.begin(), around.end(), "qfRequestShowMoreGames com.quillfern.glimberryfree []");
  ASSERT_NE(request, around.end());
  // The four messages right after the request, with nothing in between: the host says the screen
  // is up, the game takes its banner down, the host reports the dismissal, and the game shows the
  // banner again at its position.
  EXPECT_EQ(std::vector<std::string>(request + 1, std::min(request + 5, around.end())),
            (std::vector<std::string>{"qfwMoreGamesShowing [0]", "qfRemoveAd com.quillfern.glimberryfree []",
                                      "qfwMoreGamesDismissed [0]", "qfShowAd com.quillfern.glimberryfree [26,67]"}));
  EXPECT_TRUE(pressed.find("log", "Game state is:playing"));
  // The game then runs exactly as one that never asked for more games.
  EXPECT_NE(clock, "text=\"1:30\"") << "the clock ran";
  // The check before this one gives it meaning, as two clocks that never left 1:30 would be equal
  // too.
  EXPECT_EQ(clockAfterMoreGames, clock);
}

// A refused deal must leave the player on a working menu. The script therefore asks for a new game
// twice, with 7000 ms after each click for the attempt to play out.
TEST(HostRunTest, AWordGameThatCannotDealLeavesTheHostOnItsMenuWithItsBanner) {
  // The word game built on a word list without a six-letter word.
  fs::path dir = fs::path(::testing::TempDir()) / "host-run-faulty-word-list";
  fs::create_directories(dir);
  // The file name selects the module with the faulty list from the fixture folder, while the id
  // inside stays that of the ordinary word game.
  std::ofstream(dir / "wordgame_faulty.xml")
      << "<application><id>com.quillfern.wordgame</id><description><text lang=\"ctx\">desktop</text>"
         "<text lang=\"spl\">false</text></description></application>";
  HostRun run = runHost("advance 1000\nadvance 2000\nclick **/btnNewGame\nadvance 7000\nclick **/btnNewGame\n"
                        "advance 7000\nquit\n",
                        dir / "wordgame_faulty.xml", fs::path(QF_FIXTURE_APP_DIR));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string refusal = "wordgame: the word list holds no six-letter word, so no game can start";
  // Two refusals show that the second click also reached the New Game button, so the menu was
  // usable after the first.
  EXPECT_EQ(run.texts("error"), (std::vector<std::string>{refusal, refusal}));
  // What the host was told, in order: the menu, the game that never came, the menu again.
  std::vector<std::string> told;
  for (const TraceLine& l : run.trace) {
    if (l.category == "log" && l.text.rfind("Game state is:", 0) == 0) told.push_back(l.text);
    // The space after each name is part of the match, so longer names with the same beginning are
    // passed over. The message is then cut at that space, which drops the application id and the
    // banner's position.
    if (l.category == "game>host" && (l.text.rfind("qfShowAd ", 0) == 0 || l.text.rfind("qfRemoveAd ", 0) == 0))
      told.push_back(l.text.substr(0, l.text.find(' ')));
  }
  // The banner goes away when play is announced and returns with the menu. One such round is
  // expected although two games were asked for: the second attempt adds its error line but none of
  // these.
  EXPECT_EQ(told, (std::vector<std::string>{"Game state is:main_menu", "qfShowAd", "Game state is:playing", "qfRemoveAd",
                                            "Game state is:main_menu", "qfShowAd"}));
}

} // namespace
