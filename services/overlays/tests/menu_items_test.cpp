// Menus and their items: how each kind of item is built and placed, how
// buttons dispatch their actions, take the pointer and show their hover
// shadows, and how one menu replaces another.
#include "overlay_fixture.hpp"

#include "custom_button.hpp"
#include "menu_screen_manager.hpp"

#include "qf/filters.hpp"
#include "qf/input_events.hpp"
#include "qf/text.hpp"

namespace {

using namespace overlay_test;
using services::ActionManager;
using services::MenuItem;
using services::MenuScreenManager;

// Gives the menu tests an action bus, an asset library holding one picture, and helpers that build
// a menu from a piece of XML and put it on the stage.
class MenuTest : public OverlayTest {
protected:
  void SetUp() override {
    OverlayTest::SetUp();
    // A 30 by 30 picture; its size and colour return as expected values in the tests below.
    writeFile("pictures.qfm", Bundle().picture("pic", 30, 0xFF3366CC).pack());
    assets->loadAssetSWF("pictures.qfm", [] {});
    // Loads finish on a later turn, so without this the first menu would be built before "pic" is
    // registered.
    settle();
    variables = {{"notifyChannel", "news_words"}, {"who", "Ann"}};
    host = std::make_shared<const services::OverlayHost>(hooks());
  }

  // The manager of a description of `menus`, on the stage, showing `first`.
  std::shared_ptr<MenuScreenManager> menus(const std::string& xml, const std::string& first = "m") {
    std::string why;
    auto read = services::overlay::OverlayDescription::read(description("", xml), &why);
    // A description that cannot be read shows up here with the reader's own reason.
    EXPECT_TRUE(read) << why;
    auto manager = MenuScreenManager::create(read, "Ov", host, actions, assets);
    stage.addChild(manager);
    // Rendering happens before the manager is returned, so actions run by the first menu cannot
    // reach it through the caller's variable.
    manager->renderMenu(first);
    return manager;
  }
  std::shared_ptr<MenuItem> only(const std::string& itemXml) {
    // Takes the previous item's manager off the stage, so that clicks in a loop of cases meet just
    // the newest item.
    if (kept) stage.removeChild(kept.get());
    auto manager = menus("<menu id=\"m\">" + itemXml + "</menu>");
    kept = manager;
    // Holds for an item of unknown type too: it gets a holder, though nothing is drawn in it.
    EXPECT_EQ(manager->current()->items().size(), 1u);
    return manager->current()->items().front();
  }
  // A handler noting "<name>(<args joined by |>)".
  void note(const std::string& name) {
    // The separator shows where arguments divide: "news_words" and "false" give
    // "setVar(news_words|false)", and a call without arguments gives "go()".
    actions->registerAction(name, [this, name](const ActionManager::Arguments& args) {
      std::string line = name + "(";
      for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "|" : "") + args[i];
      notes.push_back(line + ")");
    });
  }

  std::shared_ptr<const services::OverlayHost> host;
  std::shared_ptr<ActionManager> actions = std::make_shared<ActionManager>();
  std::shared_ptr<services::AssetLibrary> assets = std::make_shared<services::AssetLibrary>();
  // The manager last built by only. Managers made through menus directly are not tracked here and
  // stay on the stage.
  std::shared_ptr<MenuScreenManager> kept;
  std::vector<std::string> notes;
};

TEST_F(MenuTest, EachItemIsPlacedAndDrawnAsItsElementSays) {
  // The defaults describe a visible, opaque, unscaled item that takes the pointer, so a row states
  // just what differs.
  struct Case {
    std::string item;
    const char* element; // class of the drawn element, null for none
    double x, y, width, height;
    bool visible = true, mouseEnabled = true;
    double alpha = 1, scaleX = 1;
    std::string name = "";
  };
  // Type names are case-sensitive: "Static" draws nothing and its holder even stays at 0, 0
  // despite x and y. Visibility needs the exact text "true" once the attribute is there. In the
  // last row "far" is not a number and gives 0, while 1e9 is held to 8192 and both sizes to 4096.
  const std::vector<Case> cases{
      {R"(<item type="static" medium="rectFilled" x="10" y="20" width="100" height="50" alpha=".5"/>)", "MenuItemBase",
       10, 20, 100, 50, true, true, 0.5},
      {R"(<item type="static" medium="rect" x="-5" y="7.5" width="40" height="30"/>)", "MenuItemBase", -5, 7.5, 40, 30},
      {R"(<item type="button" medium="rect" x="1" y="2" width="40" height="30"/>)", "CustomButton", 1, 2, 40, 30},
      {R"(<item type="static" medium="bitmap" x="3" y="4" source="pic"/>)", "MenuItemBase", 3, 4, 30, 30},
      {R"(<item type="static" medium="bitmap" x="3" y="4" source="unknown.png"/>)", "MenuItemBase", 3, 4, 0, 0},
      {R"(<item type="static" medium="bitmap" source="pic" scaleX="2"/>)", "MenuItemBase", 0, 0, 60, 30, true, true, 1,
       2},
      {R"(<item type="static" medium="video" x="3" y="4" width="40" height="30"/>)", "MenuItemBase", 3, 4, 0, 0},
      {R"(<item type="Static" medium="rect" x="3" y="4" width="40" height="30"/>)", nullptr, 0, 0, 0, 0},
      {R"(<item medium="rect" x="3" y="4" width="40" height="30"/>)", nullptr, 0, 0, 0, 0},
      {R"(<item type="static" medium="rect" width="40" height="30" visible="true"/>)", "MenuItemBase", 0, 0, 40, 30},
      {R"(<item type="static" medium="rect" width="40" height="30" visible="TRUE"/>)", "MenuItemBase", 0, 0, 40, 30,
       false},
      {R"(<item type="static" medium="rect" width="40" height="30" visible=""/>)", "MenuItemBase", 0, 0, 40, 30, false},
      {R"(<item type="static" medium="rect" width="40" height="30" mouseEnabled="false" name="cover"/>)",
       "MenuItemBase", 0, 0, 40, 30, true, false, 1, 1, "cover"},
      // Values that would break the renderer are held to bounds.
      {R"(<item type="static" medium="rect" x="far" y="1e9" width="1e12" height="5e9"/>)", "MenuItemBase", 0, 8192,
       4096, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    auto holder = only(c.item);
    EXPECT_DOUBLE_EQ(holder->x, c.x);
    EXPECT_DOUBLE_EQ(holder->y, c.y);
    EXPECT_EQ(holder->visible, c.visible);
    EXPECT_EQ(holder->mouseEnabled, c.mouseEnabled);
    // Follows mouseEnabled, because a holder that ignores the pointer could otherwise still catch
    // it through its children.
    EXPECT_EQ(holder->mouseChildren, c.mouseEnabled);
    EXPECT_EQ(holder->name, c.name);
    // Without an element the remaining checks would follow a null pointer, so the case ends here.
    if (!c.element) {
      EXPECT_FALSE(holder->myItem());
      EXPECT_EQ(holder->numChildren(), 0u);
      continue;
    }
    ASSERT_TRUE(holder->myItem());
    EXPECT_STREQ(holder->myItem()->className(), c.element);
    // Measured in the holder's coordinates so that the element's own scale counts: the 30 wide
    // picture with scaleX 2 gives 60.
    qf::Rect bounds = holder->myItem()->getBounds(holder.get());
    EXPECT_DOUBLE_EQ(bounds.width, c.width);
    EXPECT_DOUBLE_EQ(bounds.height, c.height);
    EXPECT_DOUBLE_EQ(holder->myItem()->alpha, c.alpha);
    EXPECT_DOUBLE_EQ(holder->myItem()->scaleX, c.scaleX);
  }
}

TEST_F(MenuTest, PicturesAreNewSmoothedInstancesAndFilledRectanglesTakeTheirColour) {
  // The items stand apart so that each sampled point meets one of them: x 10 the first picture,
  // 110 and 140 the filled rectangles, 170 the tap area.
  auto manager = menus(R"(<menu id="m">
      <item type="static" medium="bitmap" source="pic"/>
      <item type="static" medium="bitmap" source="pic" x="40"/>
      <item type="static" medium="rectFilled" x="100" width="20" height="20" color="0x00FF00"/>
      <item type="static" medium="rectFilled" x="130" width="20" height="20"/>
      <item type="static" medium="rect" x="160" width="20" height="20" color="0xFF0000"/></menu>)");
  const auto& items = manager->current()->items();
  // The picture is a child of the drawn element, not the element itself.
  auto first = std::dynamic_pointer_cast<qf::Bitmap>(items[0]->myItem()->getChildAt(0));
  auto second = std::dynamic_pointer_cast<qf::Bitmap>(items[1]->myItem()->getChildAt(0));
  ASSERT_TRUE(first && second);
  // A shared instance could have just one parent, so the second item would take the picture away
  // from the first.
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->smoothing);
  auto picture = stage.snapshot();
  EXPECT_EQ(picture->getPixel32(10, 10), 0xFF3366CCu);
  EXPECT_EQ(picture->getPixel32(110, 10), 0xFF00FF00u);
  EXPECT_EQ(picture->getPixel32(140, 10), 0xFF000000u) << "black when no colour is given";
  EXPECT_EQ(picture->getPixel32(170, 10), 0xFFFFFFFFu) << "a tap area draws nothing";
}

TEST_F(MenuTest, TextsTakeTheLabelFontTheirVariablesAndLineBreaksAndSitCentredInTheirBox) {
  // In a raw string "\n" is a backslash and an n. The item has to turn these two characters into a
  // line break.
  auto holder = only(R"(<item type="static" medium="text" width="300" height="120" fontsize="20" color="0xFF0000"
      align="center" bold="true" text="Hello {who}\nsee you" font="{font1}"/>)");
  auto field = holder->myItem()->textField();
  ASSERT_TRUE(field);
  EXPECT_EQ(holder->myItem()->getChildAt(0), field) << "the field is the bottom-most child";
  EXPECT_EQ(field->text(), "Hello Ann\nsee you");
  EXPECT_EQ(field->numLines(), 2);
  EXPECT_EQ(field->defaultTextFormat.font, "Cooper Black");
  EXPECT_EQ(field->defaultTextFormat.size, 20);
  EXPECT_EQ(field->defaultTextFormat.color, 0xFF0000u);
  EXPECT_EQ(field->defaultTextFormat.align, qf::TextAlign::Center);
  EXPECT_EQ(field->defaultTextFormat.bold, true);
  EXPECT_FALSE(field->selectable);
  EXPECT_FALSE(holder->myItem()->mouseChildren) << "the text does not catch the pointer";
  // The field is centred by the height of its text and then raised by one: a text 48 high in this
  // box of 120 would sit at 35.
  EXPECT_DOUBLE_EQ(field->y, (120 - field->textHeight()) / 2 - 1);

  // Here the attribute holds a real line break. pugixml's default parsing turns that into a space,
  // so this also checks that descriptions are read without that conversion.
  auto written = only("<item type=\"static\" medium=\"text\" width=\"300\" height=\"80\" text=\"one\ntwo\"/>");
  EXPECT_EQ(written->myItem()->textField()->numLines(), 2) << "a line break written in the attribute stays one";

  // With nothing but a size given, the item falls back to a placeholder text, size 10 and black.
  auto plain = only(R"(<item type="static" medium="text" width="300" height="40"/>)");
  EXPECT_EQ(plain->myItem()->textField()->text(), "default text");
  EXPECT_EQ(plain->myItem()->textField()->defaultTextFormat.size, 10);
  EXPECT_EQ(plain->myItem()->textField()->defaultTextFormat.color, 0u);
}

TEST_F(MenuTest, ButtonsRunEachPieceWithVariablesAndTheirOverlaysMenuSwitch) {
  // Registered under the rewritten name: the manager is created for the overlay "Ov", so a
  // button's "showMenu" arrives as "showMenuOv".
  note("showMenuOv");
  note("setVar");
  struct Case {
    std::string action; // absent: no attribute
    std::vector<std::string> notes;
    std::vector<std::string> unhandled;
  };
  // The rewrite works on text and not on whole names, so "showMenuX" becomes "showMenuOvX", which
  // has no handler. A button without an action attribute dispatches the name "undefined".
  const std::vector<Case> cases{
      {R"(action="showMenu,102;setVar,{notifyChannel},false")", {"showMenuOv(102)", "setVar(news_words|false)"}, {}},
      // The first "showMenu" of each piece is rewritten, in an argument too.
      {R"(action="setVar,showMenu,showMenu")", {"setVar(showMenuOv|showMenu)"}, {}},
      {R"(action="showMenuX,1")", {}, {"Unhandled action: showMenuOvX"}},
      {"", {}, {"Unhandled action: undefined"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Notes and trace lines pile up across cases, so both are emptied before the next click.
    notes.clear();
    trace.clear();
    only(R"(<item type="button" medium="rect" width="100" height="100" )" + c.action + "/>");
    click(50, 50);
    EXPECT_EQ(notes, c.notes);
    // Other lines may be traced under the same topic, so just the reports of unhandled actions are
    // compared.
    std::vector<std::string> unhandled;
    for (const std::string& line : trace.texts("overlay"))
      if (line.starts_with("Unhandled")) unhandled.push_back(line);
    EXPECT_EQ(unhandled, c.unhandled);
  }
  notes.clear();
  // Same place and actions as a button would have, with both handlers registered, so silence can
  // come just from the item's type.
  only(R"(<item type="static" medium="rect" width="100" height="100" action="showMenu,102;setVar,a,b"/>)");
  click(50, 50);
  EXPECT_TRUE(notes.empty()) << "static items never dispatch";
}

TEST_F(MenuTest, AReleaseOverAButtonCountsWhereverThePressBeganAndGoesNoFurther) {
  note("go");
  // The button covers x 100 to 200, which leaves x 10 outside it and x 150 inside.
  menus(R"(<menu id="m"><item type="button" medium="rect" x="100" width="100" height="100" action="go"/></menu>)");
  int releasesBelow = 0;
  // Counts the releases that travel up to the stage; a button that handles one must stop it from
  // getting here.
  stage.on(qf::MouseEvent::MOUSE_UP, [&](qf::Event&) { ++releasesBelow; });
  stage.pointerMove({10, 10});
  // The press lands beside the button and the release on it, so the action cannot depend on where
  // the press was.
  stage.pointerPress({10, 10});
  stage.pointerMove({150, 50});
  stage.pointerRelease({150, 50});
  EXPECT_EQ(notes, std::vector<std::string>{"go()"});
  EXPECT_EQ(releasesBelow, 0);
  // Press and release both miss the button, which also proves that the stage listener works and
  // the zero above means something.
  click(10, 10);
  EXPECT_EQ(releasesBelow, 1) << "a release beside the button reaches what is beneath";
  EXPECT_EQ(notes.size(), 1u);
}

TEST_F(MenuTest, ATapAreaCatchesThePointerAndAnItemThatIgnoresItLetsItThrough) {
  note("under");
  note("over");
  // Later items lie above earlier ones. The filled rectangle covers part of the first button, and
  // the two pictures cover a corner area of one button each.
  menus(R"(<menu id="m">
      <item type="button" medium="rect" width="200" height="200" action="under"/>
      <item type="static" medium="rectFilled" width="100" height="100" mouseEnabled="false"/>
      <item type="static" medium="bitmap" x="150" y="150" source="pic"/>
      <item type="button" medium="rect" x="300" width="100" height="100" action="over"/>
      <item type="static" medium="bitmap" x="300" source="pic"/></menu>)");
  click(50, 50);
  EXPECT_EQ(notes, std::vector<std::string>{"under()"}) << "through the item that ignores the pointer";
  notes.clear();
  // This point is inside the picture, which spans 150 to 180 on both axes, and inside the first
  // button beneath it.
  click(160, 160);
  EXPECT_TRUE(notes.empty()) << "a picture over the button takes the pointer";
  // Inside the second button but below its picture, which ends at y 30, so just the undrawn tap
  // area can take the click.
  click(350, 80);
  EXPECT_EQ(notes, std::vector<std::string>{"over()"}) << "an invisible tap area catches the pointer";
  EXPECT_TRUE(stage.wantsHandCursor());
}

TEST_F(MenuTest, AHoveredButtonTakesItsRolloverShadowAndLeavingPutsItsOwnBack) {
  // The first shadow has a rollover variant, the glow is of a type that gets skipped, and the last
  // shadow carries values outside the limits. Skipping the glow makes that last one index 1.
  auto holder = only(R"(<item type="button" medium="text" width="100" height="40" color="0x112233" text="Go">
      <filter type="dropShadow" distance="2" blurX="3" color="0x000000"><rollover distance="6" color="0xFF0000"/></filter>
      <filter type="glow"/>
      <filter type="dropShadow" quality="99" blurY="-4" alpha="3"/></item>)");
  auto button = std::dynamic_pointer_cast<services::CustomButton>(holder->myItem());
  ASSERT_TRUE(button);
  // Looks the filter up again on each call, so the checks see the current state even if hovering
  // puts new filter objects in the list.
  auto shadow = [&](std::size_t i) { return std::dynamic_pointer_cast<qf::DropShadowFilter>(button->filters.at(i)); };
  ASSERT_EQ(button->filters.size(), 2u) << "a filter of another type adds none";
  EXPECT_DOUBLE_EQ(shadow(0)->distance, 2);
  // The angle of 45 and the strength of 2 are defaults; the element gives neither.
  EXPECT_DOUBLE_EQ(shadow(0)->angle, 45);
  EXPECT_DOUBLE_EQ(shadow(0)->strength, 2);
  // Quality 99 comes down to 15, blurY -4 goes up to 0 and alpha 3 comes down to 1.
  EXPECT_EQ(shadow(1)->quality, 15) << "held to what the filters take";
  EXPECT_DOUBLE_EQ(shadow(1)->blurY, 0);
  EXPECT_DOUBLE_EQ(shadow(1)->alpha, 1);
  EXPECT_FALSE(shadow(0)->inner || shadow(0)->knockout || shadow(0)->hideObject);

  stage.pointerMove({50, 20});
  EXPECT_TRUE(button->hovered());
  EXPECT_DOUBLE_EQ(shadow(0)->distance, 6);
  EXPECT_DOUBLE_EQ(shadow(0)->blurX, 3) << "what the rollover leaves out stays";
  EXPECT_EQ(shadow(0)->color, 0xFF0000u);

  // Recolours the text while it is hovered, so that the colour check after leaving proves a
  // restore and not merely an untouched text.
  button->textField()->setTextFormat([] {
    qf::TextFormat f;
    f.color = 0xABCDEF;
    return f;
  }());
  // Well outside the 100 by 40 button, so the pointer leaves it.
  stage.pointerMove({500, 500});
  EXPECT_FALSE(button->hovered());
  EXPECT_DOUBLE_EQ(shadow(0)->distance, 2);
  EXPECT_EQ(button->textField()->getTextFormat().color, 0x112233u) << "the item's colour comes back";
}

TEST_F(MenuTest, EnterActionsRunAsWrittenOnceTheMenusItemsExist) {
  std::size_t itemsSeen = 0;
  // Declared ahead of the handler, which captures it by reference and reads it when the menu runs.
  // The menus helper would not do here: it renders before this variable is set.
  std::shared_ptr<MenuScreenManager> manager;
  actions->registerAction("count", [&](const ActionManager::Arguments&) {
    itemsSeen = manager->current()->items().size();
  });
  std::string why;
  auto read = services::overlay::OverlayDescription::read(
      description("", R"(<menu id="m"><enterAction action="count"/><item type="static" medium="rect"/>
          <item type="static" medium="rect"/><enterAction action="showMenu,101;setVar,{who},1"/></menu>)"),
      &why);
  manager = MenuScreenManager::create(read, "Ov", host, actions, assets);
  manager->renderMenu("m");
  // The counting action is written before both items, yet it sees the two of them, so enter
  // actions wait until the items are built.
  EXPECT_EQ(itemsSeen, 2u);
  // Had the name been rewritten as for buttons, this line would say "showMenuOv".
  EXPECT_TRUE(trace.contains("overlay", "Unhandled action: showMenu")) << "enter actions are not rewritten";
  EXPECT_TRUE(trace.contains("overlay", "Unhandled action: setVar"));
}

TEST_F(MenuTest, AMenuSwitchReplacesTheShownMenuAndTheButtonsLaterPiecesStillRun) {
  note("after");
  // The first piece replaces the menu that the clicked button belongs to, in the middle of its
  // dispatch; the second piece must still run.
  auto manager = menus(R"(<menu id="a"><item type="button" medium="rect" width="100" height="100" action="showMenu,b;after,1"/></menu>
      <menu id="b"><item type="static" medium="rect" name="inB"/><item type="static" medium="rect"/></menu>)",
                       "a");
  // Keeps the old screen alive, so its emptied item list can be checked after the switch.
  auto first = manager->current();
  click(50, 50);
  EXPECT_NE(manager->current(), first);
  EXPECT_EQ(manager->current()->items().size(), 2u);
  EXPECT_EQ(manager->numChildren(), 1u) << "the old menu is gone";
  EXPECT_EQ(first->items().size(), 0u) << "and disposed";
  EXPECT_EQ(notes, std::vector<std::string>{"after(1)"});

  // An unknown menu name clears the display: an empty screen takes the place of menu b.
  manager->renderMenu("none such");
  EXPECT_EQ(manager->current()->items().size(), 0u);
  EXPECT_EQ(manager->current()->numChildren(), 0u);
  EXPECT_EQ(manager->numChildren(), 1u);
}

} // namespace
