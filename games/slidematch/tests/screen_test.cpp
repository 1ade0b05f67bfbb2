// The game screen on the module's library as the build packs it, headless on
// the manual clock: it binds its parts by name and lays its tiles, a part the
// art lacks stops it with the part's name, its tick drives the clock, a
// level completed shows its notice and saves the next level, and a screen
// that was left hears nothing of the host any more.
#include "main_screen.hpp"

#include "studio/caption.hpp"
#include "studio/helpers.hpp"
#include "studio/my_config.hpp"
#include "studio/my_game.hpp"
#include "studio/save.hpp"
#include "studio/sound_output.hpp"

#include "class_state.hpp"
#include "packed_library.hpp"
#include "qfgameapi/QFGameAPI.hpp"

#include "qf/files.hpp"
#include "qf/input_events.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace studio = QF_STUDIO_NS;

namespace slidematch {
namespace {

// Stands in for the real sound output and keeps the order of the calls. It claims to have every
// sound, so no sound files are needed, and it drops the second argument of play(), so tests
// compare names only.
class RecordingSounds : public studio::SoundOutput {
public:
  bool has(const std::string&) const override { return true; }
  void play(const std::string& name, int) override { log.push_back("play " + name); }
  void stopAll() override { log.push_back("stop all"); }
  std::vector<std::string> log;
};

// The files the build packs into the module's library, library.xml edited by `edit`.
std::shared_ptr<qf::SymbolLibrary> moduleLibrary(qf::RandomSource& random, const std::function<void(std::string&)>& edit = {}) {
  // Each call packs a fresh library, so an edit made for one test case does not reach the next. A
  // failed packing comes back as null, which callers must check.
  auto library = studio_tests::packLibraryFolder(SLIDEMATCH_LIBRARY_DIR, edit);
  if (!library) return nullptr;
  // Finding the prefix at position 0 means that the name starts with it. Each such symbol is built
  // as a Caption, so a caption added to the art needs no line here.
  for (const auto& name : library->names())
    if (name.rfind(studio::Caption::SYMBOL_PREFIX, 0) == 0) library->registerClass<studio::Caption>(name);
  library->registerClass<TileView>("Cards");
  library->registerClass<VanishClip>("Vanish");
  // The factory is kept inside the library, so it holds a raw pointer: a shared one would make the
  // library own itself and never be freed. The random source is held by reference and must outlive
  // the library and its screens.
  library->registerClass("Main", [raw = library.get(), &random](const qf::Symbol& symbol) {
    return std::make_shared<Main>(symbol, *raw, random);
  });
  return library;
}

class ScreenTest : public ::testing::Test {
protected:
  // The order matters. The manual clock and the fresh storage come before anything that could use
  // them, the save is opened before a new run is started in it, and the class state is emptied
  // before the API is created on this stage. The screen itself is left to makeScreen(), since some
  // tests need only the library.
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    studio_tests::useFreshStorage("slidematch-screen-");
    sounds = std::make_shared<RecordingSounds>();
    studio::SoundOutput::use(sounds);
    studio::Helpers::start(studio::Build::slideMatch(), nullptr);
    studio::Save::open(studio::Build::slideMatch().title);
    studio::Save::startNewRun();
    slidematch_screen_api::detail::classState = {};
    slidematch_screen_api::QFGameAPI::create(&stage, "slidematch");
    qf::Loop::instance().setFrameHandler([this] { stage.runFrame(); });
    library = moduleLibrary(random);
    ASSERT_TRUE(library);
  }
  // Undoes the global state of SetUp(), which would otherwise reach the next test. The frame
  // handler goes first because it captures this fixture, and the screen is released while the API
  // state and the sound output still exist.
  void TearDown() override {
    qf::Loop::instance().setFrameHandler(nullptr);
    stage.removeChildren();
    screen.reset();
    slidematch_screen_api::detail::classState = {};
    studio::SoundOutput::use(nullptr);
    studio::Helpers::mc.reset();
    studio::MyGame::reset();
    qf::test_hooks::resetLocalStores();
    qf::test_hooks::resetFiles();
  }
  // An assertion in a helper leaves only the helper, so after a failure here the calling test goes
  // on with a null screen.
  void makeScreen() {
    screen = library->createAs<Main>("Main");
    ASSERT_TRUE(screen);
    stage.addChild(screen);
  }
  // Moves the manual clock by whole timer periods of the screen, so no real time passes.
  void ticks(int n) { qf::Loop::instance().advance(n * Main::TICK_MS); }
  // Gives null both when no part has that name and when it is of another type.
  template <class T> std::shared_ptr<T> part(const std::string& name) {
    return std::dynamic_pointer_cast<T>(screen->findByName(name));
  }
  // Sends only the mouse-down event, with no release or click after it, so it works for buttons
  // that act on the press.
  void press(const std::string& name) {
    auto target = screen->findByName(name);
    ASSERT_TRUE(target) << name;
    qf::MouseEvent down(qf::MouseEvent::MOUSE_DOWN, true, 0, 0, 0, 0);
    target->dispatchEvent(down);
  }

  std::shared_ptr<RecordingSounds> sounds;
  // Declared before the library because members are destroyed in reverse order: the library's
  // factory refers to this source. The fixed seed gives each test the same random numbers.
  qf::SeededRandom random{3};
  qf::Stage stage{1024, 600};
  std::shared_ptr<qf::SymbolLibrary> library;
  std::shared_ptr<Main> screen;
};

TEST_F(ScreenTest, TheScreenBindsItsPartsLaysItsTilesAndRunsItsClock) {
  makeScreen();
  auto board = part<qf::Sprite>("addMc");
  ASSERT_TRUE(board);
  // The board is 8 by 8, so 64 tiles, plus a ghost row of 8, a ghost column of 8 and the corner:
  // 64 + 8 + 8 + 1 = 81.
  EXPECT_EQ(board->numChildren(), 81u) << "the board, the ghost line and the corner";
  EXPECT_TRUE(std::dynamic_pointer_cast<TileView>(board->getChildByName("7_7")));
  EXPECT_TRUE(board->mask()) << "seen through the mask";
  EXPECT_EQ(part<qf::TextField>("txt_time")->text(), "02:30");
  EXPECT_EQ(part<qf::MovieClip>("mc_time")->currentFrame(), 100);
  EXPECT_EQ(part<qf::TextField>("txt_level")->text(), "1");
  EXPECT_FALSE(part<qf::DisplayObject>("mc_pause")->visible);
  EXPECT_EQ(part<qf::MovieClip>("mc_4")->requireChild<qf::TextField>("txt")->text(), "0/10");
  ticks(1);
  // One tick already takes a second off the text: 4500 ticks are 150 seconds, and 4499 / 30 rounds
  // down to 149.
  EXPECT_EQ(part<qf::TextField>("txt_time")->text(), "02:29");
  EXPECT_EQ(part<qf::MovieClip>("mc_time")->currentFrame(), 99);
  EXPECT_EQ(sounds->log, (std::vector<std::string>{"stop all", "play Game"})) << "music on, as the toggles remember it";
}

TEST_F(ScreenTest, APartTheArtLacksStopsTheScreenWithThePartsName) {
  for (const char* part : {"txt_level", "txt_time", "txt_score", "mc_time", "mc_task", "mc_pause", "mc_level", "bt_pause",
                           "bt_Quit", "d_Sound", "d_Music", "mc_mask", "mc_", "mc_3", "bt_next", "bt_continue", "bt_menu",
                           "mc_0", "mc_2", "mc_t", "mc_clock"}) {
    SCOPED_TRACE(part);
    // Renames one part in the library's XML, so the screen looks for a name that is no longer
    // there while the rest of the art stays whole.
    auto lacking = moduleLibrary(random, [&](std::string& xml) { studio_tests::rename(xml, part); });
    ASSERT_TRUE(lacking);
    // Capturing starts after the packing, so the errors read below come from creating the screen.
    qf::trace::Capture trace;
    EXPECT_FALSE(lacking->create("Main"));
    std::string errors;
    for (const auto& text : trace.texts("error")) errors += text + "\n";
    // The name is searched for with its quotes, so that an error about "mc_3" does not pass for
    // one about "mc_".
    EXPECT_NE(errors.find('"' + std::string(part) + '"'), std::string::npos) << errors;
  }
}

// Every caption of every screen, in every language: each character drawn by
// some font, and the text inside the caption's box.
TEST_F(ScreenTest, EveryCaptionFitsItsBoxWithEveryCharacterDrawnInEveryLanguage) {
  std::vector<std::string> captions;
  for (const auto& name : library->names())
    if (name.rfind(studio::Caption::SYMBOL_PREFIX, 0) == 0) captions.push_back(name);
  // Without this check a changed prefix would leave the list empty and the loops below would pass
  // without testing a caption.
  ASSERT_GT(captions.size(), 20u);
  constexpr double slack = 1;
  // The line fields of the Hindi layout stand their 2-pixel gutters apart.
  constexpr double lineGutters = 4;
  for (const auto& row : studio::MyConfig::arr) {
    studio::MyGame::setLanguage(std::string(row.tag));
    for (const auto& name : captions) {
      SCOPED_TRACE(std::string(row.tag) + " " + name);
      auto caption = library->requireAs<studio::Caption>(name);
      stage.addChild(caption);
      caption->render();
      std::vector<std::shared_ptr<qf::TextField>> fields;
      // A caption shows either a block of separate line fields or one single field. The block is
      // measured by its bounds in the caption's own coordinates, the single field by the size of
      // its text, hence the two different tolerances.
      if (caption->lines()->visible) {
        for (const auto& line : caption->lines()->children())
          fields.push_back(std::dynamic_pointer_cast<qf::TextField>(line));
        qf::Rect block = caption->lines()->getBounds(caption.get());
        EXPECT_LE(block.width, caption->boxWidth() + lineGutters);
        EXPECT_LE(block.height, caption->boxHeight() + lineGutters);
      } else {
        fields.push_back(caption->field());
        EXPECT_LE(caption->field()->textWidth(), caption->boxWidth() + slack);
        EXPECT_LE(caption->field()->textHeight(), caption->boxHeight() + slack);
      }
      for (const auto& field : fields) {
        // The cast above gives null for a child that is not a text field, and the next lines would
        // dereference it.
        ASSERT_TRUE(field);
        // An empty text would fit every box and have no unknown character, so it has to be ruled
        // out by itself.
        EXPECT_FALSE(field->text().empty());
        EXPECT_EQ(field->unknownGlyphs(), 0) << field->text();
      }
      stage.removeChild(caption.get());
    }
  }
}

TEST_F(ScreenTest, AVanishTakesItselfAwayAtItsSeventhFrame) {
  auto holder = std::make_shared<qf::Sprite>();
  stage.addChild(holder);
  holder->addChild(library->requireAs<VanishClip>("Vanish"));
  // Five frames are too few to reach the seventh. Two more are enough, whether or not the frame
  // shown at creation is counted. The holder is there so that its child count tells whether the
  // clip has removed itself.
  qf::Loop::instance().runFrames(5);
  EXPECT_EQ(holder->numChildren(), 1u);
  qf::Loop::instance().runFrames(2);
  EXPECT_EQ(holder->numChildren(), 0u);
}

TEST_F(ScreenTest, ACompletedLevelShowsItsBonusAndTheNextLevelIsSaved) {
  makeScreen();
  // Every goal met while a tile still falls: the level is complete when it lands.
  Game& game = const_cast<Game&>(screen->game());
  for (int colour = 1; colour <= 7; ++colour)
    for (int i = 0; i < 10; ++i) game.goals.addBox(Cards(0, 0, colour));
  // A refill on its way: its landing makes the tick look at the board.
  game.board.at(0, 0)->setId(EMPTY);
  game.board.at(0, 0)->type = HOLE;
  game.board.downCards();
  game.time = 1234;
  // Twenty ticks leave the refill time to land. The clock stands still because all goals are met,
  // so the 1234 ticks set above become the bonus unchanged.
  ticks(20);
  EXPECT_TRUE(part<qf::DisplayObject>("mc_level")->visible);
  EXPECT_EQ(part<qf::Sprite>("mc_level")->requireChild<qf::TextField>("txt")->text(), "1234");
  EXPECT_EQ(part<qf::TextField>("txt_score")->text(), "3500") << "the bonus shows with the next level";
  press("bt_next");
  EXPECT_FALSE(part<qf::DisplayObject>("mc_level")->visible);
  EXPECT_EQ(part<qf::TextField>("txt_level")->text(), "2");
  EXPECT_EQ(studio::Save::level, 2);
  // The save takes the score with the bonus, 3500 + 1234 = 4734, together with the new level, so a
  // continued game starts at level 2.
  EXPECT_EQ(studio::Save::score, 3500 + 1234);
  EXPECT_EQ(part<qf::TextField>("txt_score")->text(), "4734");
  EXPECT_EQ(part<qf::MovieClip>("mc_1")->requireChild<qf::TextField>("txt")->text(), "0/20");
}

TEST_F(ScreenTest, AScreenThatWasLeftHearsTheHostNoMore) {
  makeScreen();
  press("bt_menu");
  // Cleared after the press, so that sounds made by leaving the screen do not count as an answer
  // to the host.
  sounds->log.clear();
  auto api = slidematch_screen_api::QFGameAPI::getInstance();
  // On a screen still listening, this event would open the pause panel. The test keeps its own
  // pointer to the screen, so its parts can still be read after it was left.
  qf::Event pausing(slidematch_screen_api::QFGameEvent::GAME_PAUSING);
  api->dispatchEvent(pausing);
  EXPECT_FALSE(part<qf::DisplayObject>("mc_pause")->visible);
  EXPECT_TRUE(sounds->log.empty());
  std::string time = part<qf::TextField>("txt_time")->text();
  // Sixty ticks are two seconds of game time, enough for a running clock to change the text.
  ticks(60);
  EXPECT_EQ(part<qf::TextField>("txt_time")->text(), time) << "its timer stopped";
}

} // namespace
} // namespace slidematch
