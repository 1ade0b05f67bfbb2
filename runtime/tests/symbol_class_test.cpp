// Classes registered under symbol names: made by create and by the timelines
// that place the symbol, with the symbol's frames and named children bound;
// symbols drawn in code; each library and each domain keeping its own.
#include "module_fixture.hpp"
#include "qf/domain.hpp"
#include "qf/graphics.hpp"
#include "qf/input_events.hpp"
#include "qf/loader.hpp"
#include "qf/log.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"
#include "qf/text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace qf;

namespace {

// Registers C++ classes and factories under symbol names and checks what a library then makes. The
// description below is packed and loaded in memory by loadLibrary. Each test then registers
// classes, creates a symbol directly or lets a parent clip's timeline place it, and looks at the
// type, children and frames of the result. Registration has to come before creation, because the
// class is chosen when the object is made. Registrations made inside a Domain::Scope belong to
// that domain and end with it, and the fixture tests at the end repeat this with modules loaded
// from files.
const char* LIBRARY_XML = R"(<library>
  <symbol name="Label" kind="text" size="20">0</symbol>
  <symbol name="Face" kind="shape"><fill color="#336699"/><rect width="40" height="20"/></symbol>
  <symbol name="ScorePanel" kind="clip">
    <timeline frames="3">
      <frame n="1" label="entry" script="enter"/>
      <frame n="3" label="table" stop="true"/>
      <place depth="1" symbol="Face" name="back"/>
      <place depth="2" symbol="Label" name="txtScore" x="5"/>
      <place depth="3" symbol="Label" name="txtName" from="3"/>
    </timeline>
  </symbol>
  <symbol name="Card" kind="sprite">
    <place depth="2" symbol="Label" name="caption"/>
    <place depth="1" symbol="Face" name="back"/>
  </symbol>
  <symbol name="OkButton" kind="button">
    <timeline>
      <frame n="1" label="_up"/><frame n="2" label="_over"/>
      <place depth="1" symbol="Face" name="face"/>
    </timeline>
  </symbol>
  <symbol name="Screen" kind="clip">
    <timeline frames="2">
      <place depth="1" symbol="ScorePanel" name="panel" to="1" x="100"/>
      <place depth="2" symbol="Card" name="card" from="2" y="50"/>
    </timeline>
  </symbol>
</library>)";

// Packs the description as the library's single file and loads it back. A failure is recorded with
// ADD_FAILURE and null is returned, because gtest's ASSERT macros cannot be used in a function
// that returns a value. Callers therefore assert on the pointer before using it.
std::shared_ptr<SymbolLibrary> loadLibrary() {
  std::string error;
  // The range ends at strlen, so the literal's terminating zero does not become part of the XML.
  std::map<std::string, Bytes> files{{"library.xml", Bytes(LIBRARY_XML, LIBRARY_XML + std::strlen(LIBRARY_XML))}};
  auto packed = packSymbolLibrary(files, &error);
  // Loading is skipped when packing failed, so the packer's message is still in error when it is
  // reported.
  auto lib = packed ? SymbolLibrary::load(*packed, &error) : nullptr;
  if (!lib) ADD_FAILURE() << error;
  return lib;
}

// A game's panel: typed members bound from the children the symbol names.
class ScorePanel : public MovieClip {
public:
  // The base constructor receives the symbol and must run first: the children of frame 1 are in
  // place when it returns, and requireChild looks them up by name. A missing name makes the whole
  // construction fail instead of leaving a null member.
  explicit ScorePanel(const Symbol& symbol)
      : MovieClip(symbol), txtScore(requireChild<TextField>("txtScore")), back(requireChild<Shape>("back")) {
    txtScore->setText("bound");
  }
  const char* className() const override { return "ScorePanel"; }
  // txtName is left null by the constructor, since its placement starts at frame 3.
  std::shared_ptr<TextField> txtScore, txtName;
  std::shared_ptr<Shape> back;

protected:
  // Looks the child up afresh when the children change. child gives null for an absent name, so
  // going back to frame 1 also clears the member instead of keeping a removed field. The
  // constructor cannot rely on this override: while a base constructor runs, virtual calls do not
  // reach the derived class.
  void childrenPlaced() override { txtName = child<TextField>("txtName"); }
};

class Card : public Sprite {
public:
  // Binds caption the same way as ScorePanel, but on a Sprite, which has no frames to change its
  // children later.
  explicit Card(const Symbol& symbol) : Sprite(symbol), caption(requireChild<TextField>("caption")) {}
  const char* className() const override { return "Card"; }
  std::shared_ptr<TextField> caption;
};

class OkButton : public MovieClip {
public:
  explicit OkButton(const Symbol& symbol) : MovieClip(symbol) {}
  const char* className() const override { return "OkButton"; }
};

// Drawn in code: no symbol of the library bears its name.
class Badge : public Sprite {
public:
  // Takes no Symbol, unlike the classes above, and registerClass accepts it all the same. The
  // filled circle of radius 12 gives the object non-empty bounds, which the tests use as proof
  // that the constructor ran.
  Badge() {
    graphics().beginFill(0xFFCC00);
    graphics().drawCircle(0, 0, 12);
    graphics().endFill();
  }
  const char* className() const override { return "Badge"; }
};

// Lists names in the order of children(), so a comparison checks the stacking by depth as well as
// which children exist.
std::vector<std::string> childNames(const DisplayObjectContainer& c) {
  std::vector<std::string> out;
  for (auto& k : c.children()) out.push_back(k->name);
  return out;
}

} // namespace

TEST(SymbolClasses, CreateBuildsTheRegisteredClassWithItsChildrenAndFrames) {
  auto lib = loadLibrary();
  ASSERT_TRUE(lib);
  ASSERT_TRUE(lib->registerClass<ScorePanel>("ScorePanel"));
  EXPECT_TRUE(lib->hasClass("ScorePanel"));

  auto panel = lib->createAs<ScorePanel>("ScorePanel");
  ASSERT_TRUE(panel);
  // Compares pointers: the typed member and the display list must hold the same object.
  EXPECT_EQ(panel->txtScore, panel->getChildByName("txtScore"));
  EXPECT_EQ(panel->txtScore->text(), "bound");
  EXPECT_EQ(panel->txtScore->x, 5);
  // txtName is missing here because it is placed from frame 3 on.
  EXPECT_EQ(childNames(*panel), (std::vector<std::string>{"back", "txtScore"}));
  EXPECT_EQ(panel->totalFrames(), 3);
  EXPECT_EQ(panel->currentLabels(), (std::vector<FrameLabel>{{"entry", 1}, {"table", 3}}));
  EXPECT_EQ(panel->frameScriptName(1), "enter");
  // Frame 1 has a script but no stop, so a new panel plays.
  EXPECT_TRUE(panel->isPlaying());

  // A child of a later frame is bound when that frame brings it.
  EXPECT_EQ(panel->txtName, nullptr);
  // The label "table" is frame 3, which has stop="true". The clip therefore ends up stopped
  // although it was told to play, and the jump places txtName and runs childrenPlaced.
  panel->gotoAndPlay("table");
  EXPECT_FALSE(panel->isPlaying());
  ASSERT_TRUE(panel->txtName);
  EXPECT_EQ(panel->txtName, panel->getChildByName("txtName"));
  // Frame 1 lies before the range of txtName, so the child is removed and the hook's new lookup
  // yields null.
  panel->gotoAndStop(1);
  EXPECT_EQ(panel->txtName, nullptr);

  // Instances are independent.
  auto other = lib->createAs<ScorePanel>("ScorePanel");
  EXPECT_NE(other->txtScore, panel->txtScore);
}

TEST(SymbolClasses, TimelinesPlaceTheRegisteredClassesOfSpritesAndClips) {
  auto lib = loadLibrary();
  ASSERT_TRUE(lib);
  lib->registerClass<ScorePanel>("ScorePanel");
  lib->registerClass<Card>("Card");
  std::vector<std::string> bound;
  // The binder returns an empty callback, so no frame script runs here. It only records the class
  // it saw at binding time.
  lib->setScriptBinder([&](const std::string& name, MovieClip& clip) -> Callback<> {
    // The binder sees the finished object, its class included.
    bound.push_back(name + " on " + clip.className() + (dynamic_cast<ScorePanel*>(&clip) ? " (typed)" : ""));
    return {};
  });

  auto screen = lib->createAs<MovieClip>("Screen");
  ASSERT_TRUE(screen);
  auto panel = screen->child<ScorePanel>("panel");
  ASSERT_TRUE(panel);
  // The placement in Screen says x="100", while the ScorePanel class sets no position.
  EXPECT_EQ(panel->x, 100); // the placement's state, put on the class's instance
  EXPECT_EQ(panel->txtScore->text(), "bound");
  // One entry is expected: "enter" on frame 1 of the panel is the only script among the clips made
  // so far.
  EXPECT_EQ(bound, (std::vector<std::string>{"enter on ScorePanel (typed)"}));

  // The panel is placed up to frame 1 and the card from frame 2, so this single step removes one
  // and creates the other.
  screen->gotoAndStop(2);
  EXPECT_EQ(screen->getChildByName("panel"), nullptr);
  auto card = screen->child<Card>("card");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->y, 50);
  // The symbol lists caption before back, yet back comes first because its depth is 1 and
  // caption's is 2.
  EXPECT_EQ(childNames(*card), (std::vector<std::string>{"back", "caption"}));
  EXPECT_EQ(card->caption->text(), "0");
}

TEST(SymbolClasses, AButtonWithAClassStillFollowsThePointer) {
  auto lib = loadLibrary();
  ASSERT_TRUE(lib);
  lib->registerClass<OkButton>("OkButton");
  auto button = lib->createAs<OkButton>("OkButton");
  ASSERT_TRUE(button);
  // OkButton sets neither property. Both come from the symbol's kind, button, and must survive the
  // change of class.
  EXPECT_TRUE(button->buttonMode);
  EXPECT_FALSE(button->mouseChildren);
  EXPECT_EQ(button->currentFrameLabel(), "_up");
  // The event is dispatched straight to the button, so the test needs no stage and no pointer
  // position.
  button->dispatchEvent(MouseEvent(MouseEvent::ROLL_OVER, false, 0, 0, 0, 0));
  EXPECT_EQ(button->currentFrameLabel(), "_over");
}

TEST(SymbolClasses, SymbolsDrawnInCodeMissingNamesAndRefusals) {
  // Runs the same checks on a library with a description and on one with none, as a symbol drawn
  // in code must behave alike in both.
  for (auto lib : {loadLibrary(), SymbolLibrary::empty()}) {
    ASSERT_TRUE(lib);
    // Before registration the name is unknown and create gives null. The registration alone makes
    // it a symbol, as hasSymbol shows below.
    EXPECT_EQ(lib->create("Badge"), nullptr);
    EXPECT_FALSE(lib->hasSymbol("Badge"));
    ASSERT_TRUE(lib->registerClass<Badge>("Badge"));
    EXPECT_TRUE(lib->hasSymbol("Badge"));
    auto names = lib->names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Registering adds the name to the sorted list once.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Badge"), 1);
    auto badge = lib->createAs<Badge>("Badge");
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->getBounds(badge.get()).isEmpty());
    EXPECT_EQ(lib->create("Ghost"), nullptr);
  }

  // What a class drawn in code is given.
  auto lib = SymbolLibrary::empty();
  Symbol given;
  // The factory copies its argument out so that it can be examined below. The copy is filled only
  // when create calls the factory, so the assertion on create has to come first.
  lib->registerClass("Drawn", [&](const Symbol& s) {
    given = s;
    return make<Sprite>();
  });
  ASSERT_TRUE(lib->create("Drawn"));
  EXPECT_EQ(given.name(), "Drawn");
  EXPECT_FALSE(given.inLibrary());
  // With no description behind it, the symbol still has a timeline: one frame that places nothing.
  EXPECT_EQ(given.timeline()->totalFrames, 1);
  EXPECT_TRUE(given.timeline()->placements.empty());

  // Shapes, bitmaps and texts take no class; empty names and factories are refused.
  auto art = loadLibrary();
  ASSERT_TRUE(art);
  trace::Capture trace;
  // The capture above must already exist here, because the four refusals are counted through it:
  // two symbol kinds that take no class, one empty name and one empty factory.
  EXPECT_FALSE(art->registerClass<Badge>("Face"));
  EXPECT_FALSE(art->registerClass<Badge>("Label"));
  EXPECT_FALSE(art->registerClass<Badge>(""));
  EXPECT_FALSE(art->registerClass("Card", SymbolLibrary::ClassFactory()));
  EXPECT_EQ(trace.texts("error").size(), 4u);
  EXPECT_TRUE(art->createAs<Shape>("Face"));
  // The refused empty factory left Card as it was, so create makes a plain Sprite. createAs gives
  // null when the object is not of the requested type, and the Sprite request on the next line
  // succeeds.
  EXPECT_EQ(art->createAs<Card>("Card"), nullptr);
  EXPECT_TRUE(art->createAs<Sprite>("Card"));
}

TEST(SymbolClasses, EachLibraryKeepsItsOwnClasses) {
  // Both libraries come from identical bytes, so a class that showed up in second could only have
  // come through shared state.
  auto first = loadLibrary(), second = loadLibrary();
  ASSERT_TRUE(first && second);
  first->registerClass<ScorePanel>("ScorePanel");
  EXPECT_TRUE(first->createAs<ScorePanel>("ScorePanel"));
  auto plain = second->create("ScorePanel");
  ASSERT_TRUE(plain);
  EXPECT_STREQ(plain->className(), "MovieClip");
  EXPECT_FALSE(second->hasClass("ScorePanel"));

  // Registering again replaces the class.
  first->registerClass("ScorePanel", [](const Symbol& s) { return make<OkButton>(s); });
  // The class need not match the symbol's name: the ScorePanel symbol is now made as an OkButton.
  EXPECT_TRUE(first->createAs<OkButton>("ScorePanel"));
}

TEST(SymbolClasses, AClassIsGoneWithTheDomainThatRegisteredIt) {
  auto lib = loadLibrary();
  ASSERT_TRUE(lib);
  auto module = Domain::create("module");
  auto token = std::make_shared<int>(0); // held by the factories' code
  {
    // Registrations made while this scope is open are tied to module, and the block closes it
    // again before any symbol is created.
    Domain::Scope scope(module);
    lib->registerClass("ScorePanel", [token](const Symbol& s) { return make<ScorePanel>(s); });
    lib->registerClass("Badge", [token](const Symbol&) { return make<Badge>(); });
  }
  EXPECT_TRUE(lib->createAs<ScorePanel>("ScorePanel"));
  // One count for the local variable and one for each of the two factories. Creating a panel left
  // no further copy behind.
  EXPECT_EQ(token.use_count(), 3);

  // Stopping the domain is enough to end the use of its classes: ScorePanel falls back to
  // MovieClip, while Badge, which had no symbol in the description, disappears.
  module->stop();
  auto plain = lib->create("ScorePanel");
  ASSERT_TRUE(plain); // the library's own symbol stays
  EXPECT_STREQ(plain->className(), "MovieClip");
  EXPECT_EQ(lib->create("Badge"), nullptr);
  EXPECT_FALSE(lib->hasSymbol("Badge"));
  EXPECT_FALSE(lib->hasClass("ScorePanel"));

  // Before the module closes, its code leaves the library that outlives it.
  module->releaseAll();
  // The count drops from 3 to 1, so both factories have been destroyed and not merely disabled. A
  // factory left in the library would point into unloaded code once a real module had closed.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_TRUE(lib->create("ScorePanel"));
}

TEST(SymbolClasses, AClassThatFailsIsItsModulesErrorAndMakesNothing) {
  auto lib = loadLibrary();
  ASSERT_TRUE(lib);
  auto module = Domain::create("module");
  std::vector<std::string> errors;
  module->onUncaughtError = [&](const std::string& m) { errors.push_back(m); };

  class WantsMore : public MovieClip {
  public:
    // The ScorePanel symbol has no child of this name, so requireChild fails inside the
    // constructor.
    explicit WantsMore(const Symbol& s) : MovieClip(s) { requireChild<TextField>("txtMissing"); }
  };
  {
    Domain::Scope scope(module);
    lib->registerClass<WantsMore>("ScorePanel");
    // A class that makes its own symbol again stops at a depth limit.
    lib->registerClass("Card", [&lib](const Symbol&) { return lib->create("Card"); });
  }
  // The failure does not reach the caller as an exception. create gives null and the message goes
  // to the domain in whose scope the class was registered.
  EXPECT_EQ(lib->create("ScorePanel"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no child \"txtMissing\""), std::string::npos) << errors[0];

  trace::Capture trace;
  // The factory calls create on its own name until the depth limit stops it, and the null passes
  // back through each level. It captures lib by reference, since a stored copy of the shared
  // pointer would make the library own itself.
  EXPECT_EQ(lib->create("Card"), nullptr);
  // A single error is expected for the whole chain, not one for each level.
  ASSERT_EQ(trace.texts("error").size(), 1u);
  EXPECT_NE(trace.texts("error")[0].find("levels deep"), std::string::npos);
  // Screen still builds; the failing class leaves its place empty.
  auto screen = lib->createAs<MovieClip>("Screen");
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->getChildByName("panel"), nullptr);
}

// The same through the real loader: a module whose embedded symbols are
// bound to classes of its own, loaded twice under two names.
using SymbolClassModuleTest = test::ModuleFixture<>;

TEST_F(SymbolClassModuleTest, AModulesSymbolsAreMadeAsItsOwnClasses) {
  trace::Capture trace;
  // Both modules are loaded before either is checked, so classes registered under the same symbol
  // names coexist while the loop runs.
  auto alpha = loadOnStage("fixture_symbols_alpha.qfm"), beta = loadOnStage("fixture_symbols_beta.qfm");
  ASSERT_TRUE(alpha->loaded() && beta->loaded());

  for (auto& [loader, variant] : {std::pair{alpha, std::string("alpha")}, std::pair{beta, std::string("beta")}}) {
    SCOPED_TRACE(variant);
    // The root is the library's Screen; it places the panel as the module's class.
    auto root = std::dynamic_pointer_cast<MovieClip>(loader->content());
    ASSERT_TRUE(root);
    auto placed = root->child<MovieClip>("panel");
    ASSERT_TRUE(placed);
    // The variant prefix tells the two modules' classes apart, so a mix-up between them would show
    // here.
    EXPECT_EQ(placed->className(), variant + ".ScorePanel");
    EXPECT_EQ(placed->child<TextField>("txtScore")->text(), variant + " bound");

    auto lib = loader->library();
    // The same class must also come from a direct create on the module's library, not just from
    // the root's timeline.
    auto panel = lib->createAs<MovieClip>("ScorePanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->className(), variant + ".ScorePanel");
    EXPECT_EQ(panel->totalFrames(), 3);
    panel->gotoAndStop("table");
    EXPECT_EQ(panel->child<TextField>("txtScore")->text(), variant + " table"); // bound by its hook

    auto badge = lib->create("Badge");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->className(), variant + ".Badge");
    EXPECT_FALSE(badge->getBounds(badge.get()).isEmpty());
  }

  // A library kept past the unload holds none of the module's code, and its
  // media, which lie in the module's file, stay readable.
  auto kept = alpha->library();
  // The media are fetched before the unload and read after it, which checks that the bytes outlive
  // the module's code.
  auto note = kept->media("note");
  ASSERT_TRUE(note);
  alpha->unloadAndStop();
  beta->unloadAndStop();
  test::settle();
  // The roots, panels and libraries of the loop are already out of scope, so kept and note are
  // what remains of alpha's library. Neither may hold a code module open.
  EXPECT_EQ(Loader::openCodeModules(), 0u);
  for (auto& line : trace.texts("module")) {
    // rfind with position 0 tests whether the line begins with "unload". Other lines of the module
    // channel are ignored.
    if (line.rfind("unload", 0) == 0) {
      EXPECT_NE(line.find("mapping gone"), std::string::npos) << line;
    }
  }
  EXPECT_EQ(std::string(note->begin(), note->end()), "kept past the unload\n");
  EXPECT_EQ(kept->media("note"), note);
  // With the module's classes gone, the symbol from the description still works as a plain clip,
  // and the one drawn in code is unknown again.
  auto plain = kept->create("ScorePanel");
  ASSERT_TRUE(plain);
  EXPECT_STREQ(plain->className(), "MovieClip");
  EXPECT_EQ(kept->create("Badge"), nullptr);
}

TEST_F(SymbolClassModuleTest, AModuleWithoutALibraryHasOneForSymbolsDrawnInCode) {
  auto probe = loadOnStage("fixture_alpha.qfm"); // embeds no library
  ASSERT_TRUE(probe->loaded());
  auto lib = probe->library();
  ASSERT_TRUE(lib);
  // The library exists but is empty: no names, and a frame rate and width that do not come from
  // any description.
  EXPECT_TRUE(lib->names().empty());
  EXPECT_EQ(lib->frameRate(), 24);
  EXPECT_EQ(lib->width(), 640);
  EXPECT_TRUE(lib->registerClass<Badge>("Badge"));
  EXPECT_TRUE(lib->createAs<Badge>("Badge"));
  probe->unloadAndStop();
  test::settle();
}
