/*
 * Draws a translated text inside a fixed box, shrinking it when it is too large. A placed symbol
 * gives its size in takeBox; a text made in code brings its own. invalidate puts a redraw off to
 * the next frame, and render does it in two steps: updateProperties looks up font and words,
 * layoutText fits and places them. One language is drawn as a block of separate line fields, the
 * others in a single text field. Nothing is drawn before the box is known.
 */
#include "studio/my_text.hpp"

#include "studio/my_game.hpp"

#include "qf/filters.hpp"
#include "qf/log.hpp"

#include <algorithm>
#include <set>

namespace QF_STUDIO_NS {
namespace {

// The space a field keeps on each side of its text, so a measured width or height needs 4 more to
// fit.
constexpr double kGutter = 2;
// No size at or below this is ever applied.
constexpr double kSmallestStep = 3;

qf::TextAlign alignOf(const std::string& a) {
  if (a == "left") return qf::TextAlign::Left;
  if (a == "right") return qf::TextAlign::Right;
  return qf::TextAlign::Center;
}

// Words of a text, split at blanks.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) out.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

} // namespace

// The font name comes from the text table and may not be in the module. Each missing name is
// logged once, and the default family stands in.
std::string fontFamilyFor(const std::string& fontClass) {
  auto families = qf::fonts::registeredFamilies();
  if (std::find(families.begin(), families.end(), fontClass) != families.end()) return fontClass;
  static std::set<std::string> reported;
  if (reported.insert(fontClass).second)
    qf::log::debug("MyText: no font class \"" + fontClass + "\" in the module; drawing with " +
                   qf::fonts::defaultFamily());
  return qf::fonts::defaultFamily();
}

MyText::MyText(const qf::Symbol& symbol) : Sprite(symbol) { setUp(); }

// A placeholder never runs setUp and so has no field; invalidate returns early for it, which keeps
// render from being scheduled.
MyText::MyText(const qf::Symbol& symbol, Placeholder) : Sprite(symbol), placeholder_(true) {
  mouseEnabled = false;
  valid_ = true;
}

MyText::MyText(double boxWidth, double boxHeight) : w_(boxWidth), h_(boxHeight), boxTaken_(true) {
  setUp();
  field_->setWidth(w_);
  field_->setHeight(h_);
}

MyText::~MyText() = default;

void MyText::setUp() {
  mouseEnabled = false;
  mouseChildren = false;
  field_ = std::make_shared<qf::TextField>();
  field_->name = "field";
  lines_ = std::make_shared<qf::Sprite>();
  lines_->name = "lines";
  lines_->visible = false;
  // Both listeners draw, but they are kept apart: the first is added and removed with each pending
  // redraw, the second stays for as long as the text is on the stage.
  onFrame_ = qf::EventListener([this](qf::Event&) { render(); });
  onLanguage_ = qf::EventListener([this](qf::Event&) { render(); });
  on(qf::Event::ADDED, [this](qf::Event& e) {
    // Adding the field and the line block must not count as placing the text itself, hence the
    // target test.
    if (e.target() == this) takeBox();
  });
  on(qf::Event::ADDED_TO_STAGE, [this](qf::Event& e) {
    if (e.target() != this) return;
    MyGame::addEventListener(MyGame::LANGUAGE_CHANGED, onLanguage_);
    // The language may have changed while the text was off the stage and not listening.
    render();
  });
  on(qf::Event::REMOVED_FROM_STAGE, [this](qf::Event& e) {
    if (e.target() == this) MyGame::removeEventListener(MyGame::LANGUAGE_CHANGED, onLanguage_);
  });
  if (boxTaken_) {
    addChild(field_);
    addChild(lines_);
  }
  render();
}

// The placement's scale is on the instance only once it is placed: the box
// keeps the placed size while the text inside is drawn unscaled.
void MyText::takeBox() {
  if (boxTaken_) return;
  boxTaken_ = true;
  // The size has to be read before the scale is reset and the artwork removed, since it depends on
  // both.
  w_ = width();
  h_ = height();
  scaleX = scaleY = 1;
  if (numChildren() > 0) removeChildAt(0);
  field_->setWidth(w_);
  field_->setHeight(h_);
  addChild(field_);
  addChild(lines_);
  render();
}

// However many changes come before the next frame, they lead to one redraw.
void MyText::invalidate() {
  if (!valid_ || placeholder_) return;
  valid_ = false;
  addEventListener(qf::Event::ENTER_FRAME, onFrame_);
}

void MyText::render() {
  // A direct call also takes the place of a pending redraw, so the text is not drawn twice.
  removeEventListener(qf::Event::ENTER_FRAME, onFrame_);
  valid_ = true;
  if (!boxTaken_) return;
  updateProperties();
  layoutText();
}

qf::TextFormat MyText::format(double size) const {
  qf::TextFormat f;
  f.font = family_;
  f.size = size;
  f.color = textColor_;
  f.align = alignOf(hAlign_);
  f.bold = bold_;
  f.italic = italic_;
  f.underline = underline_;
  f.leftMargin = 0;
  f.rightMargin = 0;
  return f;
}

void MyText::updateProperties() {
  if (key_ == NO_KEY) return;
  // getTxt may fall back to the default language and change currentLanguage, so the font is looked
  // up before the language is compared.
  family_ = fontFamilyFor(MyGame::getTxt("FontName"));
  lineEngine_ = MyGame::currentLanguage == LINE_ENGINE_LANGUAGE;
  std::string text = MyGame::getTxt(key_);
  field_->visible = !lineEngine_;
  lines_->visible = lineEngine_;
  if (lineEngine_) {
    createLines(text);
  } else {
    // A key of up to 13 characters without a blank is held to one line; a longer key, or one with
    // a blank, follows the multiline setting.
    bool shortKey = key_.find(' ') == std::string::npos && key_.size() < 14;
    field_->multiline = shortKey ? false : multiline_;
    field_->wordWrap = field_->multiline && !disableWordwrap_;
    field_->selectable = selectable_;
    field_->embedFonts = true;
    field_->defaultTextFormat = format(textSize_);
    field_->setText(text);
    field_->setTextFormat(format(textSize_));
  }
  filters.clear();
  if (useGlowFilter_)
    filters.push_back(qf::filter<qf::GlowFilter>(glowColor_, 1.0, glowBlur_, glowBlur_, glowStrength_, glowQuality_));
}

void MyText::layoutText() {
  if (key_ == NO_KEY) return;
  // createLines has already scaled the block, so just its vertical place is left to set.
  if (lineEngine_) {
    lines_->y = placeVertically(linesHeight_);
    return;
  }
  resizeText();
  // The last size tried may have been dropped again, so the height is taken anew. Middle and
  // bottom placement then use the text's own height.
  field_->setHeight(field_->textHeight() + 2 * kGutter);
  field_->y = placeVertically(field_->height());
}

// For a box 60 high and a text 40 high, middle gives 10 and bottom 20. A text taller than the box
// gets a negative place and sticks out. An unknown alignment keeps the field where it is.
double MyText::placeVertically(double height) const {
  if (vAlign_ == "top") return 0;
  if (vAlign_ == "middle") return (h_ - height) / 2;
  if (vAlign_ == "bottom") return h_ - height;
  return field_->y;
}

void MyText::applySize(double size) {
  fittedSize_ = size;
  field_->setTextFormat(format(size));
}

// Also sets the field's height to the text's. Width is tested for single-line fields alone; a
// multiline field is judged by height.
bool MyText::doesTextFit() {
  double textHeight = field_->textHeight() + 2 * kGutter;
  field_->setHeight(textHeight);
  if (textHeight > h_) return false;
  return field_->multiline || field_->textWidth() + 2 * kGutter <= w_;
}

// Steps of one point from the set size: down until the text fits (never to
// 3 or below), or, when it fits, one point up if that still fits.
void MyText::resizeText() {
  double size = textSize_;
  fittedSize_ = size;
  // From 12 the sizes tried are 11, 10, 9 and so on. From 5 it is 4 alone, because the next step
  // would be 3; the text then stays at 4 even if it is still too large.
  if (!doesTextFit()) {
    while (true) {
      double next = size - 1;
      if (next <= kSmallestStep) break;
      size = next;
      applySize(size);
      if (doesTextFit()) break;
    }
    return;
  }
  applySize(textSize_ + 1);
  if (!doesTextFit()) applySize(textSize_);
}

// Lines broken at blanks to the box's width, stacked one line height apart;
// the block shrinks uniformly when it is not inside the box.
void MyText::createLines(const std::string& text) {
  // The block is reused for each drawing, so the old lines and the old scale must go first.
  lines_->removeChildren();
  lines_->scaleX = lines_->scaleY = 1;
  qf::TextFormat f = format(textSize_);
  f.bold = f.italic = f.underline = false;
  // Lines are placed by hand below, so the fields themselves stay left-aligned.
  f.align = qf::TextAlign::Left;
  auto makeLine = [&](const std::string& s) {
    auto line = std::make_shared<qf::TextField>();
    line->autoSize = qf::AutoSize::Left;
    line->selectable = false;
    line->defaultTextFormat = f;
    line->setText(s);
    return line;
  };
  std::vector<std::shared_ptr<qf::TextField>> made;
  std::string current;
  for (const auto& word : words(text)) {
    std::string candidate = current.empty() ? word : current + " " + word;
    // A word wider than the box still gets a line of its own, since an empty line takes any word;
    // the scaling below then brings it inside.
    if (!current.empty() && makeLine(candidate)->textWidth() > w_) {
      made.push_back(makeLine(current));
      current = word;
    } else {
      current = std::move(candidate);
    }
  }
  // An empty text still makes one empty line.
  if (!current.empty() || made.empty()) made.push_back(makeLine(current));

  double y = 0, blockWidth = 0;
  for (auto& line : made) {
    double lineWidth = line->textWidth();
    blockWidth = std::max(blockWidth, lineWidth);
    line->x = hAlign_ == "left" ? -kGutter : hAlign_ == "right" ? -lineWidth - kGutter : -lineWidth / 2 - kGutter;
    line->y = y - kGutter;
    y += line->textHeight();
    lines_->addChild(line);
  }
  double blockHeight = y;
  if (!(blockWidth < w_ && blockHeight < h_) && blockWidth > 0 && blockHeight > 0) {
    // The tighter direction decides: a block of 250 by 40 in a box of 200 by 50 has ratios 1.25
    // and 0.8, so the scale is 0.8 and the height used for placement becomes 32.
    double scale = 1 / std::max(blockWidth / w_, blockHeight / h_);
    lines_->scaleX = lines_->scaleY = scale;
  }
  linesHeight_ = blockHeight * lines_->scaleY;
  lines_->x = hAlign_ == "center" ? w_ / 2 : hAlign_ == "right" ? w_ : 0;
  fittedSize_ = textSize_ * lines_->scaleX;
}

} // namespace QF_STUDIO_NS
