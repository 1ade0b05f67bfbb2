#pragma once
// The score page on frame 10 of the root: the final score, then either the
// host's leaderboard or a name and the local top-ten table of the mode.
#include "score_table.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace qf {
class Sprite;
class TextField;
} // namespace qf

namespace bubble {

class Main;

class ScorePage {
public:
  // Sets the page up on the root's arrival at frame 10.
  explicit ScorePage(Main& root);

private:
  void submitScore();
  void getLocalScores();
  void setHighScoreText();
  void cancelSubmit();
  void returnToMenu();

  Main& root_;
  std::shared_ptr<qf::Sprite> mcSubmitScore, mcHighScores, btnSubmit, btnCancel, btnMenu, tableMenu;
  std::shared_ptr<qf::TextField> mcScoreText, InputText, txtName, txtScore;
  std::vector<std::vector<std::string>> highscores;
  std::optional<ScoreTable> table_;
  bool bCancelledSubmit = false;
  bool selectedOnce_ = false;
};

} // namespace bubble
