#pragma once
// The page base of the field, the title page and the instructions page.
#include "qf/display.hpp"

#include <memory>

namespace qf {
class MovieClip;
class Stage;
class Symbol;
} // namespace qf

namespace bubble::standard {

// The page base: the stage on which the field takes its focus and input.
class Game : public qf::Sprite {
public:
  explicit Game(const qf::Symbol& symbol) : Sprite(symbol) {}
  static qf::Stage* gameStage;
  const char* className() const override { return "StandardGame"; }
  virtual void resetTimer() {}
};

} // namespace bubble::standard

namespace bubble {

// The library's "Title": the mode buttons, the host's banner room and the
// mode descriptions that follow the pointer over their buttons.
class Title : public qf::Sprite {
public:
  explicit Title(const qf::Symbol& symbol);
  const char* className() const override { return "Title"; }
  void showAd();
  void hideAd();
  static Title* thisPtr;
  bool bAdVisible = false;
  ~Title() override;

private:
  std::shared_ptr<qf::MovieClip> btnStart, arcadeButton, moreGamesButton, btnQuit, btnNext;
  std::shared_ptr<qf::Sprite> ClassicDescription, ArcadeDescription;
};

// The library's "InstructionsClassic" and "InstructionsArcade".
class Instructions : public qf::Sprite {
public:
  Instructions(const qf::Symbol& symbol, bool arcade);
  const char* className() const override { return "Instructions"; }

private:
  bool arcade_;
};

} // namespace bubble
