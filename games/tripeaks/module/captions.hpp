#pragma once
// The words of the tri-peaks screens. The module carries no text table of
// its own (its MyText is the kit's placeholder); the words are art: the
// library's caption sheet, in the studio's table form, holds each caption
// in every language of the kit. A caption shows the sheet's text of its key
// in the language the player chose in any studio game (the store
// "pelbrook_"), else the system's, in that language's font, fitted to its box.
#include "studio/text_table.hpp"

#include "qf/display.hpp"
#include "qf/text.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace qf {
class Symbol;
}

namespace QF_STUDIO_NS {

class CaptionSheet {
public:
  CaptionSheet(std::string_view xml, std::string language);
  // The current language's text of the key, else the English one; the key
  // itself when the sheet lacks it, so a missing caption shows.
  std::string text(const std::string& key) const;
  // The family the language's font class draws with.
  const std::string& family() const { return family_; }
  const std::string& language() const { return language_; }

private:
  TextMap map_;
  std::string language_, family_;
};

// The language a load starts in: the player's stored studio choice, else the system's.
std::string startLanguage();

// A library sprite named "Caption.*" holding one text field "box" whose
// text is a key of the sheet; the field gives the box, size, colour,
// alignment and lines.
class Caption : public qf::Sprite {
public:
  static constexpr const char* SYMBOL_PREFIX = "Caption.";
  Caption(const qf::Symbol& symbol, std::shared_ptr<const CaptionSheet> sheet);
  const char* className() const override { return "Caption"; }
  const std::shared_ptr<qf::TextField>& field() const { return box_; }

private:
  std::shared_ptr<qf::TextField> box_;
};

} // namespace QF_STUDIO_NS
