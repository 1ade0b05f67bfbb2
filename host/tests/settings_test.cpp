// Settings from the descriptor, and the game-config variables.
#include "host/core/game_config.hpp"
#include "host/core/settings.hpp"
#include "services/port/settings_view.hpp"
#include "startup/startup.hpp"

#include <gtest/gtest.h>

using host::ALSettings;
using host::GameConfig;

namespace {

// Wraps the text elements into a complete descriptor. The aaa prefix is declared so that prefixed
// names are well-formed, and `head` stands before the description for tests that need other
// elements. Both arguments go in unescaped, so they may carry markup.
std::string descriptor(const std::string& description, const std::string& head = "<id>com.test.app</id>") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<application xmlns=\"urn:quillfern:application:1.0\" "
         "xmlns:aaa=\"urn:quillfern:extra\">" +
         head + "<description>" + description + "</description></application>";
}

TEST(ALSettingsTest, ReadsTextElementsByLang) {
  // nullopt means that the key is absent, while an empty element gives an empty string. When a key
  // occurs twice, the later element wins: amazon and then nook reads as nook. Values are trimmed,
  // keys are compared with their case, and an element without lang is not stored under the empty
  // key.
  struct Case {
    const char* description;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"<text lang=\"ctx\">amazon</text>", "ctx", "amazon"},
      {"<text lang=\"ctx\">amazon</text><text lang=\"ctx\">nook</text>", "ctx", "nook"},
      {"<text lang=\"dbg\"></text>", "dbg", ""},
      {"<text lang=\"dbg\"/>", "dbg", ""},
      {"<text lang=\"mod\">\n   multi  \n</text>", "mod", "multi"},
      {"<text lang=\"CTX\">nook</text>", "ctx", std::nullopt},
      {"<text>nook</text>", "", std::nullopt},
      {"<text lang=\"ctx\">nook</text>", "mod", std::nullopt},
      {"<text lang=\"var\"><![CDATA[a,<b>]]></text>", "var", "a,<b>"},
      // Namespaces are stripped from the whole text, values included.
      {"<text lang=\"var\">font1,xmlns and XmlNS</text>", "var", "font1,ns and ns"},
      {"<text lang=\"dev\">aaa:Quill AAA:fern</text>", "dev", "Quill fern"},
      {"<aaa:text lang=\"ovr\">promo</aaa:text>", "ovr", "promo"},
      {"<text aaa:lang=\"not\">news</text>", "not", "news"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ALSettings::loadXML(descriptor(c.description))) << c.description;
    EXPECT_EQ(ALSettings::getSetting(c.key), c.value) << c.description;
    // has() must agree with getSetting(), so an empty value still counts as present.
    EXPECT_EQ(ALSettings::has(c.key), c.value.has_value()) << c.description;
  }
}

TEST(ALSettingsTest, ReadsIdAndRenderModeAndToleratesMissingParts) {
  ASSERT_TRUE(ALSettings::loadXML(descriptor("<text lang=\"ctx\">nook</text>",
                                             "<aaa:id>com.test.prefixed</aaa:id>"
                                             "<initialWindow><renderMode>gpu</renderMode></initialWindow>")));
  EXPECT_EQ(ALSettings::applicationId(), "com.test.prefixed");
  EXPECT_EQ(ALSettings::renderMode(), "gpu");

  // This second load replaces the first completely: the render mode goes from gpu to empty and is
  // not carried over.
  ASSERT_TRUE(ALSettings::loadXML("<application><id>x</id></application>"));
  EXPECT_EQ(ALSettings::renderMode(), "");
  EXPECT_TRUE(ALSettings::all().empty()) << "a descriptor without description has no settings";
}

// A failed load must leave the earlier settings untouched and fill the error text. The ctx value
// loaded first is read again after each bad input.
TEST(ALSettingsTest, MalformedDescriptorIsRefusedAndKeepsTheSettings) {
  ASSERT_TRUE(ALSettings::loadXML(descriptor("<text lang=\"ctx\">nook</text>")));
  for (const char* text : {"", "   \n", "not xml at all", "<application><id>x</id>", "<a></b>"}) {
    std::string error;
    EXPECT_FALSE(ALSettings::loadXML(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(ALSettings::getSetting("ctx"), "nook") << text;
  }
  std::string error;
  ALSettings::loadXML("<application>\n  <id>x</id>\n  <oops>\n</application>", &error);
  EXPECT_NE(error.find("line 4"), std::string::npos) << error;
}

// Stripping works on the text before it is parsed. xmlns="urn:a" is left as ns="urn:a", a plain
// attribute that declares nothing, and aaa:id becomes id. The capitals in XMLNS make no
// difference.
TEST(ALSettingsTest, StripsNamespaceDeclarationsAndPrefixes) {
  std::string stripped = ALSettings::stripXMLNamespaces(
      "<application xmlns=\"urn:a\" XMLNS:aaa=\"urn:b\"><aaa:id>z</aaa:id></application>");
  EXPECT_EQ(stripped.find("xmlns"), std::string::npos) << stripped;
  EXPECT_EQ(stripped.find("aaa"), std::string::npos) << stripped;
  EXPECT_NE(stripped.find("<id>z</id>"), std::string::npos) << stripped;
  EXPECT_NE(stripped.find("ns=\"urn:a\""), std::string::npos) << stripped;
}

TEST(ALSettingsTest, SubSettings) {
  ASSERT_TRUE(ALSettings::loadXML(
      descriptor("<text lang=\"mbr\">appID,123;rewardZone,z9,extra;flag;appID,456;;AppKey,k</text>")));
  // Entries are split at ";" and their parts at ",". Here the first entry wins, so appID is 123
  // and not 456, unlike whole settings, where the last one does. A third part is dropped, and an
  // entry without a comma has no value.
  struct Case {
    const char* setting;
    const char* sub;
    std::optional<std::string> value;
  } cases[] = {
      {"mbr", "appID", "123"},       {"mbr", "rewardZone", "z9"}, {"mbr", "flag", std::nullopt},
      {"mbr", "appid", std::nullopt}, {"mbr", "AppKey", "k"},      {"mbr", "missing", std::nullopt},
      {"mbr", "", std::nullopt},      {"adc", "appID", std::nullopt},
  };
  // Services read the same settings, by the same rule, through the host's view of them.
  std::unique_ptr<services::SettingsView> settings = host::makeDescriptorSettings();
  for (const Case& c : cases) {
    EXPECT_EQ(ALSettings::getSubSetting(c.setting, c.sub), c.value) << c.sub;
    EXPECT_EQ(settings->sub(c.setting, c.sub), c.value) << c.sub;
  }
  EXPECT_EQ(settings->get("mbr"), ALSettings::getSetting("mbr"));
  EXPECT_TRUE(settings->has("mbr"));
  // is() compares the whole value, so a setting that is merely present is not "true".
  EXPECT_FALSE(settings->is("mbr", "true"));
  EXPECT_EQ(settings->applicationId(), "com.test.app");
}

TEST(GameConfigTest, VariablesFromTheVarSetting) {
  using Vars = std::vector<GameConfig::Variable>;
  // The text a,1|b,2;c,3 is split at the bar first. Its second piece b,2;c,3 is then split at the
  // commas, which leaves b with the value "2;c" and drops the 3. A name without a comma has no
  // value, one with nothing after the comma has an empty value, and duplicates stay in order.
  struct Case {
    const char* text;
    Vars variables;
  } cases[] = {
      {"a,1|b,2", {{"a", "1"}, {"b", "2"}}},
      {"a,1;b,2", {{"a", "1"}, {"b", "2"}}},
      // Once a vertical bar occurs, ";" belongs to the pair.
      {"a,1|b,2;c,3", {{"a", "1"}, {"b", "2;c"}}},
      {"a,1,extra", {{"a", "1"}}},
      {"flag|a,", {{"flag", std::nullopt}, {"a", ""}}},
      {"a,1|a,2", {{"a", "1"}, {"a", "2"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(GameConfig::parseVariables(c.text), c.variables) << c.text;
}

TEST(GameConfigTest, ReplaceText) {
  // The variables are shared by the whole process, so those of an earlier test have to go first.
  GameConfig::clear();
  GameConfig::set("name", "Ann");
  GameConfig::set("greet", "Hi {name}");
  GameConfig::set("same", "{same}");
  GameConfig::set("novalue", std::nullopt);
  // Replaced text is searched again: "{greet}." becomes "Hi {name}." and then "Hi Ann.". A name
  // that is missing or has no value gives the word null, and a variable that stands for itself
  // ends unchanged.
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {"Hello {name}!", "Hello Ann!"},
      {"{missing}", "null"},
      {"{novalue}", "null"},
      {"{name} and {name}", "Ann and Ann"},
      {"{greet}.", "Hi Ann."},
      {"no braces", "no braces"},
      {"only { open", "only { open"},
      {"} before {", "} before {"},
      {"} first, then {}", "} first, then null"},
      {"{same}", "{same}"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameConfig::replaceText(c.text), c.result) << c.text;
}

// Each pass turns {grow} into x{grow}, so the bound leaves exactly that many x and the unreplaced
// name. The pair a and b adds two characters a pass, well below the four allowed for.
TEST(GameConfigTest, SelfReferenceEndsAfterTheBound) {
  GameConfig::clear();
  GameConfig::set("grow", "x{grow}");
  GameConfig::set("a", "<{b}>");
  GameConfig::set("b", "({a})");
  std::string grown = GameConfig::replaceText("{grow}");
  EXPECT_EQ(grown, std::string(GameConfig::MAX_REPLACE_PASSES, 'x') + "{grow}");
  std::string mutual = GameConfig::replaceText("{a}");
  EXPECT_LT(mutual.size(), std::size_t(4 * GameConfig::MAX_REPLACE_PASSES));
}

} // namespace
