#pragma once
// The table of the five best games (name, level from 1, score; best first)
// kept in the store: the insertion of a finished game, the framed picture
// of the table, and the on-screen name entry for a new row.
#include "buttons.hpp"
#include "label.hpp"

#include "qf/display.hpp"
#include "qf/value.hpp"

#include <map>
#include <memory>
#include <string>

namespace qf {
class Bitmap;
class BitmapData;
class NineSlice;
} // namespace qf

namespace fallingblocks {

class ResourceManager;
class Storage;

// Puts a row ("", level, score) before the first stored row whose score is
// strictly lower, shifting the rest down (the last row drops off). Returns
// the row's index, or -1 when the score beats no row (nothing changes).
int insertHighScore(qf::Value& table, int score, int level);

struct FrontKit {
  const LabelKit& labels;
  const ResourceManager& resources;
  Cursor cursor;
  Storage& storage;
};

class HighScoresPanel : public qf::Sprite {
public:
  static constexpr int WIDTH = 500;
  static constexpr int NAME_X = 64, LEVEL_CENTRE = 290, SCORE_RIGHT = 458, NAME_CELL_WIDTH = 200;
  explicit HighScoresPanel(const FrontKit& kit);
  const char* className() const override { return "HighScoresPanel"; }
  // Reads the stored table and draws it again.
  void update();
  void updateName(int row, const std::string& name);
  const std::shared_ptr<qf::BitmapData>& picture() const { return picture_; }

private:
  FrontKit kit_;
  std::shared_ptr<qf::NineSlice> frame_;
  std::shared_ptr<qf::Bitmap> table_;
  std::shared_ptr<qf::BitmapData> picture_;
};

class EnterNamePanel : public qf::Sprite {
public:
  static constexpr int MAX_NAME = 8;
  static constexpr int LETTER_BASE = 1000, ACCEPT = 2000, DELETE = 3000;
  explicit EnterNamePanel(const FrontKit& kit);
  const char* className() const override { return "EnterNamePanel"; }
  void show(int row, std::shared_ptr<HighScoresPanel> table);
  void save();
  const std::string& name() const { return name_; }
  // The letter keys of the current language, row by row.
  static const std::array<std::string_view, 3>& keyRows(int language);

private:
  void type(std::string letter);
  void erase();
  void redrawName();
  void enableLetters(bool on);

  FrontKit kit_;
  std::vector<std::shared_ptr<MenuButton>> letters_; // by index in the character set
  std::vector<std::string> charset_;
  std::shared_ptr<HighScoresPanel> table_;
  std::string name_;
  int row_ = 0;
};

} // namespace fallingblocks
