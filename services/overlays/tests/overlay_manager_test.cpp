// The overlay manager and its overlays: bundles loaded one after another,
// locations applied (also late), the start menu, depth and scale on the
// stage, the general actions, the close rule, and bundles that fail.
#include "overlay_fixture.hpp"

#include "menu_screen_manager.hpp"
#include "services/overlays/overlay_manager.hpp"

#include <algorithm>

namespace {

using namespace overlay_test;
using services::ActionManager;
using services::OverlayManager;

// A description that names no start menu opens on root, so the overlays built from this text show
// the box with its tappable area. The second menu is there to prove that nothing but the start
// menu is put up.
const std::string BOX_MENU = R"(<menu id="root"><item type="static" medium="rectFilled" width="450" height="135"/>
    <item type="button" medium="rect" width="450" height="135" action="tapped"/></menu>
    <menu id="other"><item type="static" medium="rect" name="inOther"/></menu>)";

// Most tests run in one order: write the bundles into the scratch folder, register entries, settle
// the loop so that the loads finish, announce a game location, then read the stage, the call log
// and the trace. Steps swapped on purpose, such as a location before the settling, are the point
// of the test that swaps them.
class OverlayManagerTest : public OverlayTest {
protected:
  // Created on first use, so a test can set settings, stage size and variables before the manager
  // exists. Later calls return the same one until `made` is reset.
  std::shared_ptr<OverlayManager> manager() {
    if (!made) made = OverlayManager::create(hooks(), *fakes.port, *fakes.settings);
    return made;
  }
  // The overlay's display root, when it stands on the stage.
  std::shared_ptr<qf::DisplayObject> shown(const std::string& name) const {
    // Looks at direct children of the stage only and returns the first match, so a test about
    // duplicates has to count for itself. The game is skipped by identity, not by name.
    for (const auto& child : stage.children())
      if (child->name == name && child.get() != game.get()) return child;
    return nullptr;
  }
  // Callers pass the prefix with its trailing space, so that "load " matches the verb alone and
  // not a longer word that starts the same way.
  std::vector<std::string> overlayTrace(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : trace.texts("overlay"))
      if (line.starts_with(prefix)) out.push_back(line);
    return out;
  }
  bool wroteDebug(const std::string& line) const {
    // The call log wraps the text as host.textDebug(...), so the whole wrapped line is compared
    // and a partial text does not match.
    std::vector<std::string> lines = debugLines();
    return std::find(lines.begin(), lines.end(), "host.textDebug(" + line + ")") != lines.end();
  }
  // As a member of the derived class it is released before the base's stage and fakes, which the
  // manager's hooks and references point into. Resetting it is how a test lets the manager go
  // early.
  std::shared_ptr<OverlayManager> made;
};

TEST_F(OverlayManagerTest, BundlesLoadOneAfterAnotherInTheOrderOfTheirEntries) {
  for (const char* name : {"first", "second", "third"})
    writeOverlay(name, description(R"(visibleOn="main_menu")", BOX_MENU));
  manager()->registerOverlay("first");
  // No file of this name is written, so this entry must fail without stopping the queue behind it.
  manager()->registerOverlay("missing");
  // An entry is the name, then the vertical and the horizontal alignment; only the name goes into
  // the file name, giving second.qfm.
  manager()->registerOverlay("second,top,left");
  manager()->registerOverlay("third");
  // Has to be checked before settling: at this point the first load is still posted, and the other
  // three entries must not have asked for their paths.
  EXPECT_EQ(fakes.calls.of("files"), std::vector<std::string>{"files.getFilePath(first.qfm)"})
      << "the next bundle starts only when the one before has finished";
  settle();
  EXPECT_EQ(fakes.calls.of("files"),
            (std::vector<std::string>{"files.getFilePath(first.qfm)", "files.getFilePath(missing.qfm)",
                                      "files.getFilePath(second.qfm)", "files.getFilePath(third.qfm)"}));
  // The missing bundle had its path asked for above but leaves no load line, as there was nothing
  // to load.
  EXPECT_EQ(overlayTrace("load "), (std::vector<std::string>{"load first", "load second", "load third"}));
  EXPECT_EQ(debugLines().front(), "host.textDebug(registering overlay:first)");
}

TEST_F(OverlayManagerTest, AnOverlayShowsAtItsLocationsAtItsDepthAndALateBundleTakesTheLatestLocation) {
  writeOverlay("promo", description(R"(visibleOn="main_menu,game_end" width="450" height="135" alignX="right")", BOX_MENU));
  // With the game these make four children, so index 1 below can come only from an insertion at
  // that depth, not from appending on top.
  for (int i = 0; i < 3; ++i) stage.addChild(qf::make<qf::Sprite>());
  manager()->registerOverlay("promo");
  // Both locations arrive before the bundle has loaded. Only the later one, main_menu, may count
  // once it has, since the overlay does not list playing.
  manager()->checkOverlaysWithGameLocation("playing");
  manager()->checkOverlaysWithGameLocation("main_menu");
  EXPECT_FALSE(shown("promo")) << "nothing shows before the bundle is there";
  settle();
  auto root = shown("promo");
  ASSERT_TRUE(root);
  EXPECT_EQ(stage.getChildIndex(root.get()), 1) << "directly above the game";
  EXPECT_DOUBLE_EQ(root->x, 0);
  auto box = manager()->overlays()[0]->menuManager();
  // The right edge is 1024 - 450 = 574. The offset sits on the box inside the root, which itself
  // stays at 0; without an alignY the box is at the top.
  EXPECT_DOUBLE_EQ(box->x, 574);
  EXPECT_DOUBLE_EQ(box->y, 0);

  // The root is at index 1, so this takes it out and appends it as the last child.
  stage.addChild(root->parent()->removeChildAt(1)); // something put it on top meanwhile
  manager()->checkOverlaysWithGameLocation("game_end");
  EXPECT_EQ(stage.getChildIndex(root.get()), 1) << "a showing moves it back to its depth";
  manager()->checkOverlaysWithGameLocation("playing");
  EXPECT_FALSE(shown("promo"));
  // One showing is the late one after loading, the other is game_end. The early playing adds no
  // hide line, because nothing was on the stage to hide.
  EXPECT_EQ(overlayTrace("show ").size(), 2u);
  EXPECT_EQ(overlayTrace("hide "), std::vector<std::string>{"hide promo"});
  EXPECT_TRUE(wroteDebug("Check overlay with location of:main_menu"));
}

// What the test reward video asks before it hands its outcome to an overlay.
TEST_F(OverlayManagerTest, AnOverlayMayShowWhereItIsVisibleWhileLoadingAndUntilClosedForGood) {
  writeOverlay("promo", description(R"(visibleOn="main_menu")", BOX_MENU));
  EXPECT_FALSE(manager()->mayShowAt("main_menu")) << "no overlay at all";
  manager()->registerOverlay("missing");
  manager()->registerOverlay("promo");
  // Neither bundle has finished, so the description that would rule out this location is not known
  // yet.
  EXPECT_TRUE(manager()->mayShowAt("playing")) << "a bundle still loading may show anywhere";
  settle();
  EXPECT_TRUE(manager()->mayShowAt("main_menu"));
  // A failed load must stop counting as loading, or the missing bundle would keep answering yes
  // for every location.
  EXPECT_FALSE(manager()->mayShowAt("playing")) << "neither the loaded promo nor the missing bundle shows there";
}

TEST_F(OverlayManagerTest, TheLayerPositionAutoHideAndTheSettingEntrysAlignmentsDecideWhereItStands) {
  // The description asks for left and top so that the entry's center and right, given below,
  // visibly override both.
  writeOverlay("top", description(R"(visibleOn="main_menu" layerPosition="99" autoHide="false" width="450" height="135" alignX="left" alignY="top")", BOX_MENU));
  writeOverlay("floor", description(R"(visibleOn="main_menu" layerPosition="nothing")", BOX_MENU));
  stage.addChild(qf::make<qf::Sprite>());
  stage.addChild(qf::make<qf::Sprite>());
  manager()->registerOverlay("top,center,right");
  manager()->registerOverlay("floor");
  settle();
  manager()->checkOverlaysWithGameLocation("main_menu");
  auto top = shown("top");
  ASSERT_TRUE(top && shown("floor"));
  EXPECT_EQ(stage.getChildIndex(shown("floor").get()), 1) << "a layer position that is no number counts as 1";
  // 99 is clamped to the end of the child list. Counting from the current number of children keeps
  // this true with the floor overlay also inserted beneath.
  EXPECT_EQ(stage.getChildIndex(top.get()), int(stage.numChildren()) - 1) << "99 puts it on top";
  auto box = manager()->overlays()[0]->menuManager();
  EXPECT_DOUBLE_EQ(box->x, 574) << "the entry's alignments win over the description's";
  // Centred vertically: (600 - 135) / 2 = 232.5, with the half pixel kept.
  EXPECT_DOUBLE_EQ(box->y, 232.5);
  manager()->checkOverlaysWithGameLocation("playing");
  EXPECT_TRUE(shown("top")) << "autoHide false leaves it where it is";
  EXPECT_FALSE(shown("floor"));
}

TEST_F(OverlayManagerTest, UnderNoScaleForcedTheOverlayIsScaledByStageOverDesignSize) {
  // The setting alone decides whether the overlay is scaled; the test with two managers shows the
  // same stage size without it giving a scale of 1.
  fakes.settings->values["stg"] = "noScaleForced";
  stage.setScaleMode(qf::ScaleMode::NoScale);
  // Twice the 1024 by 600 design area in both directions, hence 2048 / 1024 = 2 and 1200 / 600 = 2
  // below.
  stage.setWindowSize(2048, 1200);
  writeOverlay("promo", description(R"(visibleOn="main_menu")", BOX_MENU));
  manager()->registerOverlay("promo");
  settle();
  manager()->checkOverlaysWithGameLocation("main_menu");
  ASSERT_TRUE(shown("promo"));
  EXPECT_DOUBLE_EQ(shown("promo")->scaleX, 2);
  EXPECT_DOUBLE_EQ(shown("promo")->scaleY, 2);
}

// Each manager is handed its own port and settings: nothing of one reaches the other.
TEST_F(OverlayManagerTest, TwoManagersSideBySideEachHearTheirOwnSettingsAndReachTheirOwnPort) {
  fakes.settings->values["stg"] = "noScaleForced";
  stage.setScaleMode(qf::ScaleMode::NoScale);
  stage.setWindowSize(2048, 1200);
  fakes::RecordingServices otherFakes;
  qf::Stage otherStage{2048, 1200};
  otherFakes.port->onStage = &otherStage;
  writeOverlay("promo", description(R"(visibleOn="main_menu")", BOX_MENU));
  // Made directly, because manager() keeps just one. It uses the same hooks, so only port and
  // settings differ. Declared after the other fakes and stage, it is released before them.
  auto other = OverlayManager::create(hooks(), *otherFakes.port, *otherFakes.settings);
  manager()->registerOverlay("promo");
  other->registerOverlay("promo");
  settle();
  manager()->checkOverlaysWithGameLocation("main_menu");
  other->checkOverlaysWithGameLocation("main_menu");

  ASSERT_TRUE(shown("promo"));
  EXPECT_DOUBLE_EQ(shown("promo")->scaleX, 2) << "this manager's settings say noScaleForced";
  // This stage has no game sprite, so the default layer position of 1 is clamped to 0 and the
  // overlay is the only child.
  ASSERT_EQ(otherStage.numChildren(), 1u);
  EXPECT_EQ(otherStage.getChildAt(0)->name, "promo");
  EXPECT_DOUBLE_EQ(otherStage.getChildAt(0)->scaleX, 1) << "the other's settings have no stg";
  // Exactly one, so the second manager has not put its overlay of the same name on this stage too.
  EXPECT_EQ(std::count_if(stage.children().begin(), stage.children().end(),
                          [](const auto& child) { return child->name == "promo"; }),
            1);
  for (const fakes::RecordingServices* heard : {&fakes, &otherFakes}) {
    EXPECT_EQ(heard->calls.of("host.textDebug(registering overlay:").size(), 1u);
    EXPECT_EQ(heard->calls.of("host.textDebug(Check overlay with location of:main_menu)").size(), 1u);
  }
}

TEST_F(OverlayManagerTest, EveryShowingStartsAgainAtTheStartMenuTheDeviceStoreChooses) {
  // The replaceText hook turns {notifyChannel} into this text, which is then the key looked up in
  // the device store.
  variables["notifyChannel"] = "news_words";
  writeOverlay("promo", description(R"(visibleOn="main_menu")",
                                    R"(<menu id="101"><item type="static" medium="rect" name="yes"/></menu>
                                       <menu id="102"><item type="static" medium="rect" name="no"/></menu>)",
                                    R"(<initialMenu type="determinedByVariable" varName="{notifyChannel}" ifTrue="101" ifFalse="102"/>)"));
  manager()->registerOverlay("promo");
  settle();
  // The first item's name tells which menu is up: "yes" belongs to 101 and "no" to 102. It is read
  // afresh on each call, since a showing can change the current menu.
  auto itemName = [&] { return manager()->overlays()[0]->menuManager()->current()->items().at(0)->name; };
  manager()->checkOverlaysWithGameLocation("main_menu");
  // Nothing is stored under the key yet, which counts as false.
  EXPECT_EQ(itemName(), "no");
  fakes.deviceStore->values.set("news_words", "true");
  // Stands for a player who has moved to another menu. The next showing must leave it and choose
  // again from the stored value.
  manager()->overlays()[0]->showMenu("102");
  manager()->checkOverlaysWithGameLocation("main_menu");
  EXPECT_EQ(itemName(), "yes") << "the same location again brings the start menu back";
  // Stored as a boolean this time, not as text.
  fakes.deviceStore->values.set("news_words", true);
  manager()->checkOverlaysWithGameLocation("main_menu");
  EXPECT_EQ(itemName(), "no") << "only the text \"true\" counts";
  // The hook now returns null. The text "true" is stored all the same, so a "yes" here would mean
  // the store was reached past the hook.
  withStore = false;
  fakes.deviceStore->values.set("news_words", "true");
  manager()->checkOverlaysWithGameLocation("main_menu");
  EXPECT_EQ(itemName(), "no") << "without a device store";
}

TEST_F(OverlayManagerTest, TheGeneralActionsReachTheDeviceStoreTheAppPageAndTheRewardVideo) {
  std::shared_ptr<ActionManager> actions = manager()->actions();
  // Actions are split at semicolons and arguments at commas, and spaces are kept, so the key
  // written is " spaced" with its leading space.
  actions->doAction("setVar, spaced,on;openApp,com.quillfern.bubble;rewardedVideoSuccess;rewardedVideoFail");
  EXPECT_EQ(fakes.deviceStore->values.find(" spaced")->toString(), "on");
  EXPECT_EQ(fakes.calls.of("deviceStore.flush").size(), 1u);
  EXPECT_EQ(fakes.calls.of("wrapper"), std::vector<std::string>{"wrapper.onOpenAppPurchasePage(com.quillfern.bubble)"});
  EXPECT_EQ(fakes.calls.of("rewardAdManager"),
            (std::vector<std::string>{"rewardAdManager.videoSuccess()", "rewardAdManager.videoFail()"}));
  EXPECT_TRUE(wroteDebug("Opening app:com.quillfern.bubble"));

  withStore = false;
  fakes.calls.clear();
  actions->doAction("setVar,a,b;setVar,short");
  EXPECT_TRUE(fakes.calls.of("deviceStore").empty());

  // The action counts as handled although it only writes a debug line, hence no "Unhandled action"
  // in the trace.
  actions->doAction("showQuickLaunchSettings");
  EXPECT_EQ(debugLines().back(),
            "host.textDebug(The lock-screen launcher's settings are not available on this device)");
  EXPECT_FALSE(trace.contains("overlay", "Unhandled action: showQuickLaunchSettings"));

  // The store is given back first, so that the silence below can come only from the manager being
  // gone.
  withStore = true;
  // The local `actions` keeps the action manager alive beyond its overlay manager, so its
  // registered handlers still get called and must do nothing.
  made.reset();
  fakes.calls.clear();
  actions->doAction("setVar,a,b;openApp,x;rewardedVideoFail");
  EXPECT_TRUE(fakes.calls.calls().empty()) << "a manager that is gone acts no more";
}

TEST_F(OverlayManagerTest, TheTwoNotificationOverlaysStayClosedForTheRunOnceClosedOthersComeBack) {
  for (const char* name : {"notifyDynamic", "notifyHiddenObject", "quickLaunch"})
    writeOverlay(name, description(R"(visibleOn="main_menu")", BOX_MENU));
  for (const char* entry : {"notifyDynamic", "notifyHiddenObject", "quickLaunch", "notifyDynamic,top,right"})
    manager()->registerOverlay(entry);
  settle();
  manager()->checkOverlaysWithGameLocation("main_menu");
  auto count = [&](const std::string& name) {
    return std::count_if(stage.children().begin(), stage.children().end(),
                         [&](const auto& child) { return child->name == name; });
  };
  EXPECT_EQ(count("notifyDynamic"), 2) << "a name listed twice makes two overlays";

  // Both action names close by overlay name. One call takes down both overlays named
  // notifyDynamic, and a name that nobody has is passed over.
  manager()->actions()->doAction(
      "closeOverlay,notifyDynamic;close,notifyHiddenObject;close,quickLaunch;closeOverlay,nobody");
  EXPECT_EQ(count("notifyDynamic") + count("notifyHiddenObject") + count("quickLaunch"), 0);
  manager()->checkOverlaysWithGameLocation("main_menu");
  EXPECT_EQ(count("notifyDynamic"), 0);
  EXPECT_EQ(count("notifyHiddenObject"), 0);
  // Closing removes this one only until the next location it lists.
  EXPECT_EQ(count("quickLaunch"), 1);
}

TEST_F(OverlayManagerTest, ABundleThatCannotServeLeavesItsOverlayHiddenWithOneDebugLineAndTheOthersWork) {
  writeOverlay("good", description(R"(visibleOn="main_menu")", BOX_MENU));
  writeFile("damaged.qfm", bytesOf("PK\x03\x04 not really a zip"));
  // Packs the description properly but leaves out the assetNameArray entry, so the bundle opens
  // and yet is not accepted.
  Bundle listless;
  listless.withNameList = false;
  writeFile("listless.qfm", listless.text("listless.xml", description(R"(visibleOn="main_menu")", BOX_MENU)).pack());
  // A bundle that loads in full but has no entry called nodescription.xml.
  writeFile("nodescription.qfm", Bundle().picture("pic", 4, 0xFFFFFFFF).pack());
  // The config element is never closed, so the XML parser rejects the text; the next one parses
  // but has the wrong root element.
  writeOverlay("garbled", "<promotion><config visibleOn=\"main_menu\"></promotion>");
  writeOverlay("wrongroot", "<overlay/>");
  const std::vector<std::string> broken{"missing", "damaged", "listless", "nodescription", "garbled", "wrongroot", ""};
  for (const std::string& name : broken) manager()->registerOverlay(name);
  // Registered last, so it loads only if each failure before it lets the queue go on.
  manager()->registerOverlay("good");
  manager()->checkOverlaysWithGameLocation("main_menu");
  settle();
  EXPECT_TRUE(shown("good"));
  for (const std::string& name : broken) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(shown(name));
    std::size_t lines = 0;
    for (const std::string& line : debugLines())
      if (line.starts_with("host.textDebug(Overlay failed to load: " + name + " (")) ++lines;
    // The opening bracket in the prefix ends the name, so the empty name does not match the lines
    // of the others. Exactly one line means that a failure is neither silent nor repeated.
    EXPECT_EQ(lines, 1u);
  }
  EXPECT_TRUE(trace.contains("overlay", "listless.qfm is not a valid asset bundle"));
}

TEST_F(OverlayManagerTest, ALocationBeforeAnyOverlayOnlyMakesTheManagerWithItsActions) {
  manager()->checkOverlaysWithGameLocation("main_menu");
  for (const char* action : {"setVar", "openApp", "closeOverlay", "close", "rewardedVideoSuccess", "rewardedVideoFail"})
    EXPECT_TRUE(manager()->actions()->isHandled(action)) << action;
  // Only the game stands there: a location with no overlays registered adds nothing to the stage.
  EXPECT_EQ(stage.numChildren(), 1u);
}

} // namespace
