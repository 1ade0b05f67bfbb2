// The decisions that depend only on a description: the box's place, the
// start menu, where an overlay shows, its depth, who stays closed, and the
// reading of numbers that may come from a download.
#include "overlay_rules.hpp"
#include "overlay_values.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace services::overlay;

// The returned node is a handle into `doc`, so the caller keeps the document alive while using it.
// A failed parse is reported but does not stop the test.
pugi::xml_node configOf(pugi::xml_document& doc, const std::string& xml) {
  EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
  return doc.child("config");
}

TEST(OverlayRulesTest, TheBoxIsAlignedOnTheDesignAreaByTheEntryOrElseTheDescription) {
  struct Case {
    std::string config, alignX, alignY, orientation;
    double x, y;
  };
  // Ends in a space so that each case can append its alignment attributes directly.
  const std::string box = R"(width="450" height="135" )";
  // The position is the free space times 0, a half or 1: in landscape 1024 - 450 = 574 for right
  // and 287 for center, 600 - 135 = 465 for bottom. Portrait swaps the area to 600 by 1024, giving
  // 150 and 889. "useDefault" defers to the description, axis by axis. Words that are not known,
  // also by their case, mean the left or top edge, and a missing, unreadable or negative size
  // counts as 0.
  const std::vector<Case> cases{
      {box + R"(alignX="right" alignY="top")", "useDefault", "useDefault", "landscape", 574, 0},
      {box + R"(alignX="center" alignY="center")", "useDefault", "useDefault", "landscape", 287, 232.5},
      {box + R"(alignX="right" alignY="bottom")", "useDefault", "useDefault", "portrait", 150, 889},
      {box + R"(alignX="right" alignY="top")", "right", "center", "landscape", 574, 232.5},
      {box + R"(alignX="left" alignY="top")", "center", "bottom", "landscape", 287, 465},
      // An entry with only a vertical alignment gives the empty horizontal one: the left edge.
      {box + R"(alignX="right" alignY="top")", "", "bottom", "landscape", 0, 465},
      {box + R"(alignX="Right" alignY="middle")", "useDefault", "useDefault", "landscape", 0, 0},
      {R"(alignX="right" alignY="bottom")", "useDefault", "useDefault", "landscape", 1024, 600},
      {R"(width="wide" height="-40" alignX="right" alignY="bottom")", "useDefault", "useDefault", "landscape", 1024,
       600},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    qf::Point at = boxPosition(configOf(doc, "<config " + c.config + "/>"), c.alignX, c.alignY, designSize(c.orientation));
    EXPECT_DOUBLE_EQ(at.x, c.x) << c.config << " / " << c.alignX << "," << c.alignY << " " << c.orientation;
    EXPECT_DOUBLE_EQ(at.y, c.y) << c.config << " / " << c.alignX << "," << c.alignY << " " << c.orientation;
  }
}

// Stands in for the game-config variables and the device store, kept as two separate maps so that
// a case can tell a variable's name from its value.
class Store : public StoredValueLookup {
public:
  std::map<std::string, std::string> variables, stored;
  std::string substitute(const std::string& text) const override {
    // Only a text that is one placeholder as a whole is replaced; "{}" and mixed text come back
    // unchanged.
    if (text.size() > 2 && text.front() == '{' && text.back() == '}') {
      auto found = variables.find(text.substr(1, text.size() - 2));
      // An unknown variable gives the text "null", not an empty one.
      return found == variables.end() ? "null" : found->second;
    }
    return text;
  }
  std::optional<std::string> storedText(const std::string& name) const override {
    auto found = stored.find(name);
    // Absent is reported apart from an empty stored text.
    if (found == stored.end()) return std::nullopt;
    return found->second;
  }
};

TEST(OverlayRulesTest, TheStartMenuComesFromTheDefaultTheLocationOrTheStoredVariable) {
  const std::string byVariable =
      R"(<initialMenu type="determinedByVariable" varName="{notifyChannel}" ifTrue="101" ifFalse="102"/>)";
  struct Case {
    std::string config;
    std::string location;
    std::map<std::string, std::string> stored;
    std::string menu;
  };
  // The order of precedence is the stored variable, then the attribute named after the location,
  // then defaultMenu, then "root". The stored text must be exactly "true": "True", "false" and
  // nothing stored all lead to ifFalse. An initialMenu of another type is ignored, so its ifTrue
  // and ifFalse play no part.
  const std::vector<Case> cases{
      {"<config/>", "main_menu", {}, "root"},
      {R"(<config defaultMenu="start"/>)", "main_menu", {}, "start"},
      {R"(<config defaultMenu="start" main_menu="menuAtMain"/>)", "main_menu", {}, "menuAtMain"},
      {R"(<config defaultMenu="start" main_menu="menuAtMain"/>)", "game_end", {}, "start"},
      {"<config>" + byVariable + "</config>", "main_menu", {{"news_words", "true"}}, "101"},
      {"<config>" + byVariable + "</config>", "main_menu", {{"news_words", "True"}}, "102"},
      {"<config>" + byVariable + "</config>", "main_menu", {{"news_words", "false"}}, "102"},
      {"<config>" + byVariable + "</config>", "main_menu", {}, "102"},
      // The variable's name is the game-config value, not the written text.
      {"<config>" + byVariable + "</config>", "main_menu", {{"{notifyChannel}", "true"}}, "102"},
      {R"(<config main_menu="menuAtMain">)" + byVariable + "</config>", "main_menu", {{"news_words", "true"}}, "101"},
      {R"(<config defaultMenu="start"><initialMenu type="fixed" ifTrue="101" ifFalse="102"/></config>)", "main_menu",
       {}, "start"},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    Store store;
    // Set for all cases, so {notifyChannel} resolves to news_words and a value stored under the
    // braces themselves is not found.
    store.variables["notifyChannel"] = "news_words";
    store.stored = c.stored;
    EXPECT_EQ(startMenu(configOf(doc, c.config), c.location, store), c.menu) << c.config << " at " << c.location;
  }
}

TEST(OverlayRulesTest, AnOverlayShowsOnlyAtTheLocationsItListsAndHidesElsewhereUnlessTold) {
  struct Case {
    std::string config, location;
    bool visible, hides;
  };
  // The list is split at commas without trimming, so " main_menu" with its space does not match,
  // and neither does a different case. Only the exact text "false" turns hiding off; "False" still
  // hides.
  const std::vector<Case> cases{
      {R"(<config visibleOn="game_end,main_menu"/>)", "main_menu", true, true},
      {R"(<config visibleOn="game_end,main_menu"/>)", "game_end", true, true},
      {R"(<config visibleOn="game_end,main_menu"/>)", "Main_menu", false, true},
      {R"(<config visibleOn="game_end, main_menu"/>)", "main_menu", false, true},
      {R"(<config visibleOn="game_end,main_menu" autoHide="false"/>)", "playing", false, false},
      {R"(<config visibleOn="main_menu" autoHide="False"/>)", "playing", false, true},
      {"<config/>", "main_menu", false, true},
      // Without visibleOn only the empty location matches its one empty entry.
      {"<config/>", "", true, true},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    pugi::xml_node config = configOf(doc, c.config);
    EXPECT_EQ(visibleAt(config, c.location), c.visible) << c.config << " at " << c.location;
    // Depends on the description alone, which is why it is asked without the location.
    EXPECT_EQ(hidesElsewhere(config), c.hides) << c.config;
  }
}

TEST(OverlayRulesTest, OnlyTheTwoNotificationOverlaysStayClosedOnceThePlayerClosedThem) {
  struct Case {
    std::string name;
    bool closedByUser, staysClosed;
  };
  // Both conditions are needed: the exact name, including case, and a closing by the player. A
  // closing for another reason lets even these two come back.
  const std::vector<Case> cases{
      {"notifyDynamic", true, true},      {"notifyHiddenObject", true, true}, {"quickLaunch", true, false},
      {"notifydynamic", true, false},     {"notifyDynamic", false, false},    {"notifyHiddenObject", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(staysClosed(c.name, c.closedByUser), c.staysClosed) << c.name << " closed " << c.closedByUser;
}

TEST(OverlayRulesTest, TheLayerPositionIsClampedToTheStagesChildren) {
  struct Case {
    std::optional<std::string> layerPosition;
    std::size_t children, index;
  };
  // The result lies between 0 and the number of children, where the upper end means appending on
  // top. Absent or unreadable text counts as 1, which on an empty stage is clamped to 0. Fractions
  // are cut off, so 2.7 gives 2. 1e300 must be clamped before it becomes an integer, because
  // converting a double that is out of range is undefined.
  const std::vector<Case> cases{
      {std::nullopt, 3, 1}, {"1", 3, 1},  {"0", 3, 0},     {"2", 3, 2},  {"99", 3, 3}, {"3", 3, 3},
      {"-4", 3, 0},         {"two", 3, 1}, {"", 3, 1},     {"2.7", 5, 2}, {"1e300", 2, 2}, {std::nullopt, 0, 0},
      {"0x2", 5, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layerIndex(c.layerPosition, c.children), c.index)
        << c.layerPosition.value_or("(absent)") << " among " << c.children;
}

TEST(OverlayValuesTest, NumbersAreDecimalOrHexadecimalAndAnythingElseIsNone) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  // Apart from surrounding spaces the whole text has to be a number, so "12px" is none rather than
  // 12. Infinity and not-a-number are refused both as words and as the overflow of 1e999, so
  // callers get finite values only.
  const std::vector<Case> cases{
      {"12", 12},     {"-3.5", -3.5}, {".8", 0.8},          {" 7 ", 7},           {"1e3", 1000},
      {"0xFF", 255},  {"-0x10", -16}, {"+4", 4},            {"", std::nullopt},   {"abc", std::nullopt},
      {"12px", std::nullopt},         {"--1", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
      {"1e999", std::nullopt},        {"0x", std::nullopt}, {"0xZZ", std::nullopt},
  };
  // Exact comparison works for 0.8 too, as the parsed text and the literal round to the same
  // double.
  for (const Case& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(OverlayValuesTest, ColoursKeepTwentyFourBitsAndTextsAreCutOnCharacterBoundaries) {
  pugi::xml_document doc;
  doc.load_string(R"(<item a="0xFF8800" b="16777215" c="0x1FF8800" d="red" e="-5"/>)");
  pugi::xml_node item = doc.child("item");
  EXPECT_EQ(colour(item, "a", 1), 0xFF8800u);
  EXPECT_EQ(colour(item, "b", 1), 0xFFFFFFu);
  // Bits above the lowest 24 are dropped: 0x1FF8800 becomes 0xFF8800.
  EXPECT_EQ(colour(item, "c", 1), 0xFF8800u);
  EXPECT_EQ(colour(item, "d", 1), 1u);
  // A negative number gives the fallback instead of wrapping round to a large unsigned colour.
  EXPECT_EQ(colour(item, "e", 1), 1u);
  EXPECT_EQ(colour(item, "absent", 7), 7u);

  // The limit counts bytes, not characters.
  EXPECT_EQ(bounded("abcdef", 4), "abcd");
  // The é takes two bytes, the third and fourth, so a limit of 3 would fall inside it and the cut
  // moves back to 2. The letter after \xA9 must not be a hexadecimal digit, or the escape would
  // swallow it.
  EXPECT_EQ(bounded("ab\xC3\xA9z", 3), "ab") << "an é is not split";
  EXPECT_EQ(bounded("short", 64), "short");
}

} // namespace
