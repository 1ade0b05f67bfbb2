/*
 * Runs the menu: each button is wired by name to a method here, to the host API or to the shell.
 * The how-to panel is parked above the stage and tweened in and out, with the banner hidden while
 * it is open. Starting a game goes through the shell, which changes frame and then calls
 * playSlide().
 */
#include "menu_screen.hpp"

#include "main_shell.hpp"
#include "sounds.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/tween.hpp"

namespace piecepuzzle {

using QF_HOSTAPI_NS::QFGameAPI;

namespace {
constexpr double HOWTO_X = 497, HOWTO_SHOWN_Y = 105, HOWTO_HIDDEN_Y = -558;
constexpr double PANEL_MS = 1000, SLIDE_MS = 500;
} // namespace

MenuScreen::MenuScreen(main& shell) : shell_(shell) {
  auto next = shell_.requireChild<qf::Sprite>("btnNext");
  next->buttonMode = true;
  next->mouseChildren = false;
  next->on(qf::MouseEvent::CLICK, [](qf::Event&) { QFGameAPI::showNextAd(); });
  wireButton("btnStart", nullptr);
  wireButton("btnQuit", &MenuScreen::quit);
  wireButton("btnHow", &MenuScreen::showHow);
  wireButton("btnMore", &MenuScreen::moreGames);
  howto_ = shell_.requireChild<qf::DisplayObjectContainer>("howto_mcc");
  auto back = std::dynamic_pointer_cast<qf::DisplayObjectContainer>(howto_)
                  ->requireChild<qf::DisplayObjectContainer>("howto")
                  ->requireChild<qf::Sprite>("back2");
  back->buttonMode = true;
  back->mouseChildren = false;
  back->on(qf::MouseEvent::CLICK, [this](qf::Event&) { closeMe(); });
  howto_->alpha = 0;
  howto_->y = HOWTO_HIDDEN_Y;
}

// A null action is the start button, which hands over to the top-level object.
void MenuScreen::wireButton(const char* name, void (MenuScreen::*action)()) {
  auto button = shell_.requireChild<qf::MovieClip>(name);
  button->buttonMode = true;
  button->mouseChildren = false;
  // The handlers live on the button, so they hold a plain pointer; a shared one would make the
  // button own itself and never be freed.
  auto* b = button.get();
  button->on(qf::MouseEvent::ROLL_OVER, [b](qf::Event&) {
    b->gotoAndStop(2);
    sounds::play(sounds::WRONG, 0, 1);
  });
  button->on(qf::MouseEvent::ROLL_OUT, [b](qf::Event&) { b->gotoAndStop(1); });
  button->on(qf::MouseEvent::CLICK, [this, action](qf::Event&) {
    if (action)
      (this->*action)();
    else
      shell_.startGame();
  });
}

void MenuScreen::showHow() {
  shell_.hideAd();
  // Only alpha and Y are tweened, so X has to be set beforehand.
  howto_->x = HOWTO_X;
  qf::Tween::to(howto_, PANEL_MS, {{qf::TweenProperty::Alpha, 1}, {qf::TweenProperty::Y, HOWTO_SHOWN_Y}},
                qf::ease::cubicOut);
}

void MenuScreen::closeMe() {
  shell_.showAd();
  qf::Tween::to(howto_, PANEL_MS, {{qf::TweenProperty::Alpha, 0}, {qf::TweenProperty::Y, HOWTO_HIDDEN_Y}},
                qf::ease::cubicIn);
}

// The banner comes back through the shell's hideMoreGames(), when the host reports the display
// dismissed.
void MenuScreen::moreGames() {
  shell_.hideAd();
  QFGameAPI::showMoreGames();
}

void MenuScreen::quit() { QFGameAPI::requestQuit(); }

// Needs the frame that holds bc, so startGame() moves to the slide frame first. The version text
// is optional, the two halves are not. Targets are offsets from where the halves stand: a side1 at
// 0 ends at -102. Both tweens take 500 ms, and done hangs on the second alone so that it runs
// once.
void MenuScreen::playSlide(std::function<void()> done) {
  if (auto version = shell_.getChildByName("VersionNumber"))
    qf::Tween::to(version, SLIDE_MS, {{qf::TweenProperty::Alpha, 0}}, qf::ease::quadOut);
  auto bc = shell_.requireChild<qf::DisplayObjectContainer>("bc");
  auto side1 = bc->requireChild<qf::DisplayObject>("side1");
  auto side2 = bc->requireChild<qf::DisplayObject>("side2");
  qf::Tween::to(side1, SLIDE_MS, {{qf::TweenProperty::X, side1->x - 102}});
  qf::Tween::to(side2, SLIDE_MS, {{qf::TweenProperty::X, side2->x + 103}}, qf::ease::linear,
                [done = std::move(done)] { done(); });
}

} // namespace piecepuzzle
