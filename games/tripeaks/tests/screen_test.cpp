// The game screen on the library as the build packs it: it binds its
// pieces by instance name (a missing piece stops it, naming the piece),
// starts from the saved progress (a stored level no game reaches is a new
// game), shows the model's cards, greys the undo while there is nothing to
// undo, and takes no card press while a panel shows.
#include "captions.hpp"
#include "card_clip.hpp"
#include "class_state.hpp"
#include "packed_library.hpp"
#include "peaks_screen.hpp"

#include "studio/helpers.hpp"
#include "studio/save.hpp"
#include "studio/sound_output.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/files.hpp"
#include "qf/input_events.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/random.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace studio = tripeaks_test;

namespace {

// Stands in for real sound output by noting the names. It claims to have any sound asked for, so
// no test depends on which sounds are packed.
class QuietSounds : public studio::SoundOutput {
public:
  std::vector<std::string> log;
  bool has(const std::string&) const override { return true; }
  void play(const std::string& name, int) override { log.push_back(name); }
  void stopAll() override { log.push_back("stop all"); }
};

// The files the build packs into the module's library, library.xml edited by `edit`.
std::shared_ptr<qf::SymbolLibrary> packedLibrary(const std::function<void(std::string&)>& edit = {}) {
  const auto files = studio_tests::libraryFiles(TRIPEAKS_LIBRARY_DIR);
  auto library = studio_tests::packLibrary(files, edit);
  if (!library) return nullptr;
  const auto& sheetBytes = files.at("captions.xml");
  // One sheet in US English serves all the captions. The makers registered below share its
  // ownership, so it lives as long as the library that holds them.
  auto sheet = std::make_shared<const studio::CaptionSheet>(
      std::string_view(reinterpret_cast<const char*>(sheetBytes.data()), sheetBytes.size()), "en_us");
  // Caption symbols are known by their name prefix alone, so each one found is given a maker.
  // rfind with position 0 matches at the start of the name and nowhere else.
  for (const auto& name : library->names())
    if (name.rfind(studio::Caption::SYMBOL_PREFIX, 0) == 0)
      library->registerClass(name,
                             [sheet](const qf::Symbol& s) { return std::make_shared<studio::Caption>(s, sheet); });
  library->registerClass<studio::CardClip>("Card");
  // The maker is stored inside the library, so capturing the shared pointer would make the library
  // own itself and never be freed. The raw pointer is valid for as long as the maker exists, but a
  // screen made here refers to the library, so a test has to keep it while it uses the screen.
  library->registerClass("GameInterface", [raw = library.get()](const qf::Symbol& symbol) {
    return std::make_shared<studio::PeaksScreen>(symbol, *raw);
  });
  return library;
}

class TriPeaksScreenTest : public ::testing::Test {
protected:
  // Puts the global state into a known form before a screen is made, since a screen reads it while
  // it starts. The fixed seed gives the same deal each time, and the zeros in Save mean that no
  // game is stored. The frame handler captures this fixture, so it must be removed before the
  // fixture goes.
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    studio_tests::useFreshStorage("tripeaks-");
    qf::Random::seed(3);
    studio::Helpers::build = &studio::Build::triPeaks();
    studio::Helpers::d_Sound = studio::Helpers::d_Music = true;
    studio::Save::level = studio::Save::score = 0;
    studio::SoundOutput::use(sounds);
    tripeaks_test_api::detail::classState = {};
    tripeaks_test_api::QFGameAPI::create(&stage, "tripeaks");
    qf::Loop::instance().setFrameHandler([this] { stage.runFrame(); });
  }
  // Undoes what outlives the fixture. The frame handler goes first, so no frame can reach the
  // stage while it is taken apart, and the screens go before the sound output is withdrawn.
  void TearDown() override {
    qf::Loop::instance().setFrameHandler(nullptr);
    stage.removeChildren();
    studio::Helpers::mc.reset();
    studio::SoundOutput::use(nullptr);
    tripeaks_test_api::detail::classState = {};
    qf::test_hooks::resetLocalStores();
    qf::test_hooks::resetFiles();
    qf::Random::setGlobal(nullptr);
  }

  // Returns null when the library could not make the screen, in which case nothing is added to the
  // stage.
  std::shared_ptr<studio::PeaksScreen> screen(const std::shared_ptr<qf::SymbolLibrary>& library) {
    auto made = library->createAs<studio::PeaksScreen>("GameInterface");
    if (made) stage.addChild(made);
    return made;
  }
  // Ticks of the screen's 33 ms timer.
  void ticks(int n) { qf::Loop::instance().advance(n * studio::PeaksScreen::TICK_MS); }

  std::shared_ptr<QuietSounds> sounds = std::make_shared<QuietSounds>();
  qf::Stage stage{1024, 600};
};

// At level 1 the cards add up to 70: 43 in the rows, one joker, one on the waste and 25 in the
// stock.
TEST_F(TriPeaksScreenTest, ThePiecesAreBoundByNameAndTheDealIsShown) {
  auto library = packedLibrary();
  ASSERT_TRUE(library);
  auto s = screen(library);
  ASSERT_TRUE(s);
  auto hand = s->child<qf::Sprite>("mc_Hand");
  // The hand also holds the markers and the text fields, so its number of children would be too
  // high. The cast picks out the cards.
  std::size_t cards = 0;
  for (const auto& child : hand->children())
    if (std::dynamic_pointer_cast<studio::CardClip>(child)) ++cards;
  EXPECT_EQ(cards, 28u + 15 + 1 + 1 + 25) << "rows, joker, waste and stock";
  EXPECT_FALSE(hand->getChildByName("mc__4")->visible) << "the markers are hidden once used";
  EXPECT_EQ(s->child<qf::TextField>("txt_time")->text(), "05:00");
  EXPECT_EQ(hand->child<qf::TextField>("txt_2")->text(), "25");
  EXPECT_EQ(hand->child<qf::TextField>("txt_1")->text(), "1");
  EXPECT_EQ(s->child<qf::MovieClip>("d_Bg")->currentFrame(), 3);
  auto undo = s->child<qf::InteractiveObject>("bt_undo");
  EXPECT_EQ(undo->filters.size(), 1u) << "grey while there is nothing to undo";
  EXPECT_FALSE(undo->mouseEnabled);
}

// Every caption of the art, in English.
TEST_F(TriPeaksScreenTest, AOneLineCaptionStandsInTheMiddleOfItsBoxAndTextRunsFromTheTop) {
  auto library = packedLibrary();
  ASSERT_TRUE(library);
  // The two kinds are counted so that the test cannot pass by finding no captions at all.
  std::size_t oneLine = 0, multiline = 0;
  for (const auto& name : library->names()) {
    if (name.rfind(studio::Caption::SYMBOL_PREFIX, 0) != 0) continue;
    SCOPED_TRACE(name);
    auto caption = library->createAs<studio::Caption>(name);
    ASSERT_TRUE(caption);
    const auto& box = caption->field();
    // A multiline field keeps its place at y = 0. Centring applies to single lines only.
    if (box->multiline) {
      ++multiline;
      EXPECT_EQ(box->y, 0) << "where the art put it";
      continue;
    }
    ++oneLine;
    // A field draws its line 2 pixels below its top.
    const double textMiddle = box->y + 2 + box->textHeight() / 2;
    EXPECT_NEAR(textMiddle, box->height() / 2, 1);
    EXPECT_LE(box->y + box->textHeight() + 2, box->height()) << "still inside its box";
  }
  EXPECT_GT(oneLine, 20u);
  EXPECT_GT(multiline, 0u);
}

TEST_F(TriPeaksScreenTest, APieceTheArtLacksStopsTheScreenNamingIt) {
  // Each piece is renamed in turn in a freshly packed library, so the lookup by its old name fails
  // while the rest stay in place.
  for (const char* piece :
       {"mc_Hand", "mc__7", "mc_2", "txt_1", "d_Bg", "txt_time", "txt_x", "bt_undo", "bt_pause", "d_Quit", "mc_pause",
        "bt_continue", "bt_menu", "mc_levelup", "d_Play", "mc_NoClear", "mc_Timeup", "mc_over"}) {
    SCOPED_TRACE(piece);
    auto library = packedLibrary([&](std::string& xml) { studio_tests::rename(xml, piece); });
    ASSERT_TRUE(library);
    // Must exist before the create below, because it has to catch the errors logged while the
    // screen is being built.
    qf::trace::Capture trace;
    EXPECT_FALSE(library->create("GameInterface"));
    std::string errors;
    for (const auto& text : trace.texts("error")) errors += text + "\n";
    // The quotes are part of the search, so a short name such as mc_2 is not found inside a longer
    // one.
    EXPECT_NE(errors.find('"' + std::string(piece) + '"'), std::string::npos) << errors;
  }
}

// Levels from 1 to 1000 are continued with their score, 1000 included. A level of 0, one above
// 1000 or a negative one starts at level 1 with score 0. A negative score does the same even with
// a good level, as 6 with -50 shows.
TEST_F(TriPeaksScreenTest, AStoredLevelNoGameReachesStartsANewGame) {
  struct Case {
    std::int32_t level, score, startLevel, startScore;
  } cases[] = {{0, 0, 1, 0},          {4, 2500, 4, 2500}, {1000, 7, 1000, 7}, {1001, 900, 1, 0},
               {2000000000, 5, 1, 0}, {-3, 40, 1, 0},     {6, -50, 1, 0}};
  auto library = packedLibrary();
  ASSERT_TRUE(library);
  for (const Case& c : cases) {
    // Has to be set before the screen is made, since it takes its starting level and score from
    // Save.
    studio::Save::level = c.level;
    studio::Save::score = c.score;
    auto s = screen(library);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->game().level(), c.startLevel) << c.level;
    EXPECT_EQ(s->game().score(), c.startScore) << c.level;
    // The number of refill stocks grows with the level, so a stored level in the billions must not
    // get as far as the deal.
    EXPECT_LE(s->game().board().diPai.size(), 1000u);
    // Takes this screen off the stage, so the next case runs with its own alone.
    stage.removeChildren();
  }
}

TEST_F(TriPeaksScreenTest, ACardPressUnderThePausePanelChangesNothing) {
  auto library = packedLibrary();
  ASSERT_TRUE(library);
  auto s = screen(library);
  // 40 ticks are 1320 ms, enough for the deal to land. Until then the gate is closed and a press
  // would be refused for that reason instead.
  ticks(40);
  ASSERT_TRUE(s->game().gateOpen());
  auto hand = s->child<qf::Sprite>("mc_Hand");
  // The last child is drawn on top. After the deal that is the top card of the stock.
  auto stockTop = std::dynamic_pointer_cast<studio::CardClip>(hand->children().back());
  ASSERT_TRUE(stockTop);
  auto press = [&](const std::shared_ptr<qf::DisplayObject>& target) {
    qf::MouseEvent down(qf::MouseEvent::MOUSE_DOWN, true, 0, 0, 0, 0);
    target->dispatchEvent(down);
  };
  press(s->getChildByName("bt_pause"));
  EXPECT_TRUE(s->getChildByName("mc_pause")->visible);
  EXPECT_EQ(s->getChildAt(s->numChildren() - 1)->name, "mc_pause") << "raised above everything";
  // The same card is pressed twice, under the panel and after it closes. The count stays at 25 and
  // then drops to 24, so the panel was what stopped the first press. A stock card suits this
  // because it needs no fitting rank.
  press(stockTop);
  EXPECT_EQ(hand->child<qf::TextField>("txt_2")->text(), "25");
  press(s->child<qf::DisplayObjectContainer>("mc_pause")->getChildByName("bt_continue"));
  EXPECT_FALSE(s->getChildByName("mc_pause")->visible);
  press(stockTop);
  EXPECT_EQ(hand->child<qf::TextField>("txt_2")->text(), "24");
  // The accepted stock card is a move that can be taken back, so the grey filter goes and the
  // button takes the mouse again, the reverse of its state after the deal.
  auto undo = s->child<qf::InteractiveObject>("bt_undo");
  EXPECT_TRUE(undo->filters.empty()) << "live once a move can be undone";
  EXPECT_TRUE(undo->mouseEnabled);
}

} // namespace
