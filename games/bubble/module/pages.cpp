/*
 * Builds the title page and the instructions page from their library symbols and turns clicks on
 * their named children into calls on the shell and the host API. A new Title reports the main menu
 * and asks for the banner; both mode buttons take the banner down before the shell moves to the
 * instructions, whose continue button passes its mode on to the game page. Title copies the
 * shell's static pointer while it is built, so the shell must exist first.
 */
#include "pages.hpp"

#include "main_shell.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/movie_clip.hpp"

namespace bubble {

using QF_HOSTAPI_NS::QFGameAPI;

qf::Stage* standard::Game::gameStage = nullptr;
Title* Title::thisPtr = nullptr;

namespace {
template <class F> void onClick(const std::shared_ptr<qf::DisplayObject>& d, F&& fn) {
  d->on(qf::MouseEvent::CLICK, [fn = std::forward<F>(fn)](qf::Event&) { fn(); });
}
} // namespace

Title::Title(const qf::Symbol& symbol) : Sprite(symbol) {
  name = "Title";
  // The children are bound before anything is reported to the host, so a symbol lacking one fails
  // without announcing a main menu.
  btnStart = requireChild<qf::MovieClip>("btnStart");
  arcadeButton = requireChild<qf::MovieClip>("arcadeButton");
  moreGamesButton = requireChild<qf::MovieClip>("moreGamesButton");
  btnQuit = requireChild<qf::MovieClip>("btnQuit");
  btnNext = requireChild<qf::MovieClip>("btnNext");
  ClassicDescription = requireChild<qf::Sprite>("ClassicDescription");
  ArcadeDescription = requireChild<qf::Sprite>("ArcadeDescription");

  thisPtr = this;
  bAdVisible = false;
  QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_MAIN_MENU);
  auto* shell = standard::MainDevelopment::thisPtr;
  onClick(btnStart, [this, shell] {
    hideAd();
    shell->gotoInstructionsPage();
  });
  onClick(arcadeButton, [this, shell] {
    hideAd();
    shell->gotoInstructionsPageArcade(true);
  });
  onClick(moreGamesButton, [] { QFGameAPI::showMoreGames(); });
  onClick(btnQuit, [] { QFGameAPI::requestQuit(); });
  onClick(btnNext, [] { QFGameAPI::showNextAd(); });
  moreGamesButton->visible = QFGameAPI::config->showMoreGamesButtons;
  btnQuit->visible = QFGameAPI::config->showQuitButtons;
  // A description under the pointer must not catch the mouse, or it would cut off the button's own
  // roll-over.
  for (auto& d : {ClassicDescription, ArcadeDescription}) {
    d->visible = false;
    d->mouseEnabled = d->mouseChildren = false;
  }
  for (auto [button, text] : {std::pair{btnStart, ClassicDescription}, {arcadeButton, ArcadeDescription}}) {
    button->on(qf::MouseEvent::ROLL_OVER, [text = text](qf::Event&) { text->visible = true; });
    button->on(qf::MouseEvent::ROLL_OUT, [text = text](qf::Event&) { text->visible = false; });
  }
  on(qf::MouseEvent::MOUSE_MOVE, [this](qf::Event& e) {
    auto* move = e.as<qf::MouseEvent>();
    if (!move) return;
    // Both texts move even while hidden, so each is in place when shown: a pointer at 300,200 puts
    // them at 300,155.
    for (auto& d : {ClassicDescription, ArcadeDescription}) {
      d->x = move->stageX;
      d->y = move->stageY - 45;
    }
  });
  showAd();
}

Title::~Title() {
  // A newer Title may have taken the pointer already; then it must stay.
  if (thisPtr == this) thisPtr = nullptr;
}

void Title::showAd() {
  if (bAdVisible) return;
  bAdVisible = true;
  QFGameAPI::showAd(188, 192);
}

void Title::hideAd() {
  bAdVisible = false;
  QFGameAPI::removeAd();
}

Instructions::Instructions(const qf::Symbol& symbol, bool arcade) : Sprite(symbol), arcade_(arcade) {
  name = "Instructions";
  requireChild<qf::MovieClip>("ContinueToGameButton")->on(qf::MouseEvent::CLICK, [this](qf::Event&) {
    standard::MainDevelopment::thisPtr->gotoGamePage(arcade_);
  });
}

} // namespace bubble
