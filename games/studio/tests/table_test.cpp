// The table check that the build runs on every table, and the shipped
// tables held to the rules their modules rely on.
#include "studio/my_config.hpp"
#include "studio/text_table.hpp"

#include "qf/files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

namespace studio = studio_test;
using studio::checkTextTable;
using studio::MyConfig;
using studio::TableRules;

// An item holding every tag, with one element's text replaced or removed.
std::string item(const std::string& key, const std::string& dropTag = "", const std::string& extra = "") {
  // The key goes into the XML unescaped, so callers pass keys free of quotes and angle brackets.
  // To replace a text, drop its tag and pass the new element as extra, which lands after the
  // others.
  std::string xml = "<textItem identifier=\"" + key + "\">";
  for (const auto& row : MyConfig::arr) {
    std::string tag(row.tag);
    // Every text names its key and tag, as in "d_Help nl", so none is blank and a strict check has
    // nothing to report about an untouched item.
    if (tag != dropTag) xml += "<" + tag + ">" + key + " " + tag + "</" + tag + ">";
  }
  return xml + extra + "</textItem>";
}

std::string table(const std::string& items) { return "<LocalisedText>" + items + "</LocalisedText>"; }

bool mentions(const std::vector<std::string>& problems, const std::string& text) {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

TEST(StudioTableCheck, ATableWithEveryTagOnceInUniqueItemsPasses) {
  // The slashes stand as loose text between two items, and even a strict check must let them pass.
  EXPECT_TRUE(checkTextTable(table(item("d_Play") + "//////" + item("d_Help")), {.strict = true}).empty());
}

TEST(StudioTableCheck, CatchesAMissingTag) {
  // Only d_Help loses a tag, so the single problem expected also shows that the complete d_Play
  // item adds none.
  auto problems = checkTextTable(table(item("d_Play") + item("d_Help", "in_india")), {});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(mentions(problems, "\"d_Help\": no text for in_india"));
}

TEST(StudioTableCheck, CatchesAKeyThatStandsTwice) {
  // The repeat isn't next to the first d_Play, so the check must remember earlier keys; a pair
  // counts as one problem.
  auto problems = checkTextTable(table(item("d_Play") + item("d_Help") + item("d_Play")), {});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(mentions(problems, "\"d_Play\": the key stands twice"));
}

// A second element of a tag replaces the first; only a strict table refuses it.
TEST(StudioTableCheck, ASecondElementOfATagIsRefusedOnlyWhenStrict) {
  std::string xml = table(item("d_Check", "", "<pol_polish>Sprawdź</pol_polish>"));
  EXPECT_TRUE(checkTextTable(xml, {}).empty());
  EXPECT_TRUE(mentions(checkTextTable(xml, {.strict = true}), "a second element of pol_polish"));
}

TEST(StudioTableCheck, CatchesUnknownTagsEmptyTextsWhenStrictAndUnreadableTables) {
  EXPECT_TRUE(mentions(checkTextTable(table(item("d_Play", "", "<en_uk>x</en_uk>")), {}), "unknown language tag en_uk"));
  // Dropping the filled nl first leaves exactly one nl element, so the strict report is about its
  // blank text and not about a second element.
  std::string empty = table(item("d_Play", "nl", "<nl> </nl>"));
  EXPECT_TRUE(checkTextTable(empty, {}).empty());
  EXPECT_TRUE(mentions(checkTextTable(empty, {.strict = true}), "an empty text for nl"));
  EXPECT_TRUE(mentions(checkTextTable("<LocalisedText><textItem>", {}), "not readable XML"));
  EXPECT_TRUE(mentions(checkTextTable("<Texts/>", {}), "the root is not LocalisedText"));
}

TEST(StudioTableReader, TrimsTextsAndLetsTheLaterElementWin) {
  auto map = studio::readTextTable(
      "<LocalisedText>\n////\n<textItem identifier=\"k\"><nl>  een\n </nl><nl>twee</nl><de/></textItem></LocalisedText>");
  // Asserted before the lookups below, since [] on a map inserts a missing key and would change
  // the size.
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map["k"]["nl"], "twee");
  EXPECT_EQ(map["k"]["de"], "");
}

class StudioShippedTables : public ::testing::Test {
protected:
  static studio::TextMap read(const char* name) {
    auto bytes = qf::Files::readBytes(std::string(STUDIO_TABLES_DIR) + "/" + name);
    // A fatal ASSERT can't be used in a function that returns a value, so a failed read is
    // recorded here and the next line goes on with an empty string instead of dereferencing bytes.
    EXPECT_TRUE(bytes);
    std::string xml = bytes ? std::string(bytes->begin(), bytes->end()) : "";
    EXPECT_TRUE(checkTextTable(xml, {.strict = std::string(name) == "slidematch.xml"}).empty()) << name;
    return studio::readTextTable(xml);
  }
};

TEST_F(StudioShippedTables, EveryKeyHasATextInEveryLanguageAndTheSharedLanguagesAgree) {
  for (const char* name : {"mahjong.xml", "slidematch.xml"}) {
    auto map = read(name);
    // The counts are pinned, so adding or dropping a key means changing them here. With one key
    // found only in mahjong.xml (see the last test), 141 are shared and 35 stand only in
    // slidematch.xml.
    EXPECT_EQ(map.size(), std::string(name) == "mahjong.xml" ? 142u : 176u) << name;
    for (auto& [key, texts] : map) {
      // texts is not const because [] inserts an empty text for an absent tag, so a missing tag
      // fails just like a blank one.
      for (const auto& row : MyConfig::arr) EXPECT_FALSE(texts[std::string(row.tag)].empty()) << name << " " << key << " " << row.tag;
      EXPECT_EQ(texts["en_en"], texts["en_us"]) << name << " " << key;
      if (std::string(name) == "slidematch.xml") {
        EXPECT_EQ(texts["mx_mexico"], texts["es_spain"]) << key;
        EXPECT_EQ(texts["arg_argentina"], texts["es_spain"]) << key;
      }
    }
  }
}

TEST_F(StudioShippedTables, SlideMatchTableKeepsItsFixedTexts) {
  auto map = read("slidematch.xml");
  EXPECT_EQ(map["d_Play Again"]["en_us"], "Try Again");
  EXPECT_EQ(map["d_High Score"]["en_us"], "High Scores");
  EXPECT_EQ(map["d_Score"]["en_us"], "Score:");
  for (const auto& row : MyConfig::arr) {
    std::string tag(row.tag);
    EXPECT_EQ(map["d_Checktemp"][tag], "111") << tag;
    EXPECT_EQ(map["d_Check"][tag], map["d_Check_c"][tag]) << tag;
    if (tag != "zh-cn" && tag != "nl") {
      EXPECT_EQ(map["Loading"][tag], "Loading……") << tag;
    }
  }
  EXPECT_EQ(map["FontName"]["en_us"], "PreciousSerif");
  EXPECT_EQ(map["FontName"]["de_germany"], "SamoSans");
  EXPECT_EQ(map["FontName"]["zh-cn"], "微软雅黑");
  // Both tables share their keys but for the slide-match ones and the platform link.
  auto mahjong = read("mahjong.xml");
  std::set<std::string> onlyMahjong;
  // count looks a key up without inserting it. The comparison runs one way: keys found only in
  // slidematch.xml are not collected.
  for (const auto& [key, texts] : mahjong)
    if (!map.count(key)) onlyMahjong.insert(key);
  EXPECT_EQ(onlyMahjong, (std::set<std::string>{"d_MorePlatformUrl"}));
}

} // namespace
