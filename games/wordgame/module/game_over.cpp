#include "game_over.hpp"

#include "main_shell.hpp"
#include "rules.hpp"

#include "qf/input_events.hpp"
#include "qf/local_store.hpp"
#include "qf/log.hpp"
#include "qf/movie_clip.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

namespace wordgame {
namespace {

// Spaces the lines of `rows` `pitch` apart, whatever its font's own line height.
void spaceRows(qf::TextField& rows, double pitch) {
  qf::TextField probe;
  probe.defaultTextFormat = rows.defaultTextFormat;
  probe.defaultTextFormat.leading = 0;
  probe.multiline = probe.wordWrap = true;
  probe.setWidth(100);
  probe.setHeight(100);
  probe.setText("A");
  double oneLine = probe.textHeight();
  probe.setText("A\nA");
  rows.defaultTextFormat.leading = pitch - (probe.textHeight() - oneLine);
  rows.setTextFormat(rows.defaultTextFormat);
}

} // namespace

mcGameOver::mcGameOver(const qf::Symbol& symbol) : Sprite(symbol) {
  mcSubmitScore = requireChild<qf::Sprite>("mcSubmitScore");
  mcHighScores = requireChild<qf::Sprite>("mcHighScores");
  mcScoreText = mcSubmitScore->requireChild<qf::TextField>("mcScoreText");
  InputText = mcSubmitScore->requireChild<qf::TextField>("InputText");
  SubmittingMC = mcSubmitScore->requireChild<qf::TextField>("SubmittingMC");
  btnSubmit = mcSubmitScore->requireChild<qf::MovieClip>("btnSubmit");
  btnCancel = mcSubmitScore->requireChild<qf::MovieClip>("btnCancel");
  mcHighlight = mcHighScores->requireChild<qf::Sprite>("mcHighlight");
  txtRank = mcHighScores->requireChild<qf::TextField>("txtRank");
  txtName = mcHighScores->requireChild<qf::TextField>("txtName");
  txtScore = mcHighScores->requireChild<qf::TextField>("txtScore");
  // The rows step as the highlight does.
  for (const auto& rows : {txtRank, txtName, txtScore}) spaceRows(*rows, ROW_HEIGHT);

  // The stored form cannot hold a "," in a name; line breaks are kept out
  // by the field being single-line.
  InputText->restrict = "^,";
  InputText->maxChars = 16;
  InputText->on(qf::MouseEvent::CLICK, [this](qf::Event&) {
    if (InputText->text() == DEFAULT_NAME) InputText->setSelection(0, InputText->length());
  });
  // Enter saves a typed name, as Save does. The untouched placeholder waits
  // for Save: an Enter meant for the last word must not enter it.
  InputText->on(qf::KeyboardEvent::KEY_DOWN, [this](qf::Event& e) {
    auto* key = e.as<qf::KeyboardEvent>();
    if (key && key->keyCode == qf::key::ENTER && InputText->visible && InputText->text() != DEFAULT_NAME) submitScore();
  });
  btnSubmit->on(qf::MouseEvent::CLICK, [this](qf::Event&) { submitScore(); });
  btnCancel->on(qf::MouseEvent::CLICK, [this](qf::Event&) { dispatchEvent(qf::Event(qf::Event::CANCEL)); });
}

void mcGameOver::init() {
  table_.reset();
  mcSubmitScore->visible = true;
  mcHighScores->visible = false;
  SubmittingMC->visible = false;
  btnSubmit->visible = true;
  btnCancel->visible = true;
  mcScoreText->setText(addCommas(static_cast<unsigned long long>(main::mainPtr->globalScore)));
  InputText->visible = true;
  InputText->setText(lastName.empty() ? DEFAULT_NAME : lastName);
  // Typing replaces the offered name at once.
  if (qf::Stage* s = stage()) s->setFocus(InputText.get());
  InputText->setSelection(0, InputText->length());
}

void mcGameOver::submitScore() {
  getLocalScores();
  mcHighlight->visible = false;
  int row = table_->insert(InputText->text(), main::mainPtr->globalScore);
  if (row >= 0) {
    mcHighlight->visible = true;
    mcHighlight->x = -200;
    mcHighlight->y = 66 + ROW_HEIGHT * row;
    lastName = table_->rows()[std::size_t(row)].name;
  }
  storeTable();
  InputText->visible = false;
  btnSubmit->visible = false;
  SubmittingMC->visible = true;
  setHighScoreText();
  mcSubmitScore->visible = false;
  mcHighScores->visible = true;
  if (qf::Stage* s = stage()) s->setFocus(nullptr);
}

void mcGameOver::getLocalScores() {
  auto store = qf::LocalStore::get(STORE);
  qf::Value stored = store->value(KEY);
  std::optional<ScoreTable> read = stored.isText() ? ScoreTable::parse(stored.text()) : std::nullopt;
  if (read) {
    table_ = std::move(read);
  } else {
    // A table that does not read as ten name and score pairs would feed
    // wrong rows to the insertion; it starts again from the seed.
    if (!stored.isNull()) qf::log::error("wordgame: the stored score table is unreadable; it is reseeded");
    table_ = ScoreTable::seed();
    store->set(KEY, table_->text());
  }
  store->flush();
}

void mcGameOver::storeTable() {
  auto store = qf::LocalStore::get(STORE);
  store->set(KEY, table_->text());
  store->flush();
}

void mcGameOver::resetScores() {
  table_ = ScoreTable::seed();
  storeTable();
  setHighScoreText();
}

void mcGameOver::setHighScoreText() {
  std::string names, scores;
  for (const ScoreRow& row : table_->rows()) {
    names += row.name + "\n";
    scores += addCommas(static_cast<unsigned long long>(row.score)) + "\n";
  }
  txtName->setText(names);
  txtScore->setText(scores);
}

} // namespace wordgame
