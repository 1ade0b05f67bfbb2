/*
 * Runs the score page on children of the root: it shows the final score, then either submits it to
 * the host's leaderboard or enters it with a name into the local table of the current mode. The
 * host's configuration decides which. On the local way getLocalScores must come first, since it
 * fills the table that insertion and display work on; submitting or cancelling then swaps the
 * entry panel for the table panel.
 */
#include "score_page.hpp"

#include "main_shell.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/local_store.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

namespace bubble {

using QF_HOSTAPI_NS::QFGameAPI;
using Shell = standard::MainDevelopment;

ScorePage::ScorePage(Main& root) : root_(root) {
  mcSubmitScore = root.requireChild<qf::Sprite>("mcSubmitScore");
  mcHighScores = root.requireChild<qf::Sprite>("mcHighScores");
  mcScoreText = mcSubmitScore->requireChild<qf::TextField>("mcScoreText");
  InputText = mcSubmitScore->requireChild<qf::TextField>("InputText");
  btnSubmit = mcSubmitScore->requireChild<qf::Sprite>("btnSubmit");
  btnCancel = mcSubmitScore->requireChild<qf::Sprite>("btnCancel");
  btnMenu = mcSubmitScore->requireChild<qf::Sprite>("btnMenu");
  txtName = mcHighScores->requireChild<qf::TextField>("txtName");
  txtScore = mcHighScores->requireChild<qf::TextField>("txtScore");
  // Both panels have a child called "btnMenu"; this is the one beside the table.
  tableMenu = mcHighScores->requireChild<qf::Sprite>("btnMenu");

  // getLocalScores writes to index 3, so four lists must exist.
  highscores.assign(4, {});
  bCancelledSubmit = false;
  mcHighScores->visible = false;
  bool leaderboard = QFGameAPI::config->showLeaderboardButtons;
  // The leaderboard way never reads the typed name, so the field and Cancel show just for the
  // local table.
  btnCancel->visible = InputText->visible = !leaderboard;
  btnSubmit->on(qf::MouseEvent::CLICK, [this](qf::Event&) { submitScore(); });
  btnMenu->on(qf::MouseEvent::CLICK, [this](qf::Event&) { returnToMenu(); });
  btnCancel->on(qf::MouseEvent::CLICK, [this](qf::Event&) { cancelSubmit(); });
  mcScoreText->setText(addCommas(std::to_string(Shell::globalScore)));
  tableMenu->on(qf::MouseEvent::MOUSE_DOWN, [this](qf::Event&) { returnToMenu(); });
  InputText->setText(Shell::lastName);
  // Typing and pasting both pass this, so a name never holds "," or a line break.
  InputText->restrict = ScoreTable::NAME_CHARACTERS;
  InputText->multiline = false;
  InputText->on(qf::MouseEvent::MOUSE_DOWN, [this](qf::Event&) {
    // The first press selects the whole prefilled name so that typing replaces it; later presses
    // leave the selection alone.
    if (selectedOnce_) return;
    selectedOnce_ = true;
    InputText->setSelection(0, InputText->length());
  });
  InputText->on(qf::KeyboardEvent::KEY_DOWN, [this](qf::Event& e) {
    auto* key = e.as<qf::KeyboardEvent>();
    // Carriage return (13) and line feed (10) both count as Enter and act like the submit button.
    if (key && (key->charCode == 13 || key->charCode == 10)) submitScore();
  });
}

void ScorePage::submitScore() {
  if (QFGameAPI::config->showLeaderboardButtons) {
    QFGameAPI::submitScore(Shell::gameMode, double(Shell::globalScore), "");
    QFGameAPI::showLeaderboard(Shell::gameMode);
    returnToMenu();
    return;
  }
  // Taking the focus away keeps a further Enter from reaching InputText and submitting again.
  if (auto* stage = root_.stage()) stage->setFocus(nullptr);
  getLocalScores();
  table_->insert(InputText->text(), Shell::globalScore);
  // The mode is part of the store's name, so each mode keeps a table of its own.
  auto store = qf::LocalStore::get(ScoreTable::STORE_PREFIX + Shell::gameMode);
  store->set(ScoreTable::KEY, table_->text());
  store->flush();
  InputText->visible = false;
  if (bCancelledSubmit) return;
  setHighScoreText();
  mcHighScores->visible = true;
  mcSubmitScore->visible = false;
}

void ScorePage::getLocalScores() {
  auto store = qf::LocalStore::get(ScoreTable::STORE_PREFIX + Shell::gameMode);
  qf::Value stored = store->value(ScoreTable::KEY);
  // A stored text of another shape than ten pairs would shift names and
  // scores into each other's places: the table starts again from its seed.
  if (stored.isText() && ScoreTable::readable(stored.text())) {
    table_ = ScoreTable::parse(stored.text());
  } else {
    table_ = ScoreTable::seed();
    // The seed is written back at once, so the next read finds a table even if no score is
    // entered.
    store->set(ScoreTable::KEY, table_->text());
  }
  store->flush();
  // Emptied first because the loop appends: row 0 fills places 0 and 1 with name and score, row 1
  // places 2 and 3.
  highscores[3].clear();
  for (int row = 0; row < ScoreTable::ROWS; ++row) {
    highscores[3].push_back(table_->name(row));
    highscores[3].push_back(table_->score(row));
  }
}

// Needs table_ filled by getLocalScores. Names and scores go to two fields with one line per row
// each, which keeps a name level with its score; the commas are added to the shown text, not to
// the table.
void ScorePage::setHighScoreText() {
  std::string names, scores;
  for (int row = 0; row < ScoreTable::ROWS; ++row) {
    names += table_->name(row) + "\n";
    scores += addCommas(table_->score(row)) + "\n";
  }
  txtName->setText(names);
  txtScore->setText(scores);
}

// The table shown after Cancel is the stored one, without the score.
void ScorePage::cancelSubmit() {
  bCancelledSubmit = true;
  if (auto* stage = root_.stage()) stage->setFocus(nullptr);
  getLocalScores();
  setHighScoreText();
  mcSubmitScore->visible = false;
  mcHighScores->visible = true;
}

void ScorePage::returnToMenu() {
  // Set before the frame change, so code that runs on arrival at frame 1 already finds it.
  Shell::bInitTitle = true;
  root_.gotoAndStop(1);
}

} // namespace bubble
