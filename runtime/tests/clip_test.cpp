// Animation clips: frames, labels, frame scripts and children placed per frame.
#include "qf/log.hpp"
#include "qf/movie_clip.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qf;

namespace {

// A placement of a fresh Shape named `name` at `depth` on frames from..to.
Placement shapeAt(int depth, int from, int to, std::string name, std::vector<Keyframe> keys = {}) {
  // from and to are both inclusive, and create makes a new Shape each time it is called, so a
  // placement that starts again gets a different object.
  Placement p;
  p.depth = depth;
  p.from = from;
  p.to = to;
  p.name = std::move(name);
  p.create = [] { return make<Shape>(); };
  p.keys = std::move(keys);
  return p;
}

Keyframe keyAt(int frame, double x, bool tween = false) {
  // Fields other than x keep PlacedState's defaults; the "keyed" child further down becomes
  // visible through them.
  PlacedState s;
  s.x = x;
  return {frame, s, tween};
}

// The clip comes back on frame 1 with that frame's children in place, but its frame script has not
// run.
std::shared_ptr<MovieClip> clipOf(int frames, std::vector<Placement> placements = {},
                                  std::vector<FrameLabel> labels = {}) {
  auto tl = std::make_shared<Timeline>();
  tl->totalFrames = frames;
  tl->placements = std::move(placements);
  tl->labels = std::move(labels);
  return make<MovieClip>(tl);
}

std::vector<std::string> childNames(const DisplayObjectContainer& c) {
  std::vector<std::string> out;
  for (auto& k : c.children()) out.push_back(k->name);
  return out;
}

// Records which frame scripts ran, in order.
struct ScriptLog {
  std::vector<int> ran;
  // The scripts capture this log, so it must stay in place while the clip can still run them.
  void watch(MovieClip& clip) {
    for (int f = 1; f <= clip.totalFrames(); ++f) clip.addFrameScript(f, [this, f] { ran.push_back(f); });
  }
};

} // namespace

TEST(MovieClip, FrameScriptsRunOnEnteringAFrameOnly) {
  auto clip = clipOf(3, {}, {{"end", 3}});
  ScriptLog log;
  log.watch(*clip);

  // The first frame's script waits for the first advance, which stays on frame 1.
  EXPECT_TRUE(log.ran.empty());
  clip->advanceFrame();
  EXPECT_EQ(clip->currentFrame(), 1);
  clip->advanceFrame();
  clip->advanceFrame();
  clip->advanceFrame(); // the last frame loops back to 1
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(log.ran, (std::vector<int>{1, 2, 3, 1}));

  // Of the calls below only the jump to "end" changes the frame, so just 3 is recorded: going to
  // the frame already shown runs nothing, and a stopped clip does not advance.
  log.ran.clear();
  clip->gotoAndStop(1); // already shown
  clip->gotoAndPlay(1);
  clip->gotoAndStop("end");
  clip->gotoAndStop(3);
  clip->advanceFrame(); // stopped
  EXPECT_EQ(log.ran, (std::vector<int>{3}));
  EXPECT_FALSE(clip->isPlaying());

  // A later script replaces the earlier one of its frame.
  std::vector<std::string> replaced;
  clip->addFrameScript(2, [&] { replaced.push_back("second"); });
  clip->gotoAndPlay(2);
  EXPECT_EQ(replaced, (std::vector<std::string>{"second"}));
  EXPECT_EQ(log.ran, (std::vector<int>{3}));

  auto single = clipOf(1);
  ScriptLog once;
  once.watch(*single);
  // Looping a one-frame clip does not enter the frame again, so its script runs once.
  for (int i = 0; i < 3; ++i) single->advanceFrame();
  EXPECT_EQ(once.ran, (std::vector<int>{1}));

  // A stop frame holds a playing clip there.
  auto tl = std::make_shared<Timeline>();
  tl->totalFrames = 3;
  tl->stopFrames = {2};
  auto stopping = make<MovieClip>(tl);
  for (int i = 0; i < 4; ++i) stopping->advanceFrame();
  EXPECT_EQ(stopping->currentFrame(), 2);
  EXPECT_FALSE(stopping->isPlaying());
}

TEST(MovieClip, LabelsAndFrameBounds) {
  auto clip = clipOf(5, {}, {{"intro", 2}, {"loop", 4}});
  struct Row {
    int frame;
    const char* label;
    const char* frameLabel;
  };
  // currentLabel reaches back to the nearest label at or before the frame, so 3 still reads
  // "intro"; currentFrameLabel needs a label on the frame itself.
  for (Row r : {Row{1, "", ""}, Row{2, "intro", "intro"}, Row{3, "intro", ""}, Row{4, "loop", "loop"},
                Row{5, "loop", ""}}) {
    clip->gotoAndStop(r.frame);
    EXPECT_EQ(clip->currentLabel(), r.label) << "frame " << r.frame;
    EXPECT_EQ(clip->currentFrameLabel(), r.frameLabel) << "frame " << r.frame;
  }
  EXPECT_EQ(clip->currentLabels(), (std::vector<FrameLabel>{{"intro", 2}, {"loop", 4}}));

  clip->gotoAndPlay(3);
  // A failed jump must leave both the frame and the playing state as they were.
  EXPECT_THROW(clip->gotoAndStop("nowhere"), std::invalid_argument);
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_TRUE(clip->isPlaying());

  // Frames out of range are clamped to 1..5, and stepping past either end stays there without
  // looping.
  clip->gotoAndStop(99);
  EXPECT_EQ(clip->currentFrame(), 5);
  clip->nextFrame();
  EXPECT_EQ(clip->currentFrame(), 5);
  clip->gotoAndStop(-2);
  EXPECT_EQ(clip->currentFrame(), 1);
  clip->prevFrame();
  EXPECT_EQ(clip->currentFrame(), 1);
  clip->play();
  clip->nextFrame();
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_FALSE(clip->isPlaying());
}

TEST(MovieClip, ChildrenLiveForTheirSpan) {
  // a: frames 1-3, moved by a keyframe on 3; b: frames 2-3; c: frames 3-4.
  auto clip = clipOf(4, {shapeAt(3, 3, 4, "c"), shapeAt(1, 1, 3, "a", {keyAt(1, 0), keyAt(3, 30)}),
                         shapeAt(2, 2, 3, "b")});
  auto byCode = make<Shape>();
  byCode->name = "code";
  clip->addChild(byCode);
  EXPECT_EQ(childNames(*clip), (std::vector<std::string>{"a", "code"}));

  auto a = clip->getChildByName("a");
  a->y = 77; // not the timeline's business until a keyframe changes a
  // The first advance stays on frame 1, so two are needed to reach frame 2.
  clip->advanceFrame();
  clip->advanceFrame();
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_EQ(childNames(*clip), (std::vector<std::string>{"a", "b", "code"}));
  EXPECT_EQ(clip->getChildByName("a"), a);
  EXPECT_EQ(a->y, 77);

  auto b = clip->getChildByName("b");
  clip->removeChild(b.get()); // taken away by code: not put back while its span lasts
  clip->advanceFrame();
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_EQ(childNames(*clip), (std::vector<std::string>{"a", "c", "code"}));
  EXPECT_EQ(clip->getChildByName("a"), a);
  EXPECT_EQ(a->x, 30);

  clip->advanceFrame();
  clip->advanceFrame(); // back to 1: c ends, a starts anew
  EXPECT_EQ(childNames(*clip), (std::vector<std::string>{"a", "code"}));
  // The old a was dropped on frame 4. The test still holds it, so the new Shape cannot share its
  // address.
  EXPECT_NE(clip->getChildByName("a"), a);
  EXPECT_EQ(clip->getChildByName("a")->x, 0);
  EXPECT_EQ(b->parent(), nullptr);
}

TEST(MovieClip, AJumpBuildsExactlyTheFramesChildren) {
  auto clip = clipOf(9, {shapeAt(1, 1, 2, "early"), shapeAt(5, 3, 9, "moving", {keyAt(3, 0, true), keyAt(7, 40)}),
                         shapeAt(2, 4, 9, "under"), shapeAt(9, 8, 9, "late")});
  clip->gotoAndStop(5);
  EXPECT_EQ(childNames(*clip), (std::vector<std::string>{"under", "moving"}));
  // Frame 5 is 2 of the 4 frames from the key at 3 to the key at 7, so x is 0 + 0.5 * 40.
  EXPECT_DOUBLE_EQ(clip->getChildByName("moving")->x, 20); // halfway through its tween
  clip->gotoAndStop(9);
  EXPECT_EQ(childNames(*clip), (std::vector<std::string>{"under", "moving", "late"}));
  EXPECT_DOUBLE_EQ(clip->getChildByName("moving")->x, 40);
  // Going backwards follows the same rule: children whose span has not begun are removed, and
  // "early" returns.
  clip->gotoAndStop(1);
  EXPECT_EQ(childNames(*clip), (std::vector<std::string>{"early"}));
}

TEST(MovieClip, APlacementThatKeepsTheMadeStateIsMadeOnlyWhenItsFrameComes) {
  int made = 0;
  auto placed = [&](const char* name, bool keepsMadeState, std::vector<Keyframe> keys) {
    Placement p = shapeAt(1, 2, 2, name, std::move(keys));
    p.keepsMadeState = keepsMadeState;
    // The made state differs from the defaults in x, alpha and visible, so the checks can tell
    // which of the two a child got.
    p.create = [&made] {
      ++made;
      auto s = make<Shape>();
      s->x = 15;
      s->alpha = 0.5;
      s->visible = false;
      return s;
    };
    return p;
  };
  auto clip = clipOf(2, {placed("kept", true, {}), placed("reset", false, {}), placed("keyed", true, {keyAt(2, 40)})});
  // Building the clip on frame 1 makes none of them, as their span is frame 2 alone.
  EXPECT_EQ(made, 0);
  clip->gotoAndStop(2);
  EXPECT_EQ(made, 3);
  auto kept = clip->getChildByName("kept"), reset = clip->getChildByName("reset"), keyed = clip->getChildByName("keyed");
  EXPECT_EQ(kept->x, 15);
  EXPECT_EQ(kept->alpha, 0.5);
  EXPECT_FALSE(kept->visible);
  EXPECT_EQ(reset->x, 0); // no keys: the default state
  EXPECT_EQ(reset->alpha, 1);
  EXPECT_TRUE(reset->visible);
  EXPECT_EQ(keyed->x, 40); // keys still place it
  EXPECT_TRUE(keyed->visible);
}

TEST(MovieClip, FrameScriptsSeeTheFramesNamedChildren) {
  auto clip = clipOf(3, {shapeAt(1, 2, 3, "panel")});
  std::vector<bool> found;
  clip->addFrameScript(2, [&] { found.push_back(clip->getChildByName("panel") != nullptr); });
  // The frame's children are placed before its script runs, so the lookup by name finds the panel.
  clip->gotoAndStop(2);
  EXPECT_EQ(found, (std::vector<bool>{true}));
}

TEST(MovieClip, ScriptsThatJumpOnTheirOwnClip) {
  auto clip = clipOf(4, {shapeAt(1, 2, 2, "two"), shapeAt(1, 4, 4, "four")});
  ScriptLog log;
  log.watch(*clip);
  // Replaces the logging script of frame 2, so it has to log for itself. Its jump swaps child
  // "two" for "four" and runs the script of frame 4.
  clip->addFrameScript(2, [&] {
    log.ran.push_back(2);
    clip->gotoAndStop(4);
  });
  clip->advanceFrame();
  clip->advanceFrame();
  EXPECT_EQ(log.ran, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(childNames(*clip), (std::vector<std::string>{"four"}));

  // Scripts that bounce between two frames for ever are cut off, not followed to a crash.
  trace::Capture capture;
  // Each jump enters the other frame and so runs the script that jumps back.
  clip->addFrameScript(1, [&] { clip->gotoAndStop(3); });
  clip->addFrameScript(3, [&] { clip->gotoAndStop(1); });
  clip->gotoAndStop(1);
  EXPECT_FALSE(capture.texts("error").empty());

  // A jump to an unknown label inside a script is reported, not thrown at the caller.
  capture.clear();
  clip->addFrameScript(2, [&] { clip->gotoAndStop("missing"); });
  // The bouncing ended on 1 or 3, so this is a change of frame and the script runs; the clip stays
  // on 2 when the inner jump fails.
  EXPECT_NO_THROW(clip->gotoAndStop(2));
  EXPECT_EQ(clip->currentFrame(), 2);
  ASSERT_FALSE(capture.texts("error").empty());
  EXPECT_NE(capture.texts("error").front().find("missing"), std::string::npos);
}

TEST(MovieClip, AScriptMayRemoveItsClip) {
  auto holder = make<Sprite>();
  std::weak_ptr<MovieClip> watch;
  {
    auto clip = clipOf(2, {shapeAt(1, 1, 2, "art")});
    // holder owns the clip and the script owns holder, a cycle that the removal breaks. The raw
    // pointer keeps the clip from owning itself through its own script.
    clip->addFrameScript(2, [holder, raw = clip.get()] { holder->removeChild(raw); });
    holder->addChild(clip);
    // After this block holder's child list is the clip's only owner, so the clip loses it while
    // its own script is running.
    watch = clip;
  }
  holder->advanceFrame();
  holder->advanceFrame();
  EXPECT_EQ(holder->numChildren(), 0u);
  // The clip has to outlive its running script, yet be freed once the advance is done.
  EXPECT_TRUE(watch.expired());
}

TEST(MovieClip, NestedClipsAdvanceOncePerFrame) {
  // The inner clip is placed from frame 2 on; its first frame's script runs in
  // the frame that creates it, after the outer clip's script.
  std::vector<std::string> ran;
  auto inner = std::make_shared<Timeline>();
  inner->totalFrames = 5;
  Placement p;
  p.depth = 1;
  p.from = 2;
  p.to = 3;
  p.name = "inner";
  p.create = [&] {
    auto c = make<MovieClip>(inner);
    c->addFrameScript(1, [&] { ran.push_back("inner 1"); });
    return c;
  };
  auto outer = clipOf(3, {p});
  outer->addFrameScript(2, [&] { ran.push_back("outer 2"); });
  auto root = make<Sprite>();
  root->addChild(outer);

  root->advanceFrame();
  // This advance takes outer to frame 2 and creates the inner clip, which runs its first script
  // but stays on frame 1 until the next advance.
  root->advanceFrame();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer 2", "inner 1"}));
  auto placed = outer->child<MovieClip>("inner");
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->currentFrame(), 1);
  root->advanceFrame();
  EXPECT_EQ(outer->currentFrame(), 3);
  EXPECT_EQ(placed->currentFrame(), 2);
  // Frames 2 and 3 belong to one span, so the same clip is kept.
  EXPECT_EQ(outer->child<MovieClip>("inner"), placed);
}
