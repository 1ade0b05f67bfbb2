// Values, timers on the manual clock, event dispatch outside the display
// tree, and the trace file.
#include "qf/events.hpp"
#include "qf/internal/unload.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <unistd.h>

using namespace qf;

TEST(Value, ConversionsFollowTheProtocolRules) {
  EXPECT_FALSE(Value().toFlag());
  EXPECT_FALSE(Value().toTextOrNull().has_value());
  EXPECT_EQ(Value("").toTextOrNull(), std::optional<std::string>(""));
  EXPECT_EQ(Value(-3.9).toInt(), -3);
  EXPECT_EQ(Value(3.9).toInt(), 3);
  EXPECT_EQ(Value("12.7").toInt(), 12);
  // 2^32 + 1 wraps to 1, where a plain cast to int32 would be undefined.
  EXPECT_EQ(Value(4294967297.0).toInt(), 1);
  EXPECT_EQ(Value(NAN).toInt(), 0);
  EXPECT_TRUE(std::isnan(Value("abc").toNumber()));
  EXPECT_EQ(Value("  ").toNumber(), 0);
}

TEST(Value, NumbersPrintInShortestForm) {
  // 1e20 and 1e21 sit on either side of the limit where whole numbers change to exponent form.
  // 1e-7 checks that the exponent loses its leading zero.
  struct Case {
    double n;
    const char* text;
  } cases[] = {{1, "1"},       {0.1, "0.1"},      {-2.5, "-2.5"},        {1e21, "1e+21"},
               {1e20, "100000000000000000000"}, {1e-7, "1e-7"}, {NAN, "NaN"}, {INFINITY, "Infinity"},
               {0.30000000000000004, "0.30000000000000004"}};
  for (auto& c : cases) EXPECT_EQ(formatNumber(c.n), c.text) << c.text;
}

TEST(Value, ContainersShareByReferenceAndCompareByContent) {
  Object o;
  o.set("b", 2);
  o.set("a", List{1, "x", nullptr});
  Value v(o);
  // The copy shares the Object, so a member added through alias shows up in v.
  Value alias = v;
  alias.object().set("c", true);
  EXPECT_TRUE(v.object().has("c"));
  EXPECT_EQ(v.debugString(), R"({"b":2,"a":[1,"x",null],"c":true})");
  Object same;
  same.set("c", true);
  same.set("a", List{1, "x", nullptr});
  same.set("b", 2);
  // The members of same were added in another order, which equality ignores.
  EXPECT_EQ(v, Value(same));
}

TEST(Value, ObjectsKeepInsertionOrderThroughOverwritesAndErases) {
  Object o;
  for (const char* k : {"d", "b", "a", "c", "e"}) o.set(k, k);
  o.set("b", 2);         // an overwrite keeps the member's place
  EXPECT_TRUE(o.erase("a"));
  EXPECT_FALSE(o.erase("a"));
  o["a"] = 1;            // back at the end
  EXPECT_EQ(Value(o).debugString(), R"({"d":"d","b":2,"c":"c","e":"e","a":1})");
  // Members after an erased one are still found where they are.
  for (const char* k : {"d", "b", "c", "e", "a"}) EXPECT_TRUE(o.has(k)) << k;
  EXPECT_EQ(o.find("e")->text(), "e");
  EXPECT_EQ(o.find("a")->toInt(), 1);
  EXPECT_EQ(o.find("x"), nullptr);
  // Unlike a Value, an Object copies its members, so the erase below leaves o with all five.
  Object copy = o;
  copy.erase("d");
  EXPECT_EQ(copy.find("c")->text(), "c");
  EXPECT_EQ(o.size(), 5u);
}

TEST(Value, FunctionsCompareByIdentity) {
  // Both have the same code, yet each construction makes its own function, so only copies of one
  // are equal.
  Function f([](const List& a) { return Value(a.size()); });
  Function g([](const List& a) { return Value(a.size()); });
  EXPECT_EQ(Value(f), Value(f));
  EXPECT_FALSE(Value(f) == Value(g));
  EXPECT_EQ(f({1, 2}).toInt(), 2);
}

TEST(Trace, EveryEventStaysOnItsOwnLine) {
  // The manual clock stands at 0, which gives the leading 0 of the lines checked below.
  Loop::instance().useManualClock();
  using namespace std::string_literals;
  auto path = std::filesystem::temp_directory_path() / ("qf-trace-" + std::to_string(::getpid()) + ".txt");
  ASSERT_TRUE(trace::openFile(path.string()));
  struct Case {
    std::string text, written;
  };
  const std::vector<Case> cases = {
      {"plain words stay", "plain words stay"},
      {"two\nlines", "two\\nlines"},
      {"crlf\r\nend", "crlf\\r\\nend"},
      {"a\ttab", "a\\ttab"},
      {"back\\slash \\n", "back\\\\slash \\\\n"}, // a written "\n" does not read back as a line feed
      {"nul\0bell\a esc\x1b del\x7f"s, "nul\\x00bell\\x07 esc\\x1b del\\x7f"},
      {"caf\xc3\xa9 \xe2\x80\x94 \xe4\xb8\xad", "caf\xc3\xa9 \xe2\x80\x94 \xe4\xb8\xad"}, // UTF-8 as it is
  };
  trace::Capture capture;
  for (auto& c : cases) trace::write("debug", c.text);
  trace::close();
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::filesystem::remove(path);
  // A line feed that got through unescaped would add a line here. A mismatch ends the test,
  // because the loop below indexes both lists together.
  ASSERT_EQ(lines.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(lines[i], "0 debug " + cases[i].written) << i;
    EXPECT_EQ(capture.lines()[i].text, cases[i].text) << i; // a capture keeps the text as given
  }
}

class LoopTest : public ::testing::Test {
protected:
  // Each test gets a fresh loop with its clock at 0; the Loop is one shared instance, so timers
  // and handlers would otherwise carry over.
  void SetUp() override { Loop::instance().useManualClock(); }
  Loop& loop = Loop::instance();
};

TEST_F(LoopTest, TimersFireInTimeThenInsertionOrder) {
  std::vector<std::string> order;
  auto& t = loop.timers();
  t.setTimeout(20, [&] { order.push_back("b20"); });
  t.setTimeout(10, [&] { order.push_back("a10"); });
  t.setTimeout(20, [&] { order.push_back("c20"); });
  TimerId cancelled = t.setTimeout(15, [&] { order.push_back("x"); });
  int ticks = 0;
  TimerId rep = t.setInterval(7, [&] { order.push_back("r" + std::to_string(loop.clock().nowMs())); ++ticks; });
  t.cancel(cancelled);
  // 21 is included, so the third repeat fires too. b20 comes before c20 because its id is lower,
  // and the timer for 15 was cancelled before time moved.
  loop.advance(21);
  t.cancel(rep);
  loop.advance(100);
  EXPECT_EQ(order, (std::vector<std::string>{"r7", "a10", "r14", "b20", "c20", "r21"}));
  EXPECT_EQ(t.size(), 0u);
}

TEST_F(LoopTest, OwnersAndDomainsCancelTheirTimers) {
  int fired = 0;
  // Only the address of owner matters; it serves as the key for cancelOwner.
  int owner = 0;
  auto domain = Domain::create("mod");
  {
    Domain::Scope in(domain);
    loop.timers().setTimeout(5, [&] { ++fired; });
  }
  loop.timers().setTimeout(5, [&] { ++fired; }, &owner);
  // Adds 10 so that the total tells which timers fired: 11 or 12 would mean a cancelled one ran.
  loop.timers().setTimeout(5, [&] { fired += 10; });
  loop.timers().cancelOwner(&owner);
  domain->stop();
  dropLoopWorkOf(domain.get());
  loop.advance(10);
  EXPECT_EQ(fired, 10);
}

TEST_F(LoopTest, PostedWorkRunsOnALaterTurn) {
  std::vector<int> seen;
  loop.post([&] {
    seen.push_back(1);
    // Posted during a turn, so it waits for the second runOnce.
    loop.post([&] { seen.push_back(3); });
  });
  seen.push_back(0);
  loop.runOnce();
  seen.push_back(2);
  loop.runOnce();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(LoopTest, APollerRemovedByAnEarlierOneDoesNotRunThatTurn) {
  std::vector<std::string> ran;
  // Captured by reference, since the id is known only after the first poller has been added.
  Loop::PollerId second = 0;
  loop.addPoller([&] {
    ran.push_back("first");
    loop.removePoller(second); // its owner would be gone now
  });
  second = loop.addPoller([&] { ran.push_back("second"); });
  loop.runOnce();
  loop.runOnce();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "first"}));
}

TEST_F(LoopTest, FramesFollowTheRateAndARateChange) {
  std::vector<std::int64_t> at;
  loop.setFrameHandler([&] { at.push_back(loop.clock().nowMs()); });
  loop.setFrameRate(10);
  loop.advance(250);
  loop.setFrameRate(20);
  loop.advance(200);
  // 10 fps: frames at 0,100,200; the next one (300) keeps its moment, then 50 ms apart.
  EXPECT_EQ(at, (std::vector<std::int64_t>{0, 100, 200, 300, 350, 400, 450}));
}

// A loop on the real clock sleeps until nextWake(); driven the same way here,
// a second of 30 frames with a 1 ms repeating timer takes one turn a frame,
// and without frames the timer still wakes the loop at its own moments.
TEST_F(LoopTest, TimersDueBeforeAFrameWaitForItWhileFramesRun) {
  int frames = 0, ticks = 0;
  loop.timers().setInterval(1, [&] { ++ticks; });
  // Counts turns by moving the clock straight to each wake-up, up to and including the end.
  // nextWake is negative when nothing is pending, and the max keeps the clock from going back when
  // a wake-up is overdue.
  auto turnsIn = [&](std::int64_t ms) {
    int turns = 0;
    for (std::int64_t end = loop.clock().nowMs() + ms; loop.nextWake() >= 0 && loop.nextWake() <= end; ++turns) {
      loop.manualClock()->set(std::max(loop.nextWake(), loop.clock().nowMs()));
      loop.runOnce();
    }
    return turns;
  };
  loop.setFrameHandler([&] { ++frames; });
  loop.setFrameRate(30);
  // Frames fall from 0 to 1000 ms, 33.3 apart with both ends included, which makes 31. A repeating
  // timer fires once a turn however late it is, so each turn but the one at 0 adds a tick.
  EXPECT_EQ(turnsIn(1000), 31);
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(ticks, 30); // none is due at 0 ms
  loop.setFrameHandler(nullptr);
  ticks = 0;
  // The last tick moved the timer to 1001, so it now fires at 1001 to 1010, one turn each.
  EXPECT_EQ(turnsIn(10), 10);
  EXPECT_EQ(ticks, 10);
}

TEST_F(LoopTest, AnInterruptStopsALongAdvanceWhereItIs) {
  int frames = 0;
  loop.setFrameHandler([&] {
    if (++frames == 50) Loop::interrupt(); // as SIGTERM's handler does
  });
  loop.setFrameRate(10);
  EXPECT_TRUE(loop.advance(Loop::MAX_CLOCK_MS - 1));
  EXPECT_EQ(frames, 50);
  // The first frame is at 0 and they are 100 ms apart, so the 50th falls at 49 * 100.
  EXPECT_EQ(loop.clock().nowMs(), 4900);
  loop.runFrames(1000);
  EXPECT_EQ(frames, 50) << "frames must hear the interrupt too";
  loop.useManualClock(); // a fresh loop
  EXPECT_FALSE(Loop::interrupted());
}

// advance 10^12 with frames and a 1 ms tick: the first stretch is played
// moment by moment, in order; the rest passes like a stall of a real clock.
TEST_F(LoopTest, AHugeAdvancePlaysItsFirstStretchThenStalls) {
  constexpr std::int64_t HUGE = 1'000'000'000'000;
  std::vector<std::pair<std::string, std::int64_t>> seen; // one-shots and frames
  std::int64_t ticks = 0, lastMoment = 0;
  bool inOrder = true;
  auto note = [&] {
    inOrder = inOrder && loop.clock().nowMs() >= lastMoment;
    lastMoment = loop.clock().nowMs();
  };
  loop.setFrameHandler([&] {
    note();
    seen.emplace_back("frame", loop.clock().nowMs());
  });
  loop.setFrameRate(30);
  loop.timers().setInterval(1, [&] {
    note();
    ++ticks;
  });
  // One falls inside the played stretch, one just after it and one just before the end, so the
  // last two both fire in the stall.
  for (std::int64_t at : {Loop::PLAYED_MS / 2, Loop::PLAYED_MS + 5000, HUGE - 1})
    loop.timers().setTimeout(at, [&, at] {
      note();
      seen.emplace_back("at " + std::to_string(at), loop.clock().nowMs());
    });

  ASSERT_TRUE(loop.advance(HUGE));
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(loop.clock().nowMs(), HUGE);
  EXPECT_EQ(ticks, Loop::PLAYED_MS + 1); // one a ms, then one for the stall
  // Frames k * 33.3 ms up to the end of the stretch, one-shots at their moments.
  const std::int64_t playedFrames = Loop::PLAYED_MS * 30 / 1000 + 1;
  ASSERT_EQ(seen.size(), std::size_t(playedFrames + 4));
  // With PLAYED_MS at 600000, frames 0 to 8999 come before 300000, so index 9000 is the one-shot,
  // which runs ahead of the frame due at that same moment.
  EXPECT_EQ(seen[playedFrames / 2], (std::pair<std::string, std::int64_t>{"at 300000", Loop::PLAYED_MS / 2}));
  // The one-shot shifts later frames by one, so the last frame of the stretch is at index
  // playedFrames instead of playedFrames - 1.
  EXPECT_EQ(seen[playedFrames], (std::pair<std::string, std::int64_t>{"frame", Loop::PLAYED_MS}));
  // The stall: what fell due fires in due order, then one frame sees the time passed.
  EXPECT_EQ(std::vector(seen.end() - 3, seen.end()),
            (std::vector<std::pair<std::string, std::int64_t>>{
                {"at 605000", HUGE}, {"at " + std::to_string(HUGE - 1), HUGE}, {"frame", HUGE}}));
  // Afterwards the cadence goes on from the new moment.
  loop.advance(34);
  EXPECT_EQ(ticks, Loop::PLAYED_MS + 1 + 34);
  // Frames are 33.3 ms apart, so the next one comes with the clock 34 past HUGE.
  EXPECT_EQ(seen.back(), (std::pair<std::string, std::int64_t>{"frame", HUGE + 34}));
}

TEST_F(LoopTest, AnAdvancePastTheClocksEndIsRefused) {
  loop.advance(1000);
  int fired = 0;
  loop.timers().setTimeout(10, [&] { ++fired; });
  // 1000 + MAX_CLOCK_MS - 999 is one past the end.
  EXPECT_FALSE(loop.advance(Loop::MAX_CLOCK_MS - 999));
  // Added to the current 1000 this would overflow, so the limit has to be checked without that
  // sum.
  EXPECT_FALSE(loop.advance(std::numeric_limits<std::int64_t>::max()));
  EXPECT_EQ(loop.clock().nowMs(), 1000);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(loop.advance(Loop::MAX_CLOCK_MS - 1000));
  EXPECT_EQ(loop.clock().nowMs(), Loop::MAX_CLOCK_MS);
  EXPECT_EQ(fired, 1);
}

TEST_F(LoopTest, ErrorsInCallbacksAreReportedToTheirDomain) {
  auto domain = Domain::create("mod");
  std::string reported;
  domain->onUncaughtError = [&](const std::string& m) { reported = m; };
  bool laterRan = false;
  {
    Domain::Scope in(domain);
    // The callback takes on the domain current when it is made, so the error goes to this domain
    // although it is thrown after the scope has ended.
    loop.timers().setTimeout(1, [] { throw std::runtime_error("boom"); });
  }
  loop.timers().setTimeout(2, [&] { laterRan = true; });
  loop.advance(5);
  EXPECT_EQ(reported, "boom");
  // One failing callback must not keep later timers from running.
  EXPECT_TRUE(laterRan);
}

TEST(Events, PriorityThenOrderAndDuplicatesIgnored) {
  EventDispatcher d;
  std::string seen;
  EventListener a([&](Event&) { seen += "a"; });
  d.addEventListener("x", a);
  d.addEventListener("x", a); // ignored
  // The 5 is a priority and higher goes first, so b is heard before the earlier a.
  d.on("x", [&](Event&) { seen += "b"; }, false, 5);
  d.on("x", [&](Event&) { seen += "c"; });
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(seen, "bac");
  // Had the duplicate been stored, one removal would leave an "a" behind.
  d.removeEventListener("x", a);
  seen.clear();
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(seen, "bc");
}

TEST(Events, ReentrantAddRemoveAndDispatch) {
  EventDispatcher d;
  std::string seen;
  EventListener late([&](Event&) { seen += "L"; });
  EventListener second([&](Event&) { seen += "2"; });
  bool nested = false;
  d.on("x", [&](Event&) {
    seen += "1";
    d.addEventListener("x", late);        // not heard in this dispatch
    d.removeEventListener("x", second);   // skipped although in the snapshot
    if (!nested) {
      nested = true;
      d.dispatchEvent(Event("x"));        // the inner dispatch already sees `late`
    }
  });
  d.addEventListener("x", second);
  d.dispatchEvent(Event("x"));
  // The outer and the inner dispatch each add "1", only the inner one hears late, and second is
  // gone before either reaches it.
  EXPECT_EQ(seen, "11L");
  seen.clear();
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(seen, "1L");
}

TEST(Events, StopImmediateAndPreventDefault) {
  EventDispatcher d;
  std::string seen;
  d.on("x", [&](Event& e) { seen += "a"; e.stopImmediatePropagation(); e.preventDefault(); });
  d.on("x", [&](Event&) { seen += "b"; });
  // dispatchEvent returns false when the default was prevented, which needs the event's last
  // argument, cancelable, to be true.
  EXPECT_FALSE(d.dispatchEvent(Event("x", false, true)));
  EXPECT_TRUE(d.dispatchEvent(Event("x", false, false))); // not cancelable
  EXPECT_EQ(seen, "aa");
}

TEST(Events, ListenersOfAStoppedDomainAreDropped) {
  EventDispatcher d;
  auto domain = Domain::create("mod");
  int heard = 0;
  {
    Domain::Scope in(domain);
    d.on("x", [&](Event&) { ++heard; });
  }
  d.dispatchEvent(Event("x"));
  // The count is static and may include listeners of other dispatchers, so the test compares
  // against a value taken now.
  std::size_t before = EventDispatcher::totalListenerCount();
  domain->stop();
  d.dispatchEvent(Event("x"));
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(d.listenerCount(), 0u);
  EXPECT_EQ(EventDispatcher::totalListenerCount(), before - 1);
}
