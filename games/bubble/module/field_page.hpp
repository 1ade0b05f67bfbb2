#pragma once
// The field page, the library's "FieldPage": the field's rules
// (bubble::Field) shown with one clip per ball, driven by a 1 ms timer of
// the game clock, with the launcher, the ceiling, the buttons, the score and
// the two volume sliders.
#include "field.hpp"
#include "pages.hpp"
#include "wrappers.hpp"

#include <map>
#include <memory>
#include <vector>

namespace qf {
class TextField;
}

namespace bubble {

class Game : public standard::Game, private FieldEvents {
public:
  // Binds the page's named parts; it stays inert until play().
  explicit Game(const qf::Symbol& symbol);
  ~Game() override;
  // Starts level 1 of the mode.
  void play(bool arcade);
  const char* className() const override { return "BubbleGame"; }

  void resetTimer() override {}
  void setVolumes();
  // Removes the two slider thumbs from the page.
  void destroy();

protected:
  void addedToStage() override;
  void removedFromStage() override;

private:
  // FieldEvents
  void reportGameState(const std::string& state) override;
  void show3rdPartyAd(const std::string& location) override;
  void play(Sound sound) override;
  void showLevel(int level) override;
  void showWin() override;
  void showGameOver() override;
  void hideMessage() override;
  void scoreChanged(long long score) override;
  void showPlayAgain() override;

  void onTick();
  void afterPlayStep();
  void syncView();
  void syncBalls();
  void syncStars();
  void clickQuit();
  void unbindStage();
  std::shared_ptr<qf::Sprite> holder(Layer layer) const;

  std::unique_ptr<Field> field_;
  std::unique_ptr<standard::GameTimer> timer_;
  std::shared_ptr<qf::Sprite> ballsHolder, shooterHolder, explodesHolder, starsHolder, weight, arrow, clickDetector;
  std::shared_ptr<qf::Sprite> btnPause, btnMoreGames, Quit;
  std::shared_ptr<qf::DisplayObject> SfxTrack, MusicTrack;
  std::shared_ptr<qf::TextField> scoreText;
  std::shared_ptr<Message> message;
  std::vector<std::unique_ptr<CSoundClip>> sounds_;
  std::unique_ptr<CSlider> sfxSlider_, musicSlider_;
  std::map<int, std::pair<Layer, std::shared_ptr<qf::DisplayObject>>> clips_;
  std::vector<std::shared_ptr<qf::DisplayObject>> starClips_;
  // The last pointer x in page units, for the sliders.
  double mx = 0;
  Field::Phase lastPhase_ = Field::Phase::Idle;
  qf::EventListener stageMove_, stageKeyDown_, stageKeyUp_;
};

} // namespace bubble
