#pragma once
// The stand-in for a studio game screen: what the kit hands a game screen
// (saved progress, the helpers' toggles and sounds, the pause panel, the
// way back to the menu and on to the game-over screen) around a little
// board of tiles that come away when clicked. The library's "GameInterface"
// holds the screen's pieces; the code lays the tiles out by rule.
#include "qf/display.hpp"
#include "qf/events.hpp"
#include "qf/text.hpp"

#include <cstdint>
#include <memory>

namespace qf {
class Symbol;
class SymbolLibrary;
} // namespace qf

namespace QF_STUDIO_NS {

class DemoGame : public qf::Sprite {
public:
  // The tiles are made from the library's "Tile.*" symbols.
  DemoGame(const qf::Symbol& symbol, const qf::SymbolLibrary& library);
  ~DemoGame() override;
  const char* className() const override { return "DemoGame"; }

private:
  void buildBoard(const qf::SymbolLibrary& library);
  void tick();
  void refresh();
  void pause();
  void resume();
  void leave(const char* label);
  void onPress(qf::Event& e);

  std::int32_t level_ = 1, score_ = 0, time_ = 0;
  bool playing_ = true;
  std::shared_ptr<qf::Sprite> board_, pause_;
  std::shared_ptr<qf::TextField> levelText_, scoreText_, timeText_;
  qf::EventListener onFrame_, onPausing_, onResumed_;
};

} // namespace QF_STUDIO_NS
