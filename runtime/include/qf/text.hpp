#pragma once
// Text fields laid out with Pango, and fonts registered at run time.
#include "qf/display.hpp"

#include <cstdint>
#include <span>
#include <optional>
#include <string>
#include <vector>

namespace qf {

enum class TextAlign { Left, Center, Right, Justify };
enum class AutoSize { None, Left, Center, Right };
enum class TextFieldType { Dynamic, Input };

// Unset members leave the format in force unchanged.
struct TextFormat {
  std::optional<std::string> font;
  std::optional<double> size;
  std::optional<std::uint32_t> color;
  std::optional<bool> bold, italic, underline;
  std::optional<TextAlign> align;
  std::optional<double> leading;       // extra pixels between lines
  std::optional<double> letterSpacing; // extra pixels between characters
  std::optional<double> leftMargin, rightMargin, indent;
  // Members set in `o` win.
  void merge(const TextFormat& o);
  bool operator==(const TextFormat&) const = default;
};

// Dispatched before typed text enters an input field; cancelable.
class TextEvent : public Event {
public:
  static constexpr const char* TEXT_INPUT = "textInput";
  TextEvent(std::string type, std::string text, bool bubbles = true, bool cancelable = true)
      : Event(std::move(type), bubbles, cancelable), text(std::move(text)) {}
  std::string text;
};

class TextField : public InteractiveObject {
public:
  TextField();
  ~TextField() override;
  const char* className() const override { return "TextField"; }

  // The text as set, its line breaks ("\n", "\r" or both) kept as they came;
  // invalid UTF-8 is replaced by U+FFFD.
  const std::string& text() const;
  void setText(const std::string& utf8);
  void appendText(const std::string& utf8);
  // Characters (not bytes) in the text.
  int length() const;

  // The format of text added from now on (set, appended or typed); setText
  // gives it to the whole text.
  TextFormat defaultTextFormat;
  // Formats characters [begin, end): begin -1 means the whole text, end -1
  // the one character at begin. Alignment, leading, margins and indent hold
  // for whole paragraphs, so they reach the paragraphs the range touches; a
  // field is laid out with those of its first paragraph.
  void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);
  // The members that are the same over the range (all set, defaults filled
  // in); the others unset.
  TextFormat getTextFormat(int begin = -1, int end = -1) const;

  // Whether typing Enter breaks the line; line breaks in set text always show.
  bool multiline = false;
  // Changes to wordWrap, autoSize and displayAsPassword take effect at the
  // next text change, measurement or drawing.
  bool wordWrap = false;
  AutoSize autoSize = AutoSize::None;
  TextFieldType type = TextFieldType::Dynamic;
  bool selectable = true;
  bool border = false;
  std::uint32_t borderColor = 0;
  bool background = false;
  std::uint32_t backgroundColor = 0xFFFFFF;
  // Every text draws with the application's registered fonts either way.
  bool embedFonts = false;
  bool displayAsPassword = false;
  int maxChars = 0; // 0: no limit
  // Characters input may type: ranges like "a-z0-9", "^" negates, "\\" escapes;
  // empty allows all. Text set by code is not restricted.
  std::string restrict;

  // Size of the laid-out text in pixels (without the 2-pixel gutters).
  double textWidth() const;
  double textHeight() const;
  int numLines() const;
  // Characters of the text that no font draws, neither the field's family
  // nor a fallback: each shows as an empty box.
  int unknownGlyphs() const;

  void setWidth(double w) override;
  void setHeight(double h) override;
  Rect contentBounds() const override;
  void renderContent(RenderContext& rc) const override;
  std::uint64_t contentRevision() const override;
  bool hitTestContent(Point local) const override;
  std::string dumpText() const override { return text(); }

  // Keyboard input while focused (called by the stage). The field draws its
  // caret while it is the stage's focus.
  bool takesFocus() const override { return type == TextFieldType::Input; }
  // Replaces the selection with the characters of `utf8` that restrict,
  // multiline and maxChars let through, unless a listener cancels the
  // TEXT_INPUT event sent first; then sends CHANGE. Input fields only.
  void insertTyped(const std::string& utf8);
  // Removes the selection or the character before the caret, then sends CHANGE.
  void backspace();
  // Caret position in characters; setText puts it at the end.
  int caretIndex() const;
  int selectionBeginIndex() const;
  int selectionEndIndex() const;
  // Selects [begin, end) with the caret at end (clamped to the text).
  void setSelection(int begin, int end);
  // Moves the caret by `delta` characters (arrow keys), extending the
  // selection or collapsing it.
  void moveCaret(int delta, bool extendSelection = false);
  // The caret position nearest to a point in the field's coordinates (clicks).
  int caretIndexAtPoint(Point local) const;

  struct Impl;

private:
  // The laid-out state, with autoSize applied.
  Impl& laidOut() const;
  void textChanged();
  std::unique_ptr<Impl> impl_;
};

// Fonts of the application, registered under family names. Every run starts
// with DejaVu Sans as the default family and free stand-ins for the families
// the games name (their table is in src/text/free_fonts.cpp).
namespace fonts {
// Registers a font file (TTF, OTF) under `family`; false when it cannot be read.
bool registerFile(const std::string& path, const std::string& family);
bool registerBytes(std::span<const std::uint8_t> bytes, const std::string& family);
// Makes `family` draw with the font registered or installed as `existing`;
// false when there is no such font.
bool alias(const std::string& family, const std::string& existing);
// The family used when a format names none or an unknown one.
void setDefaultFamily(const std::string& family);
const std::string& defaultFamily();
std::vector<std::string> registeredFamilies();
} // namespace fonts

} // namespace qf
