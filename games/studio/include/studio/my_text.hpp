#pragma once
// The self-fitting text that the artwork places on studio screens: the text
// of a table key in the current language and in the font the table names
// for it, fitted to the box it was placed at, and shown again whenever the
// language changes. Hindi is laid out line by line and scaled to the box
// instead of stepping the size.
#include "studio/build.hpp"

#include "qf/display.hpp"
#include "qf/events.hpp"
#include "qf/text.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace qf {
class Symbol;
}

namespace QF_STUDIO_NS {

class MyText : public qf::Sprite {
public:
  static constexpr const char* NO_KEY = "default";
  static constexpr const char* LINE_ENGINE_LANGUAGE = "in_india";

  // Placed by the artwork: the box is the placeholder's size as placed,
  // scaling included, taken when the component first joins its parent.
  explicit MyText(const qf::Symbol& symbol);
  // Made in code with its box.
  MyText(double boxWidth, double boxHeight);
  // The tri-peaks module's symbol of the same name: it keeps the artwork's
  // drawing, takes every property and ignores it, and looks nothing up.
  struct Placeholder {};
  MyText(const qf::Symbol& symbol, Placeholder);
  ~MyText() override;
  const char* className() const override { return "MyText"; }

  // Each setter stores its value and re-renders once at the next frame.
  const std::string& text() const { return key_; }
  void setText(const std::string& key) { change(key_, key); }
  std::uint32_t textColor() const { return textColor_; }
  void setTextColor(std::uint32_t c) { change(textColor_, c); }
  double textSize() const { return textSize_; }
  void setTextSize(double s) { change(textSize_, s); }
  bool multiline() const { return multiline_; }
  void setMultiline(bool on) { change(multiline_, on); }
  bool disableWordwrap() const { return disableWordwrap_; }
  void setDisableWordwrap(bool on) { change(disableWordwrap_, on); }
  const std::string& hAlign() const { return hAlign_; }
  void setHAlign(const std::string& a) { change(hAlign_, a); }
  const std::string& vAlign() const { return vAlign_; }
  void setVAlign(const std::string& a) { change(vAlign_, a); }
  bool bold() const { return bold_; }
  void setBold(bool on) { change(bold_, on); }
  bool italic() const { return italic_; }
  void setItalic(bool on) { change(italic_, on); }
  bool underline() const { return underline_; }
  void setUnderline(bool on) { change(underline_, on); }
  bool selectable() const { return selectable_; }
  void setSelectable(bool on) { change(selectable_, on); }
  // Kept but unused: the font always comes from the table, embedded.
  const std::string& font() const { return font_; }
  void setFont(const std::string& f) { change(font_, f); }
  bool embedFonts() const { return embedFonts_; }
  void setEmbedFonts(bool on) { change(embedFonts_, on); }
  const std::string& antiAliasType() const { return antiAliasType_; }
  void setAntiAliasType(const std::string& t) { change(antiAliasType_, t); }
  const std::string& gridFitType() const { return gridFitType_; }
  void setGridFitType(const std::string& t) { change(gridFitType_, t); }
  bool useGlowFilter() const { return useGlowFilter_; }
  void setUseGlowFilter(bool on) { change(useGlowFilter_, on); }
  double glowBlur() const { return glowBlur_; }
  void setGlowBlur(double b) { change(glowBlur_, b); }
  std::uint32_t glowColor() const { return glowColor_; }
  void setGlowColor(std::uint32_t c) { change(glowColor_, c); }
  double glowStrength() const { return glowStrength_; }
  void setGlowStrength(double s) { change(glowStrength_, s); }
  int glowQuality() const { return glowQuality_; }
  void setGlowQuality(int q) { change(glowQuality_, q); }

  double boxWidth() const { return w_; }
  double boxHeight() const { return h_; }
  // What the last re-render made: the field (text-field path), the line
  // container (text-engine path), the size the fit settled on.
  const std::shared_ptr<qf::TextField>& field() const { return field_; }
  const std::shared_ptr<qf::Sprite>& lines() const { return lines_; }
  double fittedSize() const { return fittedSize_; }
  bool valid() const { return valid_; }
  // The font family the last re-render drew with.
  const std::string& family() const { return family_; }

  // An immediate re-render.
  void render();

private:
  template <class T> void change(T& member, const T& value) {
    member = value;
    invalidate();
  }
  void setUp();
  void takeBox();
  void invalidate();
  void updateProperties();
  void layoutText();
  qf::TextFormat format(double size) const;
  void applySize(double size);
  bool doesTextFit();
  void resizeText();
  void createLines(const std::string& text);
  double placeVertically(double height) const;

  std::string key_ = NO_KEY;
  std::uint32_t textColor_ = 0;
  double textSize_ = 12;
  bool multiline_ = false, disableWordwrap_ = false;
  std::string hAlign_ = "center", vAlign_ = "top";
  bool bold_ = false, italic_ = false, underline_ = false, selectable_ = false;
  std::string font_ = "Arial";
  bool embedFonts_ = true;
  std::string antiAliasType_ = "advanced", gridFitType_ = "pixel";
  bool useGlowFilter_ = false;
  double glowBlur_ = 3;
  std::uint32_t glowColor_ = 0;
  double glowStrength_ = 5;
  int glowQuality_ = 1;

  double w_ = 0, h_ = 0;
  bool boxTaken_ = false;
  bool placeholder_ = false;
  bool valid_ = false;
  bool lineEngine_ = false;
  double fittedSize_ = 0;
  double linesHeight_ = 0;
  std::string family_;
  std::shared_ptr<qf::TextField> field_;
  std::shared_ptr<qf::Sprite> lines_;
  qf::EventListener onFrame_, onLanguage_;
};

// The family to draw a font class with: the class itself when the module
// registered a font under its name, else the default family (logged once).
std::string fontFamilyFor(const std::string& fontClass);

} // namespace QF_STUDIO_NS
