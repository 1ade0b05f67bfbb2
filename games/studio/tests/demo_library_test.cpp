// The demo's library as the demo's code binds it: the game screen made from
// its symbol finds its pieces and lays its board, a caption takes its key,
// box and look from its field, and a piece the art lacks stops what needs it
// with the piece's name.
#include "studio_fixture.hpp"

#include "studio/caption.hpp"
#include "class_state.hpp"
#include "demo_game.hpp"
#include "qfgameapi/QFGameAPI.hpp"

#include "qf/log.hpp"
#include "qf/symbol_library.hpp"

#include <functional>

namespace {

// The files the build packs into the demo's library, library.xml edited by `edit`.
std::shared_ptr<qf::SymbolLibrary> demoLibrary(const std::function<void(std::string&)>& edit = {}) {
  auto library = studio_tests::packLibraryFolder(STUDIO_DEMO_LIBRARY_DIR, edit);
  if (!library) return nullptr;
  for (const auto& name : library->names())
    if (name.rfind(studio::Caption::SYMBOL_PREFIX, 0) == 0) library->registerClass<studio::Caption>(name);
  library->registerClass("GameInterface", [raw = library.get()](const qf::Symbol& symbol) {
    return std::make_shared<studio::DemoGame>(symbol, *raw);
  });
  return library;
}

// The game screen reports its state through the API, which the shell made.
class StudioDemoLibrary : public StudioTest {
protected:
  void SetUp() override {
    StudioTest::SetUp();
    studio_test_api::detail::classState = {};
    studio_test_api::QFGameAPI::create(&stage, "demo");
  }
  void TearDown() override {
    studio_test_api::detail::classState = {};
    StudioTest::TearDown();
  }
};

TEST_F(StudioDemoLibrary, TheGameScreenBindsItsPiecesAndLaysItsBoardOfTiles) {
  auto library = demoLibrary();
  ASSERT_TRUE(library);
  auto screen = library->createAs<studio::DemoGame>("GameInterface");
  ASSERT_TRUE(screen);
  stage.addChild(screen);
  frames(1);
  auto board = screen->child<qf::Sprite>("mc_w_h");
  ASSERT_TRUE(board);
  // Three layers of 10 by 6, 6 by 4 and 2 by 2.
  EXPECT_EQ(board->numChildren(), 88u);
  EXPECT_TRUE(board->getChildByName("card2_1_1"));
  EXPECT_EQ(screen->child<qf::TextField>("txt_level")->text(), "1");
  EXPECT_FALSE(screen->getChildByName("mc_pause")->visible);
}

TEST_F(StudioDemoLibrary, ACaptionTakesItsKeyBoxAndLookFromItsField) {
  auto library = demoLibrary();
  ASSERT_TRUE(library);
  auto play = library->createAs<qf::MovieClip>("Button.Play");
  ASSERT_TRUE(play);
  stage.addChild(play);
  frames(1);
  auto caption = play->child<studio::Caption>("txt_d_Play");
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text(), "d_Play");
  EXPECT_DOUBLE_EQ(caption->boxWidth(), 300);
  EXPECT_DOUBLE_EQ(caption->boxHeight(), 68);
  EXPECT_DOUBLE_EQ(caption->textSize(), 34);
  EXPECT_EQ(caption->textColor(), 0xF7EDD6u);
  EXPECT_EQ(caption->vAlign(), "middle");
  EXPECT_TRUE(caption->useGlowFilter());
  EXPECT_EQ(caption->field()->text(), "Play");

  auto rules = library->createAs<studio::Caption>("Caption.HelpRules");
  ASSERT_TRUE(rules);
  EXPECT_TRUE(rules->multiline());
  EXPECT_EQ(rules->vAlign(), "top");
  EXPECT_FALSE(rules->useGlowFilter());
}

TEST_F(StudioDemoLibrary, APieceTheArtLacksStopsWhatNeedsItWithThePiecesName) {
  for (const char* piece : {"txt_level", "txt_score", "txt_time", "d_Pause", "bt_endGame", "mc_w_h", "mc_pause", "d_back", "box"}) {
    SCOPED_TRACE(piece);
    auto library = demoLibrary([&](std::string& xml) { studio_tests::rename(xml, piece); });
    ASSERT_TRUE(library);
    qf::trace::Capture trace;
    auto screen = library->create("GameInterface");
    std::string errors;
    for (const auto& text : trace.texts("error")) errors += text + "\n";
    EXPECT_NE(errors.find('"' + std::string(piece) + '"'), std::string::npos) << errors;
    // A caption without its field is left out; the screen itself needs none of them.
    if (std::string(piece) != "box") {
      EXPECT_FALSE(screen);
    }
  }
}

TEST_F(StudioDemoLibrary, AMissingTileSymbolStopsTheGameScreenNamingIt) {
  auto library = demoLibrary([](std::string& xml) {
    auto at = xml.find("name=\"Tile.wind\"");
    xml.insert(at + 15, "_gone");
  });
  ASSERT_TRUE(library);
  qf::trace::Capture trace;
  EXPECT_FALSE(library->create("GameInterface"));
  ASSERT_FALSE(trace.texts("error").empty());
  EXPECT_NE(trace.texts("error").front().find("\"Tile.wind\""), std::string::npos);
}

} // namespace
