#pragma once
// The language picker and the per-language logo of the localisation kit,
// placed in the artwork of the studio screens.
#include "studio/build.hpp"

#include "qf/events.hpp"
#include "qf/movie_clip.hpp"
#include "qf/text.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qf {
class Symbol;
class SymbolLibrary;
} // namespace qf

namespace QF_STUDIO_NS {

// The flag and label of the current language, and while the pointer is over
// it a two-column list of every language opening upward; a tap on a box's
// button makes its language current.
class ChooseMc : public qf::MovieClip {
public:
  // Where the boxes ("BoxMc": a label `txt`, a flag clip `m`, a button `bt`)
  // come from; the module sets it before its screens are made.
  static std::weak_ptr<qf::SymbolLibrary> library;
  static constexpr const char* BOX_SYMBOL = "BoxMc";

  explicit ChooseMc(const qf::Symbol& symbol);
  // Artwork drawn in code: a timeline whose first frame places txt and mc_.
  explicit ChooseMc(std::shared_ptr<const qf::Timeline> artwork);
  ~ChooseMc() override;
  const char* className() const override { return "ChooseMc"; }

  const std::shared_ptr<qf::Sprite>& list() const { return list_; }
  // The box of each entry, in picker order (the filler of an odd count last).
  const std::vector<std::shared_ptr<qf::MovieClip>>& boxes() const { return boxes_; }
  void showCurrentLanguage();

private:
  void bindParts();
  void build();
  void addBox(std::size_t index, const std::string& label, const std::string& tag, int flagFrame);
  void onTap(qf::Event& e);

  std::shared_ptr<qf::TextField> txt_;
  std::shared_ptr<qf::MovieClip> flag_;
  std::shared_ptr<qf::Sprite> list_;
  std::vector<std::shared_ptr<qf::MovieClip>> boxes_;
  struct Choice {
    const qf::DisplayObject* button;
    std::string tag;
  };
  std::vector<Choice> choices_;
  qf::EventListener onLanguage_;
};

// One logo per frame; shows the frame that the table's "LogoMc" names for
// the current language.
class LogoMc : public qf::MovieClip {
public:
  explicit LogoMc(const qf::Symbol& symbol);
  explicit LogoMc(std::shared_ptr<const qf::Timeline> artwork);
  ~LogoMc() override;
  const char* className() const override { return "LogoMc"; }
  void showLogo();

private:
  void bindParts();
  qf::EventListener onBranding_;
};

} // namespace QF_STUDIO_NS
