/*
 * Picks the starting language, looks caption keys up in a sheet parsed from XML, and turns library
 * sprites into fitted captions. A Caption takes the text already in its box as the key, asks the
 * shared CaptionSheet for the words and the font, then shrinks the size until both dimensions fit.
 * It uses the sheet only during construction.
 */
#include "captions.hpp"

#include "studio/my_config.hpp"
#include "studio/my_game.hpp"
#include "studio/my_text.hpp"

#include "qf/local_store.hpp"
#include "qf/random.hpp"

#include <exception>

namespace QF_STUDIO_NS {

namespace {
constexpr double GUTTER = 4, SMALLEST = 9;
}

std::string startLanguage() {
  qf::Value stored;
  try {
    if (auto store = qf::LocalStore::get(MyGame::STORE_NAME, "/")) stored = store->value(MyGame::STORE_KEY);
  } catch (const std::exception&) {
    // No store: the system's language.
  }
  return chooseLanguage(stored, qf::systemLocale());
}

CaptionSheet::CaptionSheet(std::string_view xml, std::string language)
    : map_(readTextTable(xml)), language_(std::move(language)) {
  // The font name is an entry of the sheet too, so map_ and language_ must be set before this
  // lookup.
  family_ = fontFamilyFor(text("FontName"));
}

std::string CaptionSheet::text(const std::string& key) const {
  auto item = map_.find(key);
  if (item == map_.end()) return key;
  // An empty translation counts as absent, so the default tag is tried next.
  for (const std::string& tag : {language_, std::string(MyConfig::DEFAULT_TAG)}) {
    auto t = item->second.find(tag);
    if (t != item->second.end() && !t->second.empty()) return t->second;
  }
  return key;
}

Caption::Caption(const qf::Symbol& symbol, std::shared_ptr<const CaptionSheet> sheet)
    : Sprite(symbol), box_(requireChild<qf::TextField>("box")) {
  mouseEnabled = false;
  mouseChildren = false;
  box_->defaultTextFormat.font = sheet->family();
  box_->wordWrap = box_->multiline;
  box_->setText(sheet->text(box_->text()));
  // Smaller until it fits the box the art gave it.
  double size = box_->defaultTextFormat.size.value_or(12);
  auto fits = [this] {
    return box_->textWidth() <= box_->width() - GUTTER && box_->textHeight() <= box_->height() - GUTTER;
  };
  // A size of 12 tries 11, 10 and 9, then stops even if the text still overflows.
  while (!fits() && size > SMALLEST) {
    size -= 1;
    qf::TextFormat f;
    f.size = size;
    box_->setTextFormat(f);
    box_->defaultTextFormat.size = size;
  }
}

} // namespace QF_STUDIO_NS
