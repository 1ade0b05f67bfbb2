/*
 * Supplies the texts of the current language and tells listeners when the language changes. The
 * first getTxt loads the table through importXML, which also picks the language from the stored
 * choice or the system locale. setLanguage changes and stores the choice, then announces it. The
 * table, the language and the announcer are shared by the whole module until reset drops them.
 */
#include "studio/my_game.hpp"

#include "studio/my_config.hpp"

#include "qf/local_store.hpp"
#include "qf/log.hpp"
#include "qf/random.hpp"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

namespace QF_STUDIO_NS {

std::string MyGame::currentLanguage = std::string(MyConfig::DEFAULT_TAG);
std::optional<TextMap> MyGame::map_;

namespace {

std::string lowerCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

std::shared_ptr<qf::LocalStore> choiceStore() {
  try {
    return qf::LocalStore::get(MyGame::STORE_NAME, "/");
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The slot is made on first use, so listeners can be added at any time, and reset can empty it.
std::unique_ptr<qf::EventDispatcher>& announcerSlot() {
  static std::unique_ptr<qf::EventDispatcher> announcer;
  return announcer;
}

} // namespace

// A stored tag wins if the language table has it. Otherwise the locale is tried in three forms:
// "pt_BR" is looked up as "pt_br", "pt-br" and "pt", before the default tag.
std::string chooseLanguage(const qf::Value& stored, const std::string& systemLocale) {
  if (stored.isText()) {
    std::string tag = lowerCase(stored.text());
    if (MyConfig::row(tag)) return tag;
  }
  std::string locale = lowerCase(systemLocale), dashed = locale;
  std::replace(dashed.begin(), dashed.end(), '_', '-');
  for (const std::string& tag : {locale, dashed, locale.substr(0, locale.find('_'))})
    if (MyConfig::row(tag)) return tag;
  return std::string(MyConfig::DEFAULT_TAG);
}

void MyGame::importXML() {
  // The map is set before the events go out, so a listener that calls getTxt returns here at once
  // instead of loading again. An unreadable table leaves an empty map and is not read twice.
  if (map_) return;
  map_ = readTextTable(MyConfig::xmlData);
  auto store = choiceStore();
  currentLanguage = chooseLanguage(store ? store->value(STORE_KEY) : qf::Value(), qf::systemLocale());
  dispatchEvent(BRANDING_CHANGED);
  dispatchEvent(LANGUAGE_CHANGED);
}

std::string MyGame::getTxt(const std::string& key) {
  importXML();
  auto entry = map_->find(key);
  if (entry == map_->end()) {
    qf::log::debug("错误");
    return {};
  }
  auto text = entry->second.find(currentLanguage);
  // An empty translation counts as a missing one.
  if (text != entry->second.end() && !text->second.empty()) return text->second;
  // An item without a text of its own falls back to English, and the run
  // stays in English until the player picks again.
  currentLanguage = std::string(MyConfig::DEFAULT_TAG);
  auto english = entry->second.find(currentLanguage);
  return english == entry->second.end() ? std::string() : english->second;
}

void MyGame::setLanguage(const std::string& tag) {
  currentLanguage = tag;
  // A store that cannot be opened or written is passed over; the choice still holds for this run.
  if (auto store = choiceStore()) {
    try {
      store->set(STORE_KEY, qf::Value(tag));
      store->flush();
    } catch (const std::exception&) {
    }
  }
  dispatchEvent(BRANDING_CHANGED);
  dispatchEvent(LANGUAGE_CHANGED);
}

qf::EventDispatcher& MyGame::announcer() {
  auto& slot = announcerSlot();
  if (!slot) slot = std::make_unique<qf::EventDispatcher>();
  return *slot;
}

void MyGame::addEventListener(const std::string& type, const qf::EventListener& listener) {
  announcer().addEventListener(type, listener);
}

void MyGame::removeEventListener(const std::string& type, const qf::EventListener& listener) {
  announcer().removeEventListener(type, listener);
}

void MyGame::dispatchEvent(const std::string& type) {
  qf::Event event(type);
  announcer().dispatchEvent(event);
}

void MyGame::reset() {
  map_.reset();
  currentLanguage = std::string(MyConfig::DEFAULT_TAG);
  // Listeners go with the announcer and must be added again afterwards.
  announcerSlot().reset();
}

} // namespace QF_STUDIO_NS
