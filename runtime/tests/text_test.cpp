/*
 * Checks how a text field measures, formats, edits and draws its text, by comparing sizes,
 * characters, caret positions and raw pixels. Small helpers build a field and draw it onto an
 * in-memory cairo image, so one look is compared with another byte for byte and no stored pictures
 * are needed. Members such as wordWrap and autoSize are assigned directly, and the next measure or
 * render has to take them into account. Two tests also read a running layout counter before and
 * after each step, because the number of layouts is part of what they check.
 */
#include "qf/internal/render.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/internal/text_context.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <fstream>
#include <functional>
#include <iterator>

using namespace qf;

namespace {

// The font test registers this path and also reads its bytes, so the file has to exist on the
// machine that runs the tests.
const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The format is stored before the text is set, because setText gives the text whatever default
// format the field has at that moment.
std::shared_ptr<TextField> field(const std::string& text, TextFormat format = {}) {
  auto tf = make<TextField>();
  tf->defaultTextFormat = format;
  tf->setText(text);
  return tf;
}

// Typing and backspace leave a field of the default type unchanged, so tests that edit need this
// one.
std::shared_ptr<TextField> inputField(const std::string& text = "") {
  auto tf = field(text);
  tf->type = TextFieldType::Input;
  return tf;
}

using Pixels = std::vector<unsigned char>;

// Returns a copy of the raw ARGB32 bytes, stride times height: 480 * 40 = 19200 for the default
// size. The copy is taken before the surface is destroyed, because cairo owns the memory behind
// the data pointer.
Pixels render(const TextField& tf, int w = 120, int h = 40) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  RenderContext rc(cr);
  tf.renderContent(rc);
  cairo_destroy(cr);
  // Pending drawing has to reach the image memory before the bytes are read directly.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  Pixels out(data, data + cairo_image_surface_get_stride(s) * h);
  cairo_surface_destroy(s);
  return out;
}

// A new ARGB32 surface starts as zeros, so a single nonzero byte means that something was drawn.
bool blank(const Pixels& p) {
  return std::all_of(p.begin(), p.end(), [](unsigned char b) { return b == 0; });
}

TextFormat font(const std::string& family, double size = 16) { return {.font = family, .size = size}; }

} // namespace

// The factor 1.5 leaves room for rounding and glyph shapes: size 24 is twice the default 12, and
// the longer text has 12 characters against 5.
TEST(TextMeasure, SizeGrowsWithTextAndFontSize) {
  auto shortText = field("Hello"), longText = field("Hello, world"), big = field("Hello", {.size = 24});
  EXPECT_GT(shortText->textWidth(), 10);
  EXPECT_GT(longText->textWidth(), shortText->textWidth() * 1.5);
  EXPECT_GT(big->textWidth(), shortText->textWidth() * 1.5);
  EXPECT_GT(big->textHeight(), shortText->textHeight() * 1.5);
  EXPECT_EQ(shortText->numLines(), 1);
  // Each kind of line break breaks once, even in a field that is not multiline.
  for (const char* text : {"one\ntwo", "one\rtwo", "one\r\ntwo"}) {
    auto tf = field(text);
    EXPECT_EQ(tf->numLines(), 2) << text;
    // Two lines may differ from twice one line by a pixel of rounding. A "\r\n" taken as two
    // breaks would give three lines and fail here.
    EXPECT_NEAR(tf->textHeight(), 2 * shortText->textHeight(), 1) << text;
  }
  EXPECT_EQ(field("")->textWidth(), 0);
  EXPECT_EQ(field("abc")->dumpText(), "abc");
}

// Each occurrence counts, so the last case gives 2 for the same character twice, and its spaces
// add nothing. The second case needs installed fonts that cover Cyrillic, Chinese and Devanagari.
TEST(TextMeasure, CharactersNoFontDrawsAreCounted) {
  struct Case {
    const char* text;
    int unknown;
  } cases[] = {{"Hello", 0}, {"Привет 你好 नमस्ते", 0}, {"a\U0010FFFDb", 1}, {"\U0010FFFD x \U0010FFFD", 2}};
  for (const Case& c : cases) EXPECT_EQ(field(c.text)->unknownGlyphs(), c.unknown) << c.text;
}

TEST(TextMeasure, WordWrapBreaksAtTheWidthLessGutters) {
  const std::string words = "the quick brown fox jumps over the lazy dog";
  auto tf = field(words);
  EXPECT_EQ(tf->numLines(), 1);
  double oneLine = tf->textHeight();
  // The default box is 100 wide and the gutters take 2 on each side, which leaves 96. The
  // unwrapped line has to be wider than that, or the wrapping below would have nothing to break.
  EXPECT_GT(tf->textWidth(), 96);

  tf->wordWrap = true;
  int lines = tf->numLines();
  EXPECT_GT(lines, 2);
  EXPECT_LE(tf->textWidth(), 96);
  EXPECT_NEAR(tf->textHeight(), lines * oneLine, 1);

  // Now 396 is left for text, enough for the whole sentence, so the earlier line breaks must go.
  // The width stays at 400 and does not shrink to the text.
  tf->setWidth(400);
  EXPECT_EQ(tf->numLines(), 1);
  EXPECT_EQ(tf->width(), 400);

  // A word longer than the line breaks inside.
  auto word = field(std::string(40, 'w'));
  word->wordWrap = true;
  EXPECT_GT(word->numLines(), 1);
  EXPECT_LE(word->textWidth(), 96);
}

// The fixed edge is x plus a share of the width, and it has to hold both when the box grows and
// when it shrinks.
TEST(TextMeasure, AutoSizeKeepsItsEdge) {
  struct Case {
    AutoSize mode;
    double keptAt; // 0 left edge, 0.5 centre, 1 right edge
  };
  for (Case c : {Case{AutoSize::Left, 0}, Case{AutoSize::Center, 0.5}, Case{AutoSize::Right, 1}}) {
    auto tf = make<TextField>();
    tf->x = 50;
    // Set before any text, so the edge to keep is that of the empty default box and not of a box
    // already fitted.
    tf->autoSize = c.mode;
    // Gives 50 for Left, 100 for Center and 150 for Right. A centred field that ends up 40 wide
    // must therefore have x = 80.
    double edge = 50 + c.keptAt * 100; // of the default box
    tf->setText("a rather long line of text");
    EXPECT_NEAR(tf->width(), tf->textWidth() + 4, 1e-9);
    EXPECT_NEAR(tf->height(), tf->textHeight() + 4, 1e-9);
    EXPECT_NEAR(tf->x + c.keptAt * tf->width(), edge, 1e-9);
    tf->setText("ab");
    EXPECT_LT(tf->width(), 30);
    EXPECT_NEAR(tf->x + c.keptAt * tf->width(), edge, 1e-9);
    // A position set after the text stays.
    tf->setText("abcdef");
    // Nothing is measured between the text and this assignment, so an adjustment made late, at the
    // next measure, would overwrite the 10 and show up in the bounds.
    tf->x = 10;
    EXPECT_EQ(tf->getBounds(nullptr).x, 10);
  }
  // With wordWrap only the height follows.
  auto wrapped = make<TextField>();
  wrapped->wordWrap = true;
  wrapped->autoSize = AutoSize::Center;
  wrapped->setText("many words that wrap over several lines of the box");
  EXPECT_EQ(wrapped->width(), 100);
  EXPECT_EQ(wrapped->x, 0);
  EXPECT_GT(wrapped->numLines(), 2);
  EXPECT_NEAR(wrapped->height(), wrapped->textHeight() + 4, 1e-9);
}

// Ranges are half open and count characters: 6 to 10 in "plain text" is the word "text". A member
// with one value over the range is returned, and a mixed one comes back empty, so the whole text
// has a size but no bold value.
TEST(TextFormats, RangeFormatChangesOnlyThatRange) {
  const std::string text = "plain text";
  double plain = field(text)->textWidth();
  auto tf = field(text);
  tf->setTextFormat({.bold = true}, 6, 10);
  EXPECT_GT(tf->textWidth(), plain);
  EXPECT_FALSE(*tf->getTextFormat(0, 5).bold);
  EXPECT_TRUE(*tf->getTextFormat(6, 10).bold);
  EXPECT_TRUE(*tf->getTextFormat(7).bold);
  EXPECT_FALSE(tf->getTextFormat().bold.has_value());
  EXPECT_EQ(tf->getTextFormat().size, 12);

  // Appended text takes the default format, not the one before it.
  tf->appendText(" more");
  // The bold range ended right at the old end of the text, so this is where a format carried over
  // from the neighbour would show.
  EXPECT_FALSE(*tf->getTextFormat(11, 15).bold);

  // Setting the text again gives all of it the default format.
  tf->setText(text);
  EXPECT_DOUBLE_EQ(tf->textWidth(), plain);
  // Changing the default does not touch text already there, which is why setText follows with the
  // same string.
  tf->defaultTextFormat.size = 20;
  tf->setText(text);
  EXPECT_GT(tf->textWidth(), plain);

  // Paragraph members reach the whole paragraph the range touches, no further.
  auto paragraphs = field("first\rsecond");
  // The range holds just the "r" at index 2. Colour stays on that character, while alignment
  // spreads over 0 to 6, the first paragraph with its break.
  paragraphs->setTextFormat({.color = 0xFF0000, .align = TextAlign::Center}, 2, 3);
  EXPECT_EQ(paragraphs->getTextFormat(0, 6).align, TextAlign::Center);
  EXPECT_EQ(paragraphs->getTextFormat(6, 12).align, TextAlign::Left);
  EXPECT_EQ(paragraphs->getTextFormat(2).color, 0xFF0000u);
  EXPECT_EQ(paragraphs->getTextFormat(3).color, 0u);
}

// Labels are set every frame, mostly to what they already show: only a
// change of text or of format may cost a new layout.
TEST(TextFormats, LaidOutAgainOnlyWhenTextOrFormatChanges) {
  auto tf = field("Score 120", font("DejaVu Sans"));
  tf->autoSize = AutoSize::Left;
  // Makes the first layout now, so that it is not charged to the first step.
  tf->textWidth();
  struct Step {
    const char* what;
    std::function<void(TextField&)> run;
    unsigned long layouts;
  };
  const Step steps[] = {
      {"the same text", [](TextField& f) { f.setText("Score 120"); }, 0},
      {"a range in red", [](TextField& f) { f.setTextFormat({.color = 0xFF0000}, 0, 5); }, 1},
      {"the same range in red", [](TextField& f) { f.setTextFormat({.color = 0xFF0000}, 0, 5); }, 0},
      {"the same text, which drops the red", [](TextField& f) { f.setText("Score 120"); }, 1},
      {"the same text in the default format", [](TextField& f) { f.setText("Score 120"); }, 0},
      {"another text", [](TextField& f) { f.setText("Score 130"); }, 1},
      {"the same text in a new default format",
       [](TextField& f) {
         f.defaultTextFormat.size = 20;
         f.setText("Score 130");
       },
       1},
  };
  for (const Step& step : steps) {
    // The counter is a running total that other fields add to as well, so a step is judged by the
    // difference.
    unsigned long before = test_hooks::textLayouts();
    step.run(*tf);
    // Two readers follow each change: a layout put off until it is needed falls inside the count,
    // and the second reader has to reuse the one made for the first.
    tf->textWidth();
    tf->contentBounds();
    EXPECT_EQ(test_hooks::textLayouts() - before, step.layouts) << step.what;
  }
  EXPECT_GT(tf->textWidth(), field("Score 130", font("DejaVu Sans"))->textWidth()) << "the last layout is the new one";
  EXPECT_EQ(tf->caretIndex(), 9) << "the caret goes to the end even when the text stays";
}

TEST(TextInput, RestrictAndMaxCharsApplyToTypingOnly) {
  struct Case {
    const char* restrict;
    const char* typed;
    const char* kept;
  };
  // The patterns are C++ literals, so "\\-" reaches the field as a backslash and a hyphen, which
  // stands for the hyphen itself. A leading ^ allows everything but what follows, while a later
  // one takes characters away again: "a-z^q" turns "quiz" into "uiz". A hyphen at the start is an
  // ordinary character.
  const Case cases[] = {
      {"a-z", "aB3c", "ac"},       {"0-9", "a1b2", "12"},       {"^0-9", "a1b2", "ab"},
      {"A-Z a-z", "Hi 5!", "Hi "}, {"a-z^q", "quiz", "uiz"},    {"\\-", "a-b", "-"},
      {"a\\^", "a^b", "a^"},       {"\\\\", "a\\b", "\\"},      {"", "ü€1 ", "ü€1 "},
      {"à-ÿ", "aéz", "é"},         {"-a", "-ab", "-a"},
  };
  for (const Case& c : cases) {
    auto tf = inputField();
    tf->restrict = c.restrict;
    tf->insertTyped(c.typed);
    EXPECT_EQ(tf->text(), c.kept) << "restrict \"" << c.restrict << "\" typing " << c.typed;
  }

  auto limited = inputField("ab");
  limited->maxChars = 4;
  // There is room for two more characters, so the input is cut to "cd" rather than refused as a
  // whole.
  limited->insertTyped("cdef");
  EXPECT_EQ(limited->text(), "abcd");
  limited->insertTyped("x");
  EXPECT_EQ(limited->text(), "abcd");
  // The selection is "bc". Without it two characters remain, so "xy" fits between "a" and "d" and
  // the "z" is lost.
  limited->setSelection(1, 3); // typing over a selection frees its characters
  limited->insertTyped("xyz");
  EXPECT_EQ(limited->text(), "axyd");

  auto coded = inputField();
  coded->restrict = "a-z";
  coded->maxChars = 2;
  // Seven characters, none of them allowed by the pattern, go into a field limited to two: text
  // set by code passes both filters.
  coded->setText("ABC 123");
  EXPECT_EQ(coded->text(), "ABC 123");

  auto single = inputField();
  single->insertTyped("one\ntwo");
  EXPECT_EQ(single->text(), "onetwo");
  auto multi = inputField();
  multi->multiline = true;
  multi->insertTyped("one\ntwo");
  EXPECT_EQ(multi->text(), "one\ntwo");

  // A field that is not of type Input ignores typing and backspace alike.
  auto dynamic = field("fixed");
  dynamic->insertTyped("x");
  dynamic->backspace();
  EXPECT_EQ(dynamic->text(), "fixed");
}

// The restrict filter runs first, then TEXT_INPUT carries what is left, and CHANGE follows only if
// the insert took place.
TEST(TextInput, TextInputEventCanStopTheInsert) {
  auto tf = inputField("ab");
  tf->restrict = "a-z";
  int changes = 0;
  std::string seen;
  tf->on(Event::CHANGE, [&](Event& e) {
    EXPECT_TRUE(e.bubbles());
    ++changes;
  });
  // The returned handle is kept because removing the listener later needs it.
  auto veto = tf->on(TextEvent::TEXT_INPUT, [&](Event& e) {
    EXPECT_TRUE(e.bubbles());
    seen = e.as<TextEvent>()->text;
    e.preventDefault();
  });
  tf->insertTyped("c1d");
  EXPECT_EQ(seen, "cd");
  EXPECT_EQ(tf->text(), "ab");
  EXPECT_EQ(changes, 0);

  tf->removeEventListener(TextEvent::TEXT_INPUT, veto);
  tf->insertTyped("c1d");
  EXPECT_EQ(tf->text(), "abcd");
  // One call is one change, though it inserted two characters.
  EXPECT_EQ(changes, 1);
}

// Length, caret and selection count characters, not bytes: "é€😀" is 2 + 3 + 4 = 9 bytes but has
// length 3.
TEST(TextInput, TypingAndBackspaceOnMultiByteCharacters) {
  auto tf = inputField();
  int changes = 0;
  tf->on(Event::CHANGE, [&](Event&) { ++changes; });
  tf->insertTyped("é€");
  tf->insertTyped("😀");
  EXPECT_EQ(tf->text(), "é€😀");
  EXPECT_EQ(tf->length(), 3);
  EXPECT_EQ(tf->caretIndex(), 3);
  EXPECT_EQ(changes, 2);

  tf->backspace();
  EXPECT_EQ(tf->text(), "é€");
  EXPECT_EQ(changes, 3);

  tf->moveCaret(-1);
  tf->insertTyped("ß");
  EXPECT_EQ(tf->text(), "éß€");
  EXPECT_EQ(tf->caretIndex(), 2);
  tf->moveCaret(-2);
  tf->backspace(); // nothing before the caret
  EXPECT_EQ(tf->text(), "éß€");
  // The backspace at the start changed nothing and so raised no CHANGE. The four are three inserts
  // and one deletion.
  EXPECT_EQ(changes, 4);

  // Backspace removes a selection as a whole with a single CHANGE, here "ß€", and takes nothing
  // before it.
  tf->setSelection(1, 3);
  tf->backspace();
  EXPECT_EQ(tf->text(), "é");
  EXPECT_EQ(changes, 5);

  // Broken UTF-8 never reaches the layout as such.
  tf->insertTyped(std::string("a\xff", 2));
  // The stray byte FF is replaced by U+FFFD, which is the three bytes EF BF BD.
  EXPECT_EQ(tf->text(), "éa\xEF\xBF\xBD");
  EXPECT_GT(tf->textWidth(), 0);
}

TEST(TextFonts, AliasesAndRegisteredFilesDrawLikeTheirTarget) {
  Pixels serif = render(*field("Aliased", font("DejaVu Serif")));
  ASSERT_FALSE(blank(serif));
  // Shows that the serif face differs from the default one. Otherwise an alias that quietly fell
  // back to the default would pass the next comparison.
  EXPECT_NE(render(*field("Aliased", font(fonts::defaultFamily()))), serif);

  ASSERT_TRUE(fonts::alias("Test Serif", "DejaVu Serif"));
  EXPECT_EQ(render(*field("Aliased", font("Test Serif"))), serif);
  EXPECT_FALSE(fonts::alias("Test Nothing", "No Such Family"));

  // A file registered under another name than its own, from a path and from bytes.
  // A field laid out before its font arrived draws with it afterwards.
  Pixels bold = render(*field("Aliased", {.font = "DejaVu Sans", .size = 16, .bold = true}));
  // Rendered once before its family exists, so the registration has to make this field drop the
  // layout it already holds.
  auto early = field("Aliased", font("Test Heavy"));
  EXPECT_EQ(render(*early), render(*field("Aliased", font(""))));
  ASSERT_TRUE(fonts::registerFile(kDejaVuSansBold, "Test Heavy"));
  EXPECT_EQ(render(*early), bold);
  std::ifstream in(kDejaVuSansBold, std::ios::binary);
  // The range constructor reads the whole file, and the stream is binary so that no byte is
  // translated.
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_TRUE(fonts::registerBytes(bytes, "Test Bundled"));
  EXPECT_EQ(render(*field("Aliased", font("Test Bundled"))), bold);
  // Data that is no font is refused with false, as is a path that cannot be opened.
  EXPECT_FALSE(fonts::registerBytes(Bytes{1, 2, 3}, "Test Broken"));
  EXPECT_FALSE(fonts::registerFile("/nonexistent.ttf", "Test Broken"));

  // A family the art names draws with its heavy stand-in.
  EXPECT_EQ(render(*field("Aliased", font("Cooper Black"))),
            render(*field("Aliased", {.font = "Comfortaa", .size = 16, .bold = true})));
  auto names = fonts::registeredFamilies();
  for (const char* name : {"Cooper Black", "Arial", "Test Heavy", "Test Bundled"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST(TextRender, SameFieldSamePixels) {
  // This local name hides the library's make inside the test. Each call builds a separate field,
  // so equal pixels cannot come from one shared layout.
  auto make = [] {
    auto tf = field("Score: 1,234\rNext level", {.font = "Arial", .size = 18, .color = 0x336699});
    tf->setTextFormat({.bold = true, .underline = true}, 0, 5);
    tf->border = true;
    tf->background = true;
    tf->backgroundColor = 0xFFEECC;
    return tf;
  };
  auto tf = make();
  Pixels first = render(*tf);
  EXPECT_FALSE(blank(first));
  EXPECT_EQ(render(*tf), first);
  EXPECT_EQ(render(*make()), first);

  auto secret = field("abcd");
  secret->displayAsPassword = true;
  // One asterisk is drawn for each character, and the text itself is not shown.
  EXPECT_EQ(render(*secret), render(*field("****")));
}

// A log: lines added at the end, lines dropped at the start. Each paragraph
// is laid out once, and the stack of them draws what one Pango layout of the
// whole text draws (empty lines, "\r\n", wrapping, leading and a line break
// in a larger size included).
TEST(TextRender, ParagraphsAreLaidOutOnceAndDrawAsOneLayout) {
  constexpr int W = 160, H = 200;
  auto log = field("");
  log->wordWrap = true;
  log->multiline = true;
  log->setWidth(W);
  log->setHeight(H);
  log->defaultTextFormat.leading = 3;
  // Draws the log's current text and sizes with Pango directly, as the reference for the field's
  // own drawing.
  auto wholeLayout = [&] {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    PangoLayout* layout = pango_layout_new(textContext());
    pango_layout_set_text(layout, log->text().data(), int(log->text().size()));
    auto description = [](double px) {
      PangoFontDescription* d = pango_font_description_from_string(fonts::defaultFamily().c_str());
      pango_font_description_set_absolute_size(d, px * PANGO_SCALE);
      return d;
    };
    PangoFontDescription* normal = description(12);
    pango_layout_set_font_description(layout, normal);
    // One attribute a run of equal size, as runs break shaping.
    PangoAttrList* attributes = pango_attr_list_new();
    // Pango attributes are placed by byte offset while the field counts characters, so each index
    // is converted.
    auto byteAt = [&](int i) { return guint(g_utf8_offset_to_pointer(log->text().data(), i) - log->text().data()); };
    // At the top of each round begin equals end, and the character at begin always matches its own
    // size, so end moves on by at least one and the loop finishes.
    for (int begin = 0, end = 0; begin < log->length(); begin = end) {
      double size = *log->getTextFormat(begin).size;
      while (end < log->length() && *log->getTextFormat(end).size == size) ++end;
      PangoFontDescription* d = description(size);
      PangoAttribute* a = pango_attr_font_desc_new(d);
      // The attribute holds its own copy of the description, so this one can be freed at once. The
      // attribute itself passes to the list on insertion.
      pango_font_description_free(d);
      a->start_index = byteAt(begin);
      a->end_index = byteAt(end);
      pango_attr_list_insert(attributes, a);
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    pango_font_description_free(normal);
    // The field wraps at its width less both gutters, 160 - 4 = 156, and the text starts at (2, 2)
    // for the same reason.
    pango_layout_set_width(layout, (W - 4) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_spacing(layout, 3 * PANGO_SCALE);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    cairo_move_to(cr, 2, 2);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Pixels out(data, data + cairo_image_surface_get_stride(s) * H);
    cairo_surface_destroy(s);
    return out;
  };
  struct Step {
    const char* what;
    std::function<void(TextField&)> change;
    unsigned long layouts;
  };
  // The steps build on one another and must stay in this order. A text ending in a break has an
  // empty last paragraph, so the first step costs 4 layouts for three lines. Later steps pay for
  // the paragraphs they add or alter, and dropping a line costs nothing. In the last step the byte
  // offset serves as a character index because the text is ASCII.
  const Step steps[] = {
      {"three lines, one long enough to wrap",
       [](TextField& f) { f.setText("a first line long enough to wrap twice in the box\nsecond\r\nthird\n"); }, 4},
      {"a line added", [](TextField& f) { f.appendText("fourth, added\n"); }, 1},
      {"an empty line and one more", [](TextField& f) { f.appendText("\nfifth\n"); }, 2},
      {"the first line dropped", [](TextField& f) { f.setText(f.text().substr(f.text().find('\n') + 1)); }, 0},
      {"the next line cut in the middle", [](TextField& f) { f.setText(f.text().substr(3)); }, 1},
      {"the empty line's break made larger",
       [](TextField& f) { f.setTextFormat({.size = 24}, int(f.text().find("\n\nfifth")) + 1); }, 1},
  };
  for (const Step& step : steps) {
    unsigned long before = test_hooks::textLayouts();
    step.change(*log);
    Pixels drawn = render(*log, W, H);
    EXPECT_EQ(test_hooks::textLayouts() - before, step.layouts) << step.what;
    Pixels expected = wholeLayout();
    // Both images have the same size, which this form of mismatch relies on. A row is 4 * 160 =
    // 640 bytes, so a difference at byte 1300 is reported as row 2.
    auto differs = std::mismatch(drawn.begin(), drawn.end(), expected.begin()).first;
    EXPECT_TRUE(differs == drawn.end()) << step.what << ": first difference at row "
                                        << (differs - drawn.begin()) / (4 * W);
    EXPECT_FALSE(blank(drawn));
  }
  EXPECT_EQ(log->numLines(), 6); // "ond", "third", "fourth, added", "", "fifth", ""
}

TEST(TextRender, CaretShowsWhileFocused) {
  Stage stage(200, 100);
  auto tf = inputField("ab");
  stage.addChild(tf);
  Pixels unfocused = render(*tf);
  stage.setFocus(tf.get());
  Pixels focused = render(*tf);
  EXPECT_NE(focused, unfocused);
  stage.setFocus(nullptr);
  EXPECT_EQ(render(*tf), unfocused);
  // The whole 100 by 100 box is hit, not just the glyphs, and its right edge is outside: 99 hits
  // and 100 does not.
  EXPECT_TRUE(tf->hitTestContent({99, 99}));
  EXPECT_FALSE(tf->hitTestContent({100, 50}));
  EXPECT_EQ(tf->caretIndexAtPoint({0, 5}), 0);
  // A point past the last character gives the end of the text.
  EXPECT_EQ(tf->caretIndexAtPoint({90, 5}), 2);
}
