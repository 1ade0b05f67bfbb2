// The asset library: bundles one after another into one registry where the
// bundle loaded last wins, fonts marked by name, new instances per call.
#include "overlay_fixture.hpp"

#include "qf/text.hpp"

#include <algorithm>

namespace {

using namespace overlay_test;
using services::AssetLibrary;

// Collects the outcome of loads as text lines, so a test can compare both the results and their
// order in one step.
class AssetLibraryTest : public OverlayTest {
protected:
  // Gives 0 for a missing asset or one that is not a bitmap. The pictures in these tests are
  // opaque, so their pixels cannot be mistaken for it.
  std::uint32_t pixelOf(const std::string& name) {
    auto picture = std::dynamic_pointer_cast<qf::Bitmap>(library->getInstance(name));
    return picture ? picture->bitmapData->getPixel32(0, 0) : 0;
  }
  std::shared_ptr<AssetLibrary> library = std::make_shared<AssetLibrary>();
  std::vector<std::string> reports;
  void load(const std::string& file) {
    // The file name is captured by value because the callbacks run after load has returned.
    library->loadAssetSWF(
        file, [this, file] { reports.push_back("loaded " + file); },
        [this, file](const std::string&) { reports.push_back("failed " + file); });
  }
};

TEST_F(AssetLibraryTest, LoadsRunInRequestOrderOneAtATimeAndTheLastRegistrationWins) {
  // shared.png is red in this bundle and blue in the next, so its pixel tells which registration
  // won, while onlyA.png shows that the later bundle does not drop the earlier one's assets.
  writeFile("a.qfm", Bundle().picture("shared.png", 2, 0xFFFF0000).picture("onlyA.png", 2, 0xFF00FF00).pack());
  writeFile("b.qfm", Bundle().picture("shared.png", 2, 0xFF0000FF).text("notes.xml", "<x/>").pack());
  load("a.qfm");
  // Queued between two good bundles and given no failure callback, to show that an error neither
  // stops the queue nor needs a listener.
  library->loadAssetSWF("missing.qfm", [this] { reports.push_back("loaded missing"); });
  load("b.qfm");
  EXPECT_TRUE(reports.empty()) << "callbacks come on a later turn";
  settle();
  EXPECT_EQ(reports, (std::vector<std::string>{"loaded a.qfm", "loaded b.qfm"}))
      << "a failed load without a failure callback reports nothing, and the queue goes on";
  EXPECT_EQ(pixelOf("shared.png"), 0xFF0000FFu);
  EXPECT_EQ(pixelOf("onlyA.png"), 0xFF00FF00u);
  EXPECT_EQ(library->getText("notes.xml"), "<x/>");
  EXPECT_FALSE(library->getText("shared.png")) << "a picture has no text";
  EXPECT_FALSE(library->getInstance("notes.xml")) << "a text makes no display object";
  EXPECT_FALSE(library->getInstance("never.png"));
  auto one = library->getInstance("shared.png"), two = library->getInstance("shared.png");
  ASSERT_TRUE(one && two);
  EXPECT_NE(one, two);
}

TEST_F(AssetLibraryTest, OnlyListedNamesRegisterAndABundleWithoutTheListStillCountsAsLoaded) {
  Bundle partial;
  partial.picture("listed.png", 2, 0xFFFFFFFF);
  // Written straight into the pictures, past the name list, so the bundle holds data for a name it
  // does not list.
  partial.pictures["unlisted.png"] = {2, 0xFFFFFFFF};
  // An empty name and one without data come first in the list; listed.png must still register
  // after them.
  partial.names.insert(partial.names.begin(), {"", "ghost.png"});
  writeFile("partial.qfm", partial.pack());
  Bundle listless;
  listless.withNameList = false;
  writeFile("listless.qfm", listless.picture("lost.png", 2, 0xFFFFFFFF).pack());
  // The literal is split because E is a hexadecimal digit and would otherwise become part of the
  // \x7f escape.
  writeFile("code.qfm", bytesOf("\x7f" "ELF not a library"));
  load("partial.qfm");
  load("listless.qfm");
  load("code.qfm");
  settle();
  // Missing names or a missing list leave a bundle "loaded"; just the file that is no library at
  // all fails.
  EXPECT_EQ(reports, (std::vector<std::string>{"loaded partial.qfm", "loaded listless.qfm", "failed code.qfm"}));
  EXPECT_TRUE(library->getInstance("listed.png"));
  EXPECT_FALSE(library->getInstance("unlisted.png"));
  EXPECT_FALSE(library->getInstance("lost.png"));
  EXPECT_TRUE(trace.contains("overlay", "listless.qfm is not a valid asset bundle"));
  EXPECT_TRUE(trace.contains("overlay", "No asset under ghost.png in partial.qfm"));
}

TEST_F(AssetLibraryTest, ANameEndingInFontdefRegistersTheFontBesideItUnderItsFamily) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", std::ios::binary);
  std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The test needs this system font installed and stops here without it.
  ASSERT_FALSE(font.empty());
  // The marker's name without "fontdef" is the family, and the font data sits under that family
  // plus ".qfm". The second marker has no such partner, so its family must not appear.
  writeFile("fonts.qfm", Bundle()
                             .text("Bundle Serif Testfontdef", "marker")
                             .text("Bundle Serif Test.qfm", font)
                             .text("Unpaired Testfontdef", "marker")
                             .pack());
  load("fonts.qfm");
  settle();
  auto families = qf::fonts::registeredFamilies();
  EXPECT_NE(std::find(families.begin(), families.end(), "Bundle Serif Test"), families.end());
  EXPECT_EQ(std::find(families.begin(), families.end(), "Unpaired Test"), families.end());
  EXPECT_EQ(library->getText("Bundle Serif Testfontdef"), "marker") << "the marker is an ordinary asset too";
}

TEST_F(AssetLibraryTest, TwoLibrariesKeepTheirOwnAssetsAndALibraryThatGoesReportsNothing) {
  writeFile("a.qfm", Bundle().picture("onlyA.png", 2, 0xFF00FF00).pack());
  auto other = std::make_shared<AssetLibrary>();
  load("a.qfm");
  other->loadAssetSWF("a.qfm", [this] { reports.push_back("other loaded a.qfm"); });
  // The library goes while its load is still waiting, so its callback must not run.
  other.reset();
  settle();
  EXPECT_EQ(reports, std::vector<std::string>{"loaded a.qfm"});
  EXPECT_EQ(pixelOf("onlyA.png"), 0xFF00FF00u);
  // A new library finds nothing, which shows that assets belong to the instance and not to the
  // process.
  EXPECT_FALSE(AssetLibrary().getInstance("onlyA.png"));
}

} // namespace
