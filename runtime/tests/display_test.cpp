// The display tree: structure, transforms, event phases, hit testing and pointer input.
#include "qf/graphics.hpp"
#include "qf/input_events.hpp"
#include "qf/loop.hpp"
#include "qf/script_driver.hpp"
#include "qf/stage.hpp"
#include "qf/tween.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qf;

namespace {
// The rectangle is drawn from the sprite's own origin, so x and y place its top-left corner in the
// parent. A box at 50,50 of size 40 by 40 covers 50 to 90 on both axes, which is what the hit
// tests below reckon with.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h) {
  auto s = make<Sprite>();
  s->name = name;
  s->x = x;
  s->y = y;
  s->graphics().beginFill(0x3366CC);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  return s;
}
} // namespace

TEST(DisplayTree, AddMovesRemoveAndIndexes) {
  auto a = make<Sprite>(), b = make<Sprite>();
  auto c1 = make<Shape>(), c2 = make<Shape>(), c3 = make<Shape>();
  c1->name = "one";
  c2->name = "two";
  c3->name = "two";
  a->addChild(c1);
  a->addChild(c2);
  // Index 0 puts c3 before the others, so the list is c3, c1, c2 and a search for "two" meets c3
  // before c2.
  a->addChildAt(c3, 0);
  EXPECT_EQ(a->getChildByName("two"), c3); // the first of that name
  // raise moves c3 to the end of the list, giving c1, c2, c3.
  a->raise(c3.get());
  EXPECT_EQ(a->getChildIndex(c3.get()), 2);
  b->addChild(c1); // moves
  EXPECT_EQ(a->numChildren(), 2u);
  EXPECT_EQ(c1->parent(), b.get());
  // c1's parent is b by now, so this asks b to take itself as a child. It must throw, since the
  // tree would otherwise hold a cycle.
  EXPECT_THROW(c1->parent()->addChild(b), std::invalid_argument);
  // c1 already belongs to b, so a has nothing to remove and answers null instead of throwing.
  EXPECT_EQ(a->removeChild(c1.get()), nullptr);
  EXPECT_EQ(a->removeChildAt(0), c2);
  EXPECT_EQ(c2->parent(), nullptr);
}

TEST(DisplayTree, StageEventsReachTheWholeSubtree) {
  Stage stage(100, 100);
  auto parent = make<Sprite>();
  auto child = make<Sprite>();
  parent->addChild(child);
  std::vector<std::string> seen;
  parent->on(Event::ADDED_TO_STAGE, [&](Event&) { seen.push_back("parent+"); });
  child->on(Event::ADDED_TO_STAGE, [&](Event&) { seen.push_back("child+"); });
  parent->on(Event::REMOVED_FROM_STAGE, [&](Event&) { seen.push_back("parent-"); });
  child->on(Event::REMOVED_FROM_STAGE, [&](Event&) { seen.push_back("child-"); });
  // Only parent is added to the stage; child gets there through it and must still hear its own
  // event.
  stage.addChild(parent);
  EXPECT_TRUE(child->onStage());
  stage.removeChild(parent.get());
  EXPECT_FALSE(child->onStage());
  // Arrival is heard from the parent down and removal from the child up. Each listener runs once,
  // so a child's event does not reach the parent's listener as well.
  EXPECT_EQ(seen, (std::vector<std::string>{"parent+", "child+", "child-", "parent-"}));
}

TEST(DisplayTree, TransformsAndBounds) {
  auto outer = make<Sprite>();
  outer->x = 100;
  outer->scaleX = outer->scaleY = 2;
  auto inner = box("inner", 10, 5, 20, 10);
  outer->addChild(inner);
  // The inner origin lies at 10,5 in outer, doubles to 20,10, and is then moved by outer's x: 100
  // + 20 = 120 across and 10 down.
  Point g = inner->localToGlobal({0, 0});
  EXPECT_DOUBLE_EQ(g.x, 120);
  EXPECT_DOUBLE_EQ(g.y, 10);
  // A null space means global coordinates, so the 20 by 10 drawing is measured at twice its size.
  EXPECT_EQ(inner->getBounds(nullptr), (Rect{120, 10, 40, 20}));
  EXPECT_DOUBLE_EQ(outer->width(), 40);
  // Setting the width works through the scale: the content is 20 wide, so 80 needs a scaleX of 4.
  // scaleY stays at 2.
  outer->setWidth(80);
  EXPECT_DOUBLE_EQ(outer->scaleX, 4);
  inner->rotation = 90;
  // Measured in outer's space, outer's own scale does not count. The quarter turn swaps the sides,
  // so the 20 by 10 box is 10 wide.
  EXPECT_NEAR(inner->getBounds(outer.get()).width, 10, 1e-9);
  // The round trip passes through an uneven scale and a rotation, where doubles round, hence the
  // comparison within 1e-9.
  Point back = inner->globalToLocal(inner->localToGlobal({3, 4}));
  EXPECT_NEAR(back.x, 3, 1e-9);
  EXPECT_NEAR(back.y, 4, 1e-9);
}

TEST(DisplayTree, AlphaIsKeptUnclamped) {
  Shape s;
  // A value outside 0 to 1 must read back exactly as written, so code that counts alpha up or down
  // sees its own numbers again.
  s.alpha = 4;
  EXPECT_EQ(s.alpha, 4);
  s.alpha = -1;
  EXPECT_EQ(s.alpha, -1);
}

TEST(DisplayEvents, CaptureTargetBubbleOrderAndStops) {
  Stage stage(100, 100);
  auto mid = make<Sprite>(), leaf = make<Sprite>();
  stage.addChild(mid);
  mid->addChild(leaf);
  std::vector<std::string> seen;
  // The returned listener outlives this call, so it copies who, while seen is shared by reference.
  // The phase is added as a number: 1 for capture, 2 for the target, 3 for bubbling, so "mid3" is
  // mid hearing the event on its way up.
  auto record = [&](const std::string& who) {
    return [&, who](Event& e) { seen.push_back(who + std::to_string(int(e.eventPhase()))); };
  };
  stage.on("ping", record("stage"), true);
  mid->on("ping", record("mid"), true);
  leaf->on("ping", record("leafCapture"), true); // not heard: capture on the target itself
  leaf->on("ping", record("leaf"));
  mid->on("ping", record("mid"));
  stage.on("ping", record("stage"));
  leaf->dispatchEvent(Event("ping", true));
  EXPECT_EQ(seen, (std::vector<std::string>{"stage1", "mid1", "leaf2", "mid3", "stage3"}));

  seen.clear();
  // An event that does not bubble still passes down through the capture listeners; only the way
  // back up is left out.
  leaf->dispatchEvent(Event("ping", false));
  EXPECT_EQ(seen, (std::vector<std::string>{"stage1", "mid1", "leaf2"}));

  seen.clear();
  // stopPropagation takes effect between objects, not between listeners: mid's second listener
  // still runs, but the event never gets down to leaf.
  mid->on("stop", [&](Event& e) { seen.push_back("midStops"); e.stopPropagation(); }, true);
  mid->on("stop", [&](Event&) { seen.push_back("midSecond"); }, true);
  leaf->on("stop", [&](Event&) { seen.push_back("leaf"); });
  leaf->dispatchEvent(Event("stop", true));
  EXPECT_EQ(seen, (std::vector<std::string>{"midStops", "midSecond"}));
}

TEST(DisplayEvents, ListenerMayDetachItsOwnObjectDuringDispatch) {
  Stage stage(100, 100);
  auto mid = make<Sprite>();
  // The test holds the leaf only weakly, so once the block ends the tree is its owner and removing
  // it drops that ownership in the middle of its own dispatch.
  std::weak_ptr<Sprite> weakLeaf;
  int bubbled = 0;
  {
    auto leaf = make<Sprite>();
    weakLeaf = leaf;
    stage.addChild(mid);
    mid->addChild(leaf);
    // The listener goes through weakLeaf because a shared pointer captured here would make the
    // leaf own itself, and it could never expire.
    leaf->on("go", [&](Event&) { mid->removeChild(weakLeaf.lock().get()); });
    mid->on("go", [&](Event&) { ++bubbled; });
  }
  // The temporary from lock() lives until the end of this statement, so the leaf lasts through the
  // dispatch and is gone right after it.
  weakLeaf.lock()->dispatchEvent(Event("go", true));
  EXPECT_EQ(bubbled, 1); // the path was fixed when the dispatch began
  EXPECT_TRUE(weakLeaf.expired());
}

TEST(DisplayEvents, EnterFrameIsBroadcastEvenOffStage) {
  Loop::instance().useManualClock();
  Stage stage(100, 100);
  // The loop is shared by the whole program and the handler refers to the local stage, so the
  // handler has to be cleared before the test returns.
  Loop::instance().setFrameHandler([&] { stage.runFrame(); });
  // This sprite never gets a parent; the frame event must find it without walking the stage's
  // tree.
  auto off = make<Sprite>();
  int frames = 0;
  off->on(Event::ENTER_FRAME, [&](Event&) { ++frames; });
  Loop::instance().runFrames(3);
  EXPECT_EQ(frames, 3);
  Loop::instance().setFrameHandler(nullptr);
}

// Three nested boxes with known places in stage coordinates: panel from 0 to 200, button from 50
// to 90, icon from 55 to 65, on both axes. Every test gets a new set and an empty log, in which
// entries read as type and name, such as "click:icon".
class PointerTest : public ::testing::Test {
protected:
  void SetUp() override {
    Loop::instance().useManualClock();
    panel = box("panel", 0, 0, 200, 200);
    button = box("button", 50, 50, 40, 40);
    icon = box("icon", 5, 5, 10, 10);
    stage.addChild(panel);
    panel->addChild(button);
    button->addChild(icon);
    for (auto* o : {static_cast<EventDispatcher*>(&stage), static_cast<EventDispatcher*>(panel.get()),
                    static_cast<EventDispatcher*>(button.get()), static_cast<EventDispatcher*>(icon.get())}) {
      for (auto* type : {MouseEvent::MOUSE_DOWN, MouseEvent::CLICK, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT}) {
        // Presses and clicks bubble, so they are logged only where the listener's object is the
        // target, which gives one entry for each. Rolls are logged wherever they are heard, to
        // show their order along the chain.
        o->on(type, [this, o, type](Event& e) {
          if (e.currentTarget() == e.target() || std::string(type) == MouseEvent::ROLL_OVER ||
              std::string(type) == MouseEvent::ROLL_OUT)
            log.push_back(std::string(type) + ":" + nameOf(o));
        });
      }
    }
  }
  // The stage is recognised by its address. Anything else is cast without a check, so only display
  // objects may be passed in.
  std::string nameOf(EventDispatcher* d) {
    if (d == &stage) return "stage";
    return static_cast<DisplayObject*>(d)->name;
  }
  Stage stage{400, 300};
  std::shared_ptr<Sprite> panel, button, icon;
  std::vector<std::string> log;
};

TEST_F(PointerTest, TargetIsTheDeepestInteractiveObject) {
  // 57,57 lies in all three boxes and the innermost wins. Each later point leaves one box fewer,
  // until 300,250 is on bare stage and gives null rather than the stage.
  EXPECT_EQ(stage.hitTarget({57, 57}), icon.get());
  EXPECT_EQ(stage.hitTarget({80, 80}), button.get());
  EXPECT_EQ(stage.hitTarget({150, 150}), panel.get());
  EXPECT_EQ(stage.hitTarget({300, 250}), nullptr);
}

TEST_F(PointerTest, HiddenMouseDisabledAndMouseChildrenRules) {
  icon->visible = false;
  EXPECT_EQ(stage.hitTarget({57, 57}), button.get());
  icon->visible = true;
  // With mouseChildren off the icon still lies under the point, but the hit is credited to the
  // button that holds it.
  button->mouseChildren = false;
  EXPECT_EQ(stage.hitTarget({57, 57}), button.get());
  button->mouseChildren = true;
  button->mouseEnabled = false; // its own drawing passes the pointer on; its children still take it
  EXPECT_EQ(stage.hitTarget({80, 80}), panel.get());
  EXPECT_EQ(stage.hitTarget({57, 57}), icon.get());
  // Hiding the panel takes its whole subtree out of hit testing, although button and icon are
  // still marked visible.
  panel->visible = false;
  EXPECT_EQ(stage.hitTarget({57, 57}), nullptr);
}

TEST_F(PointerTest, ShapesBelongToTheirInteractiveParent) {
  auto deco = make<Shape>();
  deco->graphics().beginFill(0);
  deco->graphics().drawCircle(0, 0, 10);
  deco->x = deco->y = 170;
  panel->addChild(deco);
  // A Shape is never the target itself: a hit on its drawing counts for the sprite that contains
  // it.
  EXPECT_EQ(stage.hitTarget({170, 170}), panel.get());
  // Shape-accurate: the corner of the circle's box is not on the circle.
  panel->mouseEnabled = false;
  stage.addChild(deco);
  // The point is 9 right of and 9 below the centre, so it is inside the 20 by 20 box but about
  // 12.7 away, beyond the radius of 10. The panel also covers this point, which is why its mouse
  // input was turned off first.
  EXPECT_EQ(stage.hitTarget({179, 179}), nullptr);
}

TEST_F(PointerTest, ObjectsScaledToNothingTakeNoPointer) {
  // A cover grown from nothing, over the whole panel once full.
  auto cover = box("cover", 0, 0, 200, 200);
  // A zero scale flattens the box to a line, and its matrix has no inverse to bring a point back
  // into the box's own space. Lying on top, it must still let the objects beneath be hit.
  cover->scaleY = 0;
  panel->addChild(cover);
  EXPECT_EQ(stage.hitTarget({57, 57}), icon.get());
  EXPECT_EQ(stage.hitTarget({150, 150}), panel.get());
  EXPECT_FALSE(cover->hitTestPoint(150, 150, true));
  // Inside a container that takes the pointer as a whole, it lends it no area.
  panel->mouseChildren = false;
  // With the button hidden, only the panel's own drawing and the flat cover are left to answer for
  // the panel.
  button->visible = false;
  EXPECT_EQ(stage.hitTarget({300, 250}), nullptr);
  EXPECT_EQ(stage.hitTarget({150, 150}), panel.get());
  stage.addChild(cover);
  cover->x = 250;
  EXPECT_EQ(stage.hitTarget({300, 250}), nullptr);
  // At half scale the cover is 100 high and spans 250 to 450 across, so 300,50 now falls on it.
  cover->scaleY = 0.5;
  EXPECT_EQ(stage.hitTarget({300, 50}), cover.get());
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameObjectAndRollsFollowTheChain) {
  stage.pointerMove({57, 57});
  stage.pointerPress({57, 57});
  stage.pointerRelease({57, 57});
  // The second press goes down on the icon but is released over the panel, so no click is logged,
  // not even for the panel that contains both points.
  stage.pointerPress({57, 57});
  stage.pointerMove({150, 150});
  stage.pointerRelease({150, 150});
  // Entering rolls over from the outermost box inward, and leaving rolls out from the innermost
  // outward. The panel stays under the pointer throughout, so it gets no rollOut.
  EXPECT_EQ(log, (std::vector<std::string>{"rollOver:panel", "rollOver:button", "rollOver:icon", "mouseDown:icon",
                                           "click:icon", "mouseDown:icon", "rollOut:icon", "rollOut:button"}));
}

TEST_F(PointerTest, ListenersMayDropObjectsThatStillAwaitTheirPointerEvents) {
  // A menu that closes (and is dropped) as the pointer leaves its item, and a
  // dialog that a focus listener drops while its button is being pressed.
  std::vector<std::string> heard;
  std::weak_ptr<DisplayObject> menuRef, dialogRef;
  {
    auto menu = box("menu", 250, 0, 100, 100), item = box("item", 0, 0, 50, 20);
    menu->addChild(item);
    stage.addChild(menu);
    // The listener keeps a raw pointer to the menu. A shared one would keep the menu alive through
    // its own item and hide what is being tested.
    item->on(MouseEvent::ROLL_OUT, [this, m = menu.get()](Event&) { stage.removeChild(m); });
    menu->on(MouseEvent::ROLL_OUT, [&](Event&) { heard.push_back("rollOut:menu"); });
    auto dialog = box("dialog", 250, 200, 100, 100);
    stage.addChild(dialog);
    dialog->on(MouseEvent::MOUSE_DOWN, [&](Event&) { heard.push_back("mouseDown:dialog"); });
    panel->on(FocusEvent::FOCUS_OUT, [this, d = dialog.get()](Event&) { stage.removeChild(d); });
    menuRef = menu;
    dialogRef = dialog;
  }
  stage.pointerMove({255, 5});
  // 300,150 is below the menu, so both item and menu are left. The item hears it first and removes
  // the menu, which must still get its own rollOut.
  stage.pointerMove({300, 150});
  // The panel needs the focus beforehand, so that pressing the dialog takes it away and runs the
  // listener that removes the dialog.
  stage.setFocus(panel.get());
  stage.pointerPress({300, 250});
  EXPECT_EQ(heard, (std::vector<std::string>{"rollOut:menu", "mouseDown:dialog"}));
  // Both objects must be gone once the release is over: nothing in the stage may hold on to a
  // pressed or rolled-over object beyond that.
  stage.pointerRelease({300, 150});
  EXPECT_TRUE(menuRef.expired());
  EXPECT_TRUE(dialogRef.expired());
}

TEST_F(PointerTest, PointerPositionIsUpdatedBeforeDispatch) {
  Point seen;
  button->on(MouseEvent::MOUSE_DOWN, [&](Event&) { seen = {button->mouseX(), button->mouseY()}; });
  // No move comes first, so the press itself has to set the position. In the button's space 60,70
  // becomes 10,20, because the button starts at 50,50.
  stage.pointerPress({60, 70});
  EXPECT_EQ(seen, (Point{10, 20}));
}

TEST_F(PointerTest, ScriptTargetsByPathNameAndPoint) {
  ScriptDriver driver(stage);
  std::string err;
  // A dotted path follows names down from the stage and resolves to the middle of the object: the
  // icon spans 55 to 65, so 60,60.
  EXPECT_EQ(driver.resolveTarget("panel.button.icon", &err), (Point{60, 60}));
  EXPECT_EQ(driver.resolveTarget("**/button", &err), (Point{70, 70}));
  EXPECT_EQ(driver.resolveTarget("12,34", &err), (Point{12, 34}));
  EXPECT_FALSE(driver.resolveTarget("panel.nothing", &err));
  EXPECT_EQ(err, "unknown target \"panel.nothing\"");
  // A hidden object cannot be aimed at, so its name no longer resolves.
  icon->visible = false;
  EXPECT_FALSE(driver.resolveTarget("**/icon", &err));

  EXPECT_TRUE(driver.run("click panel.button"));
  EXPECT_EQ(log.back(), "click:button");
  EXPECT_FALSE(driver.run("click **/missing"));
  EXPECT_TRUE(driver.failed());
  // The first number is the largest signed 64-bit integer; the second is 2 to the power 53 plus 1,
  // the first whole number a double cannot hold. Both must be refused with the command quoted in
  // the message. Each gets its own driver, as the outer one has already failed.
  for (const char* tooFar : {"advance 9223372036854775807", "advance 9007199254740993"}) {
    ScriptDriver driver(stage);
    EXPECT_FALSE(driver.run(tooFar));
    EXPECT_NE(driver.error().find("\"" + std::string(tooFar) + "\" would take the clock past its end"),
              std::string::npos)
        << driver.error();
  }
  std::string loadErr;
  EXPECT_FALSE(ScriptDriver(stage).load("advance 10\n# fine\njump 3\n", &loadErr));
  EXPECT_EQ(loadErr, "line 3: unknown command \"jump\"");
}

TEST_F(PointerTest, DumpListsEveryObject) {
  ScriptDriver driver(stage);
  std::string dump = driver.dumpTree();
  EXPECT_NE(dump.find("0 Stage \"\""), std::string::npos);
  // Each level indents by two spaces and prints its depth, so the button, two levels below the
  // stage, has four spaces and a 2.
  EXPECT_NE(dump.find("    2 Sprite \"button\" 50,50,40,40 visible=1 alpha=1"), std::string::npos) << dump;

  // A name with line breaks, tabs, control bytes and quotes keeps its object on one line.
  const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  const auto linesBefore = lines(dump);
  auto odd = std::make_shared<Sprite>();
  // Every special character must come out as a visible escape, the quotes and the backslash
  // included. The added object may then raise the count of line breaks by exactly one.
  odd->name = "a\r\nb\tc\x01\"d\"\\";
  stage.addChild(odd);
  dump = ScriptDriver(stage).dumpTree();
  EXPECT_NE(dump.find("\n  1 Sprite \"a\\r\\nb\\tc\\x01\\\"d\\\"\\\\\""), std::string::npos) << dump;
  EXPECT_EQ(lines(dump), linesBefore + 1);
}

TEST(Dragging, FollowsThePointerInsideBounds) {
  Stage stage(400, 300);
  auto knob = box("knob", 10, 10, 20, 20);
  stage.addChild(knob);
  stage.pointerPress({15, 15});
  // The press took hold 5,5 inside the knob, and false keeps that grip instead of centring the
  // knob on the pointer. The rectangle limits the knob's own position: x from 0 to 100, and y
  // fixed at 10 because the height is 0.
  knob->startDrag(false, Rect{0, 10, 100, 0});
  // 65 less the grip of 5 gives x = 60; y would be 85 but is held at 10. The later move to 500
  // would give 495 and stops at 100.
  stage.pointerMove({65, 90});
  EXPECT_EQ(knob->x, 60);
  EXPECT_EQ(knob->y, 10);
  stage.pointerMove({500, 90});
  EXPECT_EQ(knob->x, 100);
  knob->stopDrag();
  stage.pointerMove({20, 20});
  EXPECT_EQ(knob->x, 100);
}

TEST(Tweens, EaseToTargetsAndNewerTweenTakesOver) {
  Loop::instance().useManualClock();
  Stage stage(100, 100);
  Loop::instance().setFrameHandler([&] { stage.runFrame(); });
  Loop::instance().setFrameRate(10); // frames every 100 ms
  auto s = make<Sprite>();
  bool done = false;
  Tween::to(s, 1000, {{TweenProperty::X, 100}, {TweenProperty::Alpha, 0}}, ease::linear, [&] { done = true; });
  Loop::instance().advance(500);
  EXPECT_DOUBLE_EQ(s->x, 50);
  // The new tween takes over x from where it stands, 50. The first tween loses that track but
  // keeps its alpha track running.
  Tween::to(s, 1000, {{TweenProperty::X, -100}});
  // The clock now reads 1100, past the first tween's end at 1000, while the second runs from 500
  // to 1500.
  Loop::instance().advance(600);
  EXPECT_TRUE(done); // the alpha track still finished the first tween
  EXPECT_EQ(s->alpha, 0);
  Loop::instance().advance(1000);
  EXPECT_EQ(s->x, -100);
  EXPECT_EQ(Tween::activeCount(), 0u);
  Loop::instance().setFrameHandler(nullptr);
}

TEST(StageSize, EachScaleModeReportsAndPlacesTheContent) {
  // The window is 1200 by 600 and the content 1024 by 600. ShowAll takes the smaller ratio, 1, and
  // leaves 176 pixels over, 88 on each side when centred. ExactFit stretches the width alone.
  // NoBorder uses 1200/1024 both ways, which makes the content 703.125 high and moves it up by
  // 51.5625. Only NoScale reports the window's size instead of the content's.
  struct Case {
    ScaleMode mode;
    StageAlign align;
    int stageW, stageH;
    Matrix window;
  } cases[] = {
      {ScaleMode::NoScale, StageAlign::TopLeft, 1200, 600, {1, 0, 0, 1, 0, 0}},
      {ScaleMode::ShowAll, StageAlign::Center, 1024, 600, {1, 0, 0, 1, 88, 0}},
      {ScaleMode::ShowAll, StageAlign::TopLeft, 1024, 600, {1, 0, 0, 1, 0, 0}},
      {ScaleMode::ExactFit, StageAlign::Center, 1024, 600, {1200.0 / 1024, 0, 0, 1, 0, 0}},
      {ScaleMode::NoBorder, StageAlign::Center, 1024, 600, {1200.0 / 1024, 0, 0, 1200.0 / 1024, 0, (600 - 600 * 1200.0 / 1024) / 2}},
  };
  for (auto& c : cases) {
    Stage stage(1024, 600);
    stage.setWindowSize(1200, 600);
    stage.setScaleMode(c.mode);
    stage.align = c.align;
    EXPECT_EQ(stage.stageWidth(), c.stageW);
    EXPECT_EQ(stage.stageHeight(), c.stageH);
    Matrix m = stage.windowMatrix();
    EXPECT_NEAR(m.a, c.window.a, 1e-9);
    EXPECT_NEAR(m.d, c.window.d, 1e-9);
    EXPECT_NEAR(m.tx, c.window.tx, 1e-9);
    EXPECT_NEAR(m.ty, c.window.ty, 1e-9);
  }
}

TEST(StageSize, ResizeIsDispatchedOnlyWhenTheReportedSizeChanges) {
  Stage stage(1024, 600);
  int resizes = 0;
  stage.on(Event::RESIZE, [&](Event&) { ++resizes; });
  stage.setWindowSize(800, 500); // ShowAll keeps reporting the content size
  // The switch alone changes the reported size, from 1024 by 600 to 800 by 500, and counts as the
  // first resize; the next window size is the second.
  stage.setScaleMode(ScaleMode::NoScale);
  stage.setWindowSize(900, 500);
  EXPECT_EQ(resizes, 2);
  EXPECT_EQ(stage.stageWidth(), 900);
}
