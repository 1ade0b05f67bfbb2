#pragma once
// The localisation kit's process-wide state: the current language, the
// key-by-language map built from the module's table at the first lookup,
// text lookups, the announcer of language changes, and the player's choice
// kept in the local store "pelbrook_" that every studio module shares.
#include "studio/text_table.hpp"

#include "qf/events.hpp"
#include "qf/value.hpp"

#include <optional>
#include <string>

namespace QF_STUDIO_NS {

// The language a run starts in: the stored choice when it names a tag of
// the language table (in any letter case), else the system locale when it
// does, else "en_us". The locale names a tag whole ("zh_CN" is "zh-cn",
// "en_US" is "en_us") or by its language ("nl_NL" is "nl").
std::string chooseLanguage(const qf::Value& stored, const std::string& systemLocale);

class MyGame {
public:
  MyGame() = delete;

  static constexpr const char* LANGUAGE_CHANGED = "languageChanged";
  static constexpr const char* BRANDING_CHANGED = "brandingChanged";
  static constexpr const char* STORE_NAME = "pelbrook_";
  static constexpr const char* STORE_KEY = "pelbrook";

  static std::string currentLanguage;

  static std::string getTxt(const std::string& key);
  static void setLanguage(const std::string& tag);
  static void importXML();

  static void addEventListener(const std::string& type, const qf::EventListener& listener);
  static void removeEventListener(const std::string& type, const qf::EventListener& listener);
  static void dispatchEvent(const std::string& type);

  // Back to the state of a fresh load: no map, "en_us", no listeners.
  static void reset();

private:
  static qf::EventDispatcher& announcer();
  static std::optional<TextMap> map_;
};

} // namespace QF_STUDIO_NS
