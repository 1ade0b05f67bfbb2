/*
 * Keeps the high-score table in the store and edits it on screen. A finished game is first
 * inserted with an empty name; the table panel then draws the stored rows into a bitmap, and the
 * entry panel lets the player type a name that is painted straight into that bitmap. The store
 * learns the name only when save is called, so show must have set the row before then. Names are
 * UTF-8, so lengths and deletions go by character, not by byte.
 */
#include "high_scores.hpp"

#include "resource_manager.hpp"
#include "utf8.hpp"

#include "fallingblocks/logic/storage.hpp"
#include "qf/bitmap.hpp"
#include "qf/input_events.hpp"
#include "qf/nine_slice.hpp"

#include <algorithm>
#include <cctype>

namespace fallingblocks {

namespace {
// Positions in this set are the indexes into letters_. Every letter used in keyRows must also be
// here, because show looks it up and uses the result directly.
constexpr std::string_view CHARSET = "AÀÁÂÃÄBCDEÈÉÊËFGHIÌÍÎÏJKLMNÑOÒÓÔÕÖPQRSTUÙÚÛÜVWXYZÇ¡!¿?";
constexpr int NO_ROW = -1;

// Width counts bytes, which suits the digits passed in here: "7" padded to 3 on the right becomes
// two spaces and the 7. Longer text is returned uncut.
std::string padded(std::string text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  std::string pad(width - text.size(), ' ');
  return right ? pad + text : text + pad;
}

// The text cut into its characters, each as its UTF-8 bytes.
std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t next = utf8::decode(text, i).next;
    out.emplace_back(text.substr(i, next - i));
    i = next;
  }
  return out;
}
} // namespace

int insertHighScore(qf::Value& table, int score, int level) {
  if (!table.isList()) return NO_ROW;
  auto& rows = table.list();
  int found = NO_ROW;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    int stored = row.isList() && row.list().size() > 2 ? row.list()[2].toInt() : 0;
    // The comparison is strict, so a tie ranks below the older game. A malformed row counts as
    // score 0.
    if (stored < score) {
      found = int(i);
      break;
    }
  }
  if (found == NO_ROW) return NO_ROW;
  // Copying runs from the bottom up so that no row is overwritten before it has moved. With five
  // rows and found at 2, row 3 goes to 4 and row 2 to 3; the old row 4 is lost and the size stays
  // five.
  for (int i = int(rows.size()) - 2; i >= found; --i) rows[std::size_t(i) + 1] = rows[std::size_t(i)];
  rows[std::size_t(found)] = qf::Value(qf::List{qf::Value(""), qf::Value(level), qf::Value(score)});
  return found;
}

HighScoresPanel::HighScoresPanel(const FrontKit& kit) : kit_(kit) { update(); }

void HighScoresPanel::update() {
  const Font& font = kit_.labels.fonts.get(FONT_MAIN);
  const int line = font.getHeight();
  qf::Value table = kit_.storage.getArray(Storage::HIGHSCORES);
  std::size_t rows = table.isList() ? table.list().size() : 0;
  // The height is one heading line plus one line per stored row, so each update makes a new
  // bitmap, and table_ has to be pointed at it below.
  picture_ = std::make_shared<qf::BitmapData>(WIDTH, line * int(rows + 1), true, 0);
  if (!frame_) {
    frame_ = std::make_shared<qf::NineSlice>(kit_.resources.getBitmapData(ResID::JPG_MARCO_TEXTO), 8);
    frame_->setSize(WIDTH, picture_->height() + 18);
    addChild(frame_);
    table_ = std::make_shared<qf::Bitmap>(picture_);
    table_->y = 6;
    addChild(table_);
  }
  table_->bitmapData = picture_;

  const Texts& texts = kit_.labels.texts;
  font.draw(texts.get(MenuText::NAME), *picture_, NAME_X, 0);
  std::string level(texts.get(MenuText::LEVEL));
  // Cuts the text before the placeholder and the character in front of it: "Level %1" has its
  // percent sign at 6, so the first 5 characters, "Level", remain.
  if (auto percent = level.find('%'); percent != std::string::npos && percent > 0) level = level.substr(0, percent - 1);
  font.draw(level, *picture_, LEVEL_CENTRE - font.getWidth(level) / 2, 0);
  std::string points(texts.get(MenuText::POINTS));
  // Taking each byte as unsigned char matters for accented letters, whose UTF-8 bytes could
  // otherwise reach toupper as negative values.
  std::transform(points.begin(), points.end(), points.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  font.draw(points, *picture_, SCORE_RIGHT - font.getWidth(points), 0);
  picture_->fillRect({0, double(line - 2), double(WIDTH), 2}, 0x80000000u);

  const int digit = font.monoWidth();
  for (std::size_t i = 0; i < rows; ++i) {
    const auto& row = table.list()[i];
    // A malformed row is skipped but still takes up its line, so the rows below keep their rank
    // numbers and positions.
    if (!row.isList() || row.list().size() < 3) continue;
    int y = line * int(i + 1);
    font.draw(padded(std::to_string(i + 1), 3, true) + ".", *picture_, 0, y, true);
    font.draw(row.list()[0].toString(), *picture_, NAME_X, y);
    std::string lv = std::to_string(row.list()[1].toInt());
    font.draw(lv, *picture_, LEVEL_CENTRE - int(lv.size()) * digit / 2, y, true);
    std::string sc = padded(std::to_string(row.list()[2].toInt()), 7, true);
    font.draw(sc, *picture_, SCORE_RIGHT - int(sc.size()) * digit, y, true);
  }
}

// Repaints just the name cell and leaves the store alone. Row 0 is the second line, below the
// headings; the cell runs from x 64 to 264, so the level and score survive the clearing.
void HighScoresPanel::updateName(int row, const std::string& name) {
  const Font& font = kit_.labels.fonts.get(FONT_MAIN);
  const int line = font.getHeight();
  int y = line * (row + 1);
  picture_->fillRect({double(NAME_X), double(y), double(NAME_CELL_WIDTH), double(line)}, 0);
  font.draw(name, *picture_, NAME_X, y);
}

const std::array<std::string_view, 3>& EnterNamePanel::keyRows(int language) {
  static const std::array<std::array<std::string_view, 3>, 3> rows = {{
      {"ABCDEFGHI", "JKLMNOPQR", "STUVWXYZ!"},
      {"AÁBCDEÉFGHIÍ", "JKLMNÑOÓPQRS", "TUÚVWXYZ¡!¿?"},
      {"AÀÁÂÃBCDEÉÊFG", "HIÍJKLMNOÓÔÕP", "QRSTUÚVWXYZÇ!"},
  }};
  // An id outside the table gets the nearest layout; 7, for example, uses the last one.
  return rows[std::size_t(std::clamp(language, 0, 2))];
}

// Makes one key for every letter of the whole set, as wide as the widest letter, so that show can
// arrange those of any language without creating new ones.
EnterNamePanel::EnterNamePanel(const FrontKit& kit) : kit_(kit), charset_(characters(CHARSET)) {
  const Font& font = kit_.labels.fonts.get(FONT_MAIN);
  int widest = 0;
  for (const auto& c : charset_) widest = std::max(widest, font.getWidth(c));
  for (std::size_t i = 0; i < charset_.size(); ++i) {
    MenuButtonOptions options;
    options.id = options.action = LETTER_BASE + int(i);
    options.width = widest;
    options.text = charset_[i];
    auto key = std::make_shared<MenuButton>(kit_.labels, kit_.resources, kit_.cursor, options);
    key->name = "key_" + std::to_string(i);
    std::string letter = charset_[i];
    key->on(qf::MouseEvent::CLICK, [this, letter](qf::Event&) { type(letter); });
    letters_.push_back(std::move(key));
  }
}

// Lays the panel out afresh around the given table. The letter keys are reused and moved, while
// the title and the two buttons are made anew each time.
void EnterNamePanel::show(int row, std::shared_ptr<HighScoresPanel> table) {
  removeChildren();
  row_ = row;
  table_ = std::move(table);
  const int width = HighScoresPanel::WIDTH;
  auto title = std::make_shared<Label>(kit_.labels, MenuText::GOT_HISCORE_1, -1);
  title->x = (width - title->width()) / 2;
  addChild(title);
  table_->y = title->height();
  table_->x = (width - table_->width()) / 2;
  addChild(table_);

  const auto& rows = keyRows(kit_.labels.texts.current().id);
  const double keyW = letters_.front()->width(), keyH = letters_.front()->height();
  const double pitch = keyW + 2;
  // Centres the first key row, counted in characters because an accented letter takes several
  // bytes. Nine keys at a pitch of 32 fill 288 of the 500, which gives an x0 of 106. The other
  // rows start at the same x0.
  const double x0 = (width - pitch * double(characters(rows[0]).size())) / 2;
  double top = table_->y + table_->height() + 2, right = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    double x = x0;
    for (const auto& c : characters(rows[r])) {
      auto at = std::find(charset_.begin(), charset_.end(), c);
      auto& key = letters_[std::size_t(at - charset_.begin())];
      key->x = x;
      key->y = top + double(r) * (keyH + 2);
      addChild(key);
      right = std::max(right, x + keyW);
      x += pitch;
    }
  }
  double buttonsY = top + 3 * (keyH + 2) + 2;
  auto button = [&](int textId, int id) {
    MenuButtonOptions options;
    options.id = options.action = id;
    options.textId = textId;
    options.width = 128;
    auto b = std::make_shared<MenuButton>(kit_.labels, kit_.resources, kit_.cursor, options);
    b->y = buttonsY;
    addChild(b);
    return b;
  };
  auto del = button(MenuText::DELETE, DELETE);
  del->name = "btnDelete";
  del->x = x0;
  del->on(qf::MouseEvent::CLICK, [this](qf::Event&) { erase(); });
  auto ok = button(MenuText::ACCEPT, ACCEPT);
  ok->name = "btnAccept";
  ok->x = right - ok->width();

  name_.clear();
  redrawName();
  // An earlier entry may have ended at full length with the keys disabled.
  enableLetters(true);
}

void EnterNamePanel::type(std::string letter) {
  if (utf8::length(name_) < MAX_NAME) {
    name_ += letter;
    redrawName();
  }
  // Checked after the letter is added, so the eighth one already disables the keys.
  if (utf8::length(name_) >= MAX_NAME) enableLetters(false);
}

void EnterNamePanel::erase() {
  auto chars = characters(name_);
  // Removes all bytes of the last character: "AÑ" is three bytes long and shrinks to one.
  if (!chars.empty()) name_.resize(name_.size() - chars.back().size());
  redrawName();
  if (utf8::length(name_) < MAX_NAME) enableLetters(true);
}

void EnterNamePanel::redrawName() {
  // Pads short names with spaces to 10 characters, so three letters are followed by seven spaces.
  if (table_) table_->updateName(row_, name_ + std::string(std::size_t(std::max(0, 10 - int(utf8::length(name_)))), ' '));
}

void EnterNamePanel::enableLetters(bool on) {
  for (auto& key : letters_) {
    key->mouseEnabled = on;
    key->mouseChildren = on;
    key->alpha = on ? 1 : 0.5;
  }
}

// Reads the table again from the store, changes only the name field of the chosen row and writes
// it back. Nothing is saved if the row no longer exists.
void EnterNamePanel::save() {
  qf::Value table = kit_.storage.getArray(Storage::HIGHSCORES);
  if (!table.isList() || row_ >= int(table.list().size())) return;
  auto& row = table.list()[std::size_t(row_)];
  if (row.isList() && !row.list().empty()) row.list()[0] = qf::Value(name_);
  kit_.storage.setArray(Storage::HIGHSCORES, table);
}

} // namespace fallingblocks
