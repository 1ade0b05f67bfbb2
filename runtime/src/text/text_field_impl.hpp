#pragma once
// State of a text field shared by its layout, editing and drawing.
#include "qf/text.hpp"
#include "text/formats.hpp"
#include "text/utf8.hpp"

#include <pango/pango.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace qf {

struct TextField::Impl {
  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    if (layout) g_object_unref(layout);
    for (auto& p : paragraphs) g_object_unref(p.layout);
  }

  std::string text; // valid UTF-8 without NUL characters
  int length = 0;   // in characters
  FormatRuns formats;
  double width = 100, height = 100;
  // The selection runs between the anchor and the caret (character indices).
  int anchor = 0, caret = 0;
  int selectionBegin() const { return std::min(anchor, caret); }
  int selectionEnd() const { return std::max(anchor, caret); }

  // Replaces characters [begin, end) with `s` (valid UTF-8) in format `f`.
  void replace(int begin, int end, const std::string& s, const TextFormat& f);
  void clampSelection() {
    anchor = std::clamp(anchor, 0, length);
    caret = std::clamp(caret, 0, length);
  }

  // The layout, made again when its inputs change.
  struct Inputs {
    unsigned fontGeneration;
    bool wordWrap, password;
    double wrapWidth;
    TextFormat emptyFormat; // the default format, which an empty text is laid out in
    bool operator==(const Inputs&) const = default;
  };
  // The text laid out a paragraph at a time (text/text_layout.hpp).
  struct Paragraph {
    std::string key; // what decides its layout; empty when it is the whole text
    PangoLayout* layout;
    int top; // in the stack, in Pango units
  };
  std::vector<Paragraph> paragraphs;
  PangoLayout* layout = nullptr; // the whole text, made when asked (text_layout::whole)
  std::uint64_t layoutGeneration = 0; // counts updates of the layouts
  std::optional<Inputs> laidOutFor;
  bool stale = true; // text or formats changed since the layout was made
  std::uint64_t revision = 0; // counts changes of text and formats
  PangoRectangle extents{}; // logical, in Pango units
  TextFormat paragraph;     // completed format of the first character: alignment, margins, leading
  Point origin;             // top left of the layout in the field
  bool password = false; // laid out as one asterisk per character
  // Byte offset of character `index` in the laid-out text, and back.
  int layoutIndex(int index) const { return password ? index : int(utf8::offset(text, index)); }
  int charIndex(int layoutByte) const;
};

} // namespace qf
