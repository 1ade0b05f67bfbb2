// The language store: which language a run starts in, lookups, the English
// fallback and the announcements.
#include "studio_fixture.hpp"

#include "qf/log.hpp"

namespace {

using studio::MyGame;

TEST(StudioLanguageChoice, StoredChoiceThenSystemLanguageThenEnglish) {
  using V = qf::Value;
  struct Case {
    V stored;
    const char* system;
    const char* chosen;
  } cases[] = {
      {V(), "nl", "nl"},                        // nothing stored: the system language
      {V(), "de", "en_us"},                     // a system code that is no tag
      {V(), "NL", "nl"},                        // system codes in any case
      {V(), "in_india", "in_india"},
      {V("ru_russian"), "nl", "ru_russian"},    // a stored choice wins
      {V("TUR_TURKISH"), "en", "tur_turkish"},  // stored in capitals
      {V("Zh-CN"), "en", "zh-cn"},
      {V("de"), "nl", "nl"},                    // a stored code that is no tag
      {V(""), "nl", "nl"},
      {V("de"), "fr", "en_us"},
      {V(7.0), "pol_polish", "pol_polish"},     // a stored value that is no text
      {V("en_us "), "it", "en_us"},             // no trimming: not a tag, and "it" is none either
      {V(), "zh_CN", "zh-cn"},                  // whole locales name tags of either form
      {V(), "en_US", "en_us"},
      {V(), "nl_NL", "nl"},                     // else the locale's language
      {V(), "zh_TW", "en_us"},
      {V(), "de_DE", "en_us"},
      {V(), "", "en_us"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(studio::chooseLanguage(c.stored, c.system), c.chosen) << c.stored.debugString() << " / " << c.system;
}

class StudioLanguage : public StudioTest {
protected:
  std::shared_ptr<qf::LocalStore> choice() { return qf::LocalStore::get("pelbrook_", "/"); }
  std::vector<std::string> heard;
  qf::EventListener recorder{[this](qf::Event& e) { heard.push_back(e.type() + " " + MyGame::currentLanguage); }};
  void listen() {
    MyGame::addEventListener(MyGame::BRANDING_CHANGED, recorder);
    MyGame::addEventListener(MyGame::LANGUAGE_CHANGED, recorder);
  }
};

TEST_F(StudioLanguage, TheFirstLookupChoosesAndAnnouncesOnceAndStoresNothing) {
  qf::setSystemLanguage("nl");
  listen();
  EXPECT_EQ(MyGame::currentLanguage, "en_us");
  EXPECT_EQ(MyGame::getTxt("d_Play"), "Spelen");
  EXPECT_EQ(heard, (std::vector<std::string>{"brandingChanged nl", "languageChanged nl"}));
  EXPECT_EQ(MyGame::getTxt("d_High Score"), "Topscores");
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_FALSE(choice()->has("pelbrook"));
}

TEST_F(StudioLanguage, SetLanguageStoresAtOnceAndAnnouncesEvenTheSameTag) {
  listen();
  MyGame::getTxt("d_Play");
  heard.clear();
  MyGame::setLanguage("en_us");
  EXPECT_EQ(heard, (std::vector<std::string>{"brandingChanged en_us", "languageChanged en_us"}));
  MyGame::setLanguage("de_germany");
  EXPECT_EQ(MyGame::getTxt("d_Play Again"), "Nochmal versuchen");
  // Flushed: a later load of any studio module reads it from the file.
  qf::test_hooks::resetLocalStores();
  MyGame::reset();
  EXPECT_EQ(MyGame::getTxt("d_Play"), "Spielen");
  EXPECT_EQ(MyGame::currentLanguage, "de_germany");
}

TEST_F(StudioLanguage, AMissingKeyGivesNoTextAndADebugLineAndKeepsTheLanguage) {
  qf::trace::Capture trace;
  MyGame::setLanguage("fr_france");
  for (const char* key : {"d_play", "d_Play ", "d_Restart!", "nothing"}) {
    EXPECT_EQ(MyGame::getTxt(key), "") << key;
    EXPECT_EQ(MyGame::currentLanguage, "fr_france");
  }
  EXPECT_EQ(trace.texts("debug"), (std::vector<std::string>(4, "错误")));
  // Keys compare exactly: these two are different items.
  EXPECT_EQ(MyGame::getTxt("d_Restart?"), "Recommencer ?");
  EXPECT_EQ(MyGame::getTxt("d_Restart"), "Recommencer");
}

TEST_F(StudioLanguage, TheLaterOfTwoElementsOfATagCounts) {
  MyGame::setLanguage("pol_polish");
  EXPECT_EQ(MyGame::getTxt("d_Check"), "Sprawdź ruch");
  MyGame::setLanguage("tur_turkish");
  EXPECT_EQ(MyGame::getTxt("d_Check"), "Hamleyi kontrol et");
}

TEST_F(StudioLanguage, ATagWithoutTextsFallsBackToEnglishForTheRestOfTheRun) {
  listen();
  MyGame::getTxt("d_Play");
  MyGame::setLanguage("xx_nowhere");
  heard.clear();
  EXPECT_EQ(MyGame::getTxt("d_Play Again"), "Try Again");
  EXPECT_EQ(MyGame::currentLanguage, "en_us");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(choice()->value("pelbrook"), qf::Value("xx_nowhere"));
}

TEST_F(StudioLanguage, TheKitsOwnItemsNameFontAndLogoPerLanguage) {
  struct Case {
    const char* tag;
    const char* font;
    const char* logo;
  } cases[] = {{"en_us", "LithosPro", "2"},      {"nl", "LithosPro", "3"},    {"in_india", "Mangal", "2"},
               {"ru_russian", "Haettenschweiler", "1"}, {"zh-cn", "微软雅黑", "1"}, {"pol_polish", "SamoSans", "1"},
               {"tur_turkish", "BreeSerif", "1"}, {"en_en", "LithosPro", "2"}};
  for (const auto& c : cases) {
    MyGame::setLanguage(c.tag);
    EXPECT_EQ(MyGame::getTxt("FontName"), c.font) << c.tag;
    EXPECT_EQ(MyGame::getTxt("LogoMc"), c.logo) << c.tag;
  }
}

} // namespace
