/*
 * Shows a Field on the page and passes the player's input to it. play() builds the field, sounds,
 * sliders, listeners and timer; from then on the timer steps the field, and syncView copies its
 * state into the clips. Pointer and keys go the other way, into the field's input, and the field
 * calls back through FieldEvents for sounds, banners, score and the change of page. Pause flag,
 * volumes and score are statics of the shell, which must exist before play(). Game::gameStage must
 * be set by then too, or no stage listeners are bound.
 */
#include "field_page.hpp"

#include "config.hpp"
#include "main_shell.hpp"

#include "qfgameapi/QFGameAPI.hpp"

#include "qf/input_events.hpp"
#include "qf/random.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"
#include "qf/text.hpp"

#include <string>

namespace bubble {

using QF_HOSTAPI_NS::QFGameAPI;
using Shell = standard::MainDevelopment;

namespace {

// play(Sound) uses the enum's value as an index into the clips made from this list, so the order
// here must follow that enum.
constexpr const char* SOUND_NAMES[] = {"SoundShoot", "SoundHit", "SoundGroup", "SoundWin", "SoundGameOver", "soundGliss"};

template <class F> void onClick(const std::shared_ptr<qf::DisplayObject>& d, F&& fn) {
  d->on(qf::MouseEvent::CLICK, [fn = std::forward<F>(fn)](qf::Event&) { fn(); });
}

// The page is stretched onto the stage; what code places on it in stage
// pixels keeps its shape through this.
void placeUnstretched(qf::DisplayObject& d, double pageX, double pageY) {
  // The inverse scale cancels the page's own: on a page stretched by 2 the object gets 0.5 and
  // ends up at its natural size. The position stays in page units.
  d.x = pageX;
  d.y = pageY;
  d.scaleX = 1 / Config::PAGE_SCALE_X;
  d.scaleY = 1 / Config::PAGE_SCALE_Y;
}

} // namespace

Game::Game(const qf::Symbol& symbol) : standard::Game(symbol) {
  name = "Game";
  ballsHolder = requireChild<qf::Sprite>("ballsHolder");
  shooterHolder = requireChild<qf::Sprite>("shooterHolder");
  explodesHolder = requireChild<qf::Sprite>("explodesHolder");
  starsHolder = requireChild<qf::Sprite>("starsHolder");
  weight = requireChild<qf::Sprite>("weight");
  arrow = requireChild<qf::Sprite>("arrow");
  clickDetector = requireChild<qf::Sprite>("clickDetector");
  btnPause = requireChild<qf::Sprite>("btnPause");
  btnMoreGames = requireChild<qf::Sprite>("btnMoreGames");
  Quit = requireChild<qf::Sprite>("Quit");
  SfxTrack = requireChild<qf::DisplayObject>("SfxTrack");
  MusicTrack = requireChild<qf::DisplayObject>("MusicTrack");
  scoreText = requireChild<qf::TextField>("scoreText");
  message = requireChild<Message>("message");
  // The layers ignore the mouse, so a ball or star under the pointer does not take the release
  // meant for clickDetector.
  for (const auto& layer : {ballsHolder, explodesHolder, shooterHolder, starsHolder}) {
    layer->mouseEnabled = false;
    layer->mouseChildren = false;
  }
  weight->mouseEnabled = arrow->mouseEnabled = false;
}

void Game::play(bool arcade) {
  QFGameAPI::reportGameState(QFGameAPI::GAMESTATE_PLAYING);
  const qf::SymbolLibrary& library = Shell::thisPtr->library();

  // Clock, random source and pause flag are handed over as functions, so the field reads their
  // current values each time it calls them. The events pointer is this page, which owns the field
  // and so outlives it.
  Field::Options options;
  options.arcade = arcade;
  options.random = [] { return qf::Random::next(); };
  options.clock = [] { return double(standard::GameTimer::getTimer()); };
  options.paused = [] { return Shell::bPaused; };
  options.events = this;
  field_ = std::make_unique<Field>(std::move(options));
  // Clears the shell's score as well as the text, since both may still hold the last game's
  // result.
  scoreChanged(0);
  arrow->x = Config::FIELD_X + Config::FIELD_WIDTH / 2;
  arrow->y = Config::BALL_SHOOTY;

  for (const char* sound : SOUND_NAMES) sounds_.push_back(std::make_unique<CSoundClip>(sound, false));
  auto makeSlider = [&](const std::shared_ptr<qf::DisplayObject>& track, double at) {
    // The track's x is taken as its middle: a track at 100 that is 80 wide lets the thumb run from
    // 60 to 140.
    double half = track->width() / 2;
    auto slider = std::make_unique<CSlider>(library, track->x - half, track->x + half, track->y);
    placeUnstretched(*slider->mc, slider->mc->x, slider->mc->y);
    addChild(slider->mc);
    slider->SetPosition(at);
    return slider;
  };
  sfxSlider_ = makeSlider(SfxTrack, Shell::sfxVol);
  musicSlider_ = makeSlider(MusicTrack, Shell::musicVol);
  btnMoreGames->visible = false;

  // Bound now, they act only once play has bound them (the field says when).
  onClick(Quit, [this] {
    if (field_->input().inputBound()) clickQuit();
  });
  onClick(btnPause, [this] {
    if (field_->input().buttonsBound()) Shell::thisPtr->inGamePause();
  });
  onClick(btnMoreGames, [this] {
    if (field_->input().buttonsBound()) QFGameAPI::showMoreGames();
  });
  // The view is synced at once, so the shot shows without waiting for the next frame event.
  clickDetector->on(qf::MouseEvent::MOUSE_UP, [this](qf::Event& e) {
    if (auto* up = e.as<qf::MouseEvent>()) field_->input().shootBall(up->stageX, up->stageY);
    syncView();
  });
  // The stage lives on after this page, and these listeners capture the page. Their handles are
  // kept so that unbindStage can take them off again.
  if (gameStage) {
    stageMove_ = gameStage->on(qf::MouseEvent::MOUSE_MOVE, [this](qf::Event& e) {
      auto* move = e.as<qf::MouseEvent>();
      if (!move) return;
      // The sliders work in page units, so the stage x is divided by the page's scale. A pointer
      // outside the stage's width leaves the last value standing, while the field's input gets the
      // stage position as it is.
      if (move->stageX >= 0 && move->stageX <= Config::STAGE_WIDTH) mx = move->stageX / Config::PAGE_SCALE_X;
      field_->input().pointerMove(move->stageX, move->stageY);
    });
    stageKeyDown_ = gameStage->on(qf::KeyboardEvent::KEY_DOWN, [this](qf::Event& e) {
      if (auto* key = e.as<qf::KeyboardEvent>()) field_->input().keyDown(int(key->keyCode));
    });
    stageKeyUp_ = gameStage->on(qf::KeyboardEvent::KEY_UP, [this](qf::Event& e) {
      if (auto* key = e.as<qf::KeyboardEvent>()) field_->input().keyUp(int(key->keyCode));
    });
  }
  on(qf::Event::ENTER_FRAME, [this](qf::Event&) { syncView(); });

  // The level starts only now because the field's callbacks use the sounds, the sliders and the
  // message set up above.
  timer_ = std::make_unique<standard::GameTimer>(1, 0, [this] { onTick(); });
  field_->startLevel(1);
  timer_->start();
  syncView();
}

Game::~Game() { unbindStage(); }

// The page takes the keyboard focus as it joins the stage.
void Game::addedToStage() {
  // The shell calls play() before it inserts the page, so the field already exists when this runs.
  // A page that was never started leaves the focus alone.
  if (field_ && gameStage) gameStage->setFocus(this);
}

void Game::removedFromStage() {
  if (timer_) timer_->stop();
  unbindStage();
}

// Runs both when the page leaves the stage and when it is destroyed. The handles are cleared, so
// the second run finds nothing to remove.
void Game::unbindStage() {
  if (!gameStage) return;
  if (stageMove_) gameStage->removeEventListener(qf::MouseEvent::MOUSE_MOVE, stageMove_);
  if (stageKeyDown_) gameStage->removeEventListener(qf::KeyboardEvent::KEY_DOWN, stageKeyDown_);
  if (stageKeyUp_) gameStage->removeEventListener(qf::KeyboardEvent::KEY_UP, stageKeyUp_);
  stageMove_ = stageKeyDown_ = stageKeyUp_ = {};
}

// The phase is noted before the step, so the step that ends play still updates the sliders and the
// one that begins it does not. The button's visibility is set only when the phase changes to Play.
void Game::onTick() {
  bool playing = field_->phase() == Field::Phase::Play;
  field_->tick();
  if (playing && !Shell::bPaused) afterPlayStep();
  if (field_->phase() != lastPhase_) {
    lastPhase_ = field_->phase();
    if (lastPhase_ == Field::Phase::Play) btnMoreGames->visible = QFGameAPI::config->showMoreGamesButtons;
  }
}

// The positions are stored before the sliders follow the pointer, so a drag reaches the shell's
// volumes one step later. Only the effects are set here; the shell applies the music volume in its
// own frame update.
void Game::afterPlayStep() {
  Shell::sfxVol = sfxSlider_->GetPosition();
  Shell::musicVol = musicSlider_->GetPosition();
  sfxSlider_->Update(mx);
  musicSlider_->Update(mx);
  setVolumes();
}

void Game::setVolumes() {
  for (auto& sound : sounds_) sound->setVolume(sfxSlider_->GetPosition());
}

// Takes just the thumbs off the page. The slider objects stay, so their positions can still be
// read, and the parent check makes a repeated call harmless.
void Game::destroy() {
  for (auto* slider : {sfxSlider_.get(), musicSlider_.get()})
    if (slider && slider->mc->parent()) removeChild(slider->mc.get());
}

// The timer stops before the shell swaps pages, so no further step is run for a page that has
// left.
void Game::clickQuit() {
  field_->quit();
  timer_->stop();
  syncView();
  Shell::thisPtr->gotoTitlePage();
}

// ---- the field's requests ----

void Game::reportGameState(const std::string& state) { QFGameAPI::reportGameState(state); }

void Game::show3rdPartyAd(const std::string& location) { QFGameAPI::show3rdPartyAd(location); }

void Game::play(Sound sound) { sounds_[std::size_t(sound)]->play(0, sfxSlider_->GetPosition()); }

void Game::showLevel(int level) { message->showLevel(level); }

void Game::showWin() { message->showWin(); }

// The launcher has nothing left to shoot: the falling field passes over it.
void Game::showGameOver() {
  arrow->visible = false;
  message->showGameOver();
}

void Game::hideMessage() { message->hide(); }

// The shell's copy outlasts this page, which is removed when the score page opens.
void Game::scoreChanged(long long score) {
  Shell::globalScore = score;
  scoreText->setText(std::to_string(score));
}

void Game::showPlayAgain() {
  destroy();
  timer_->stop();
  Shell::thisPtr->gotoScorePage();
}

// ---- the view ----

std::shared_ptr<qf::Sprite> Game::holder(Layer layer) const {
  // Layers other than Balls and Shooter all share explodesHolder.
  switch (layer) {
  case Layer::Balls: return ballsHolder;
  case Layer::Shooter: return shooterHolder;
  default: return explodesHolder;
  }
}

void Game::syncView() {
  if (!field_) return;
  weight->y = field_->descent().weightY();
  arrow->x = field_->shooter().launcher().x();
  arrow->rotation = field_->shooter().launcher().angle();
  syncBalls();
  syncStars();
}

// The first pass drops clips whose ball id is gone, the second creates missing clips and moves the
// rest. erase() returns the next entry, so the loop advances itself only when it keeps one. A
// ball's type is read only when its clip is made, so a ball of another type needs a new id.
void Game::syncBalls() {
  const auto& balls = field_->balls().records();
  for (auto it = clips_.begin(); it != clips_.end();) {
    if (balls.count(it->first)) {
      ++it;
      continue;
    }
    if (auto* parent = it->second.second->parent()) parent->removeChild(it->second.second.get());
    it = clips_.erase(it);
  }
  const qf::SymbolLibrary& library = Shell::thisPtr->library();
  for (const auto& [id, ball] : balls) {
    auto found = clips_.find(id);
    if (found == clips_.end()) {
      CLibraryClip clip(library, "Ball" + std::to_string(ball.type + 1));
      clip.mc->name = "Ball" + std::to_string(ball.type + 1);
      found = clips_.emplace(id, std::pair{ball.layer, clip.mc}).first;
      holder(ball.layer)->addChild(clip.mc);
    } else if (found->second.first != ball.layer) {
      // A ball that changes layer keeps its clip and only changes holder.
      found->second.first = ball.layer;
      holder(ball.layer)->addChild(found->second.second);
    }
    qf::DisplayObject& mc = *found->second.second;
    mc.x = ball.x;
    mc.y = ball.y;
    mc.rotation = ball.rotation;
    mc.scaleX = mc.scaleY = ball.scale;
  }
}

// Stars have no ids: clip i shows star i. A different count, say 5 falling to 4, discards all
// clips and builds four new ones; an equal count reuses them.
void Game::syncStars() {
  const auto& stars = field_->stars();
  if (stars.size() != starClips_.size()) {
    starsHolder->removeChildren();
    starClips_.clear();
    const qf::SymbolLibrary& library = Shell::thisPtr->library();
    for (std::size_t i = 0; i < stars.size(); ++i) {
      auto star = library.create("Star");
      starsHolder->addChild(star);
      starClips_.push_back(star);
    }
  }
  for (std::size_t i = 0; i < stars.size(); ++i) {
    starClips_[i]->x = stars[i].x;
    starClips_[i]->y = stars[i].y;
    starClips_[i]->visible = stars[i].visible;
    starClips_[i]->alpha = stars[i].alpha;
  }
}

} // namespace bubble
