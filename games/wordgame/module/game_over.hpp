#pragma once
// The game-over panel: the final score, a name, and the local top-ten table
// kept in the store "TWX_GLIMBERRY_Scores".
#include "score_table.hpp"

#include "qf/display.hpp"

#include <memory>
#include <optional>
#include <string>

namespace qf {
class MovieClip;
class Symbol;
class TextField;
} // namespace qf

namespace wordgame {

class mcGameOver : public qf::Sprite {
public:
  static constexpr const char* STORE = "TWX_GLIMBERRY_Scores";
  static constexpr const char* KEY = "scores";
  static constexpr const char* DEFAULT_NAME = "Input Name Here";
  static constexpr double ROW_HEIGHT = 26.5;

  // The library's symbol "mcGameOver": the card, its origin at the top
  // centre, and its two pages.
  explicit mcGameOver(const qf::Symbol& symbol);
  const char* className() const override { return "mcGameOver"; }

  // Prepares the name-entry page for the last game's score.
  void init();
  // Writes the seed table and shows it.
  void resetScores();

private:
  void submitScore();
  void getLocalScores();
  void storeTable();
  void setHighScoreText();

  std::shared_ptr<qf::Sprite> mcSubmitScore, mcHighScores, mcHighlight;
  std::shared_ptr<qf::TextField> mcScoreText, InputText, SubmittingMC, txtRank, txtName, txtScore;
  std::shared_ptr<qf::MovieClip> btnSubmit, btnCancel;
  std::optional<ScoreTable> table_;
  // The last name that entered the table, offered at the next opening.
  std::string lastName;
};

} // namespace wordgame
