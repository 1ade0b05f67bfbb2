#pragma once
// The page base of the field, the title page and the instructions page.
#include "qf/display.hpp"

#include <memory>

namespace qf {
class Stage;
}

namespace bubble::art {
class Button;
}

namespace bubble::standard {

// The page base: the stage on which the field takes its focus and input.
class Game : public qf::Sprite {
public:
  static qf::Stage* gameStage;
  const char* className() const override { return "StandardGame"; }
  virtual void resetTimer() {}
};

} // namespace bubble::standard

namespace bubble {

class Title : public qf::Sprite {
public:
  Title();
  const char* className() const override { return "Title"; }
  void showAd();
  void hideAd();
  static Title* thisPtr;
  bool bAdVisible = false;
  ~Title() override;

private:
  std::shared_ptr<art::Button> btnStart, arcadeButton, moreGamesButton, btnQuit, btnNext;
  std::shared_ptr<qf::Sprite> ClassicDescription, ArcadeDescription;
};

class Instructions : public qf::Sprite {
public:
  explicit Instructions(bool arcade);
  const char* className() const override { return "Instructions"; }

private:
  bool arcade_;
};

} // namespace bubble
