#pragma once
// The tri-peaks game screen ("GameInterface" of the library): the artwork's
// card table, counters, buttons and panels bound by instance name around one
// PeaksGame. It feeds the game the tick (every 33 ms), the presses and the
// host's notices, draws the cards, floating texts, panels and end
// animations as the game says, and is the game's way to sounds, the host,
// the saved game and the shell.
#include "card_clip.hpp"
#include "peaks_game.hpp"

#include "qf/display.hpp"
#include "qf/events.hpp"
#include "qf/filters.hpp"
#include "qf/movie_clip.hpp"
#include "qf/text.hpp"
#include "qf/timers.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace qf {
class Symbol;
class SymbolLibrary;
} // namespace qf

namespace QF_STUDIO_NS {

class PeaksScreen : public qf::Sprite, private tripeaks::GameOutput {
public:
  static constexpr std::int64_t TICK_MS = 33;
  // A stored level beyond this counts as a new game.
  static constexpr std::int32_t LAST_RESTORED_LEVEL = 1000;

  PeaksScreen(const qf::Symbol& symbol, const qf::SymbolLibrary& library);
  ~PeaksScreen() override;
  const char* className() const override { return "GameInterface"; }

  const tripeaks::PeaksGame& game() const { return *game_; }

private:
  tripeaks::Layout readLayout() const;
  void onFrame();
  void onPress(qf::Event& e);
  void onHover(qf::Event& e, bool inside);
  void redraw();
  void restackCards();
  void drawFloatingTexts();
  void drawPanels();
  void setText(const std::shared_ptr<qf::TextField>& field, const std::string& text);
  void leave(const char* label);
  void removeNoticeListeners();

  // GameOutput
  void effect(const char* sound) override;
  void stopSounds() override;
  void resumeMusic() override;
  void reportState(const char* state) override;
  void storeProgress(std::int32_t level, std::int32_t score) override;
  void gameOver(std::int32_t score) override;
  void leaveForMenu() override;
  void requestQuit() override;

  const qf::SymbolLibrary& library_;
  std::shared_ptr<qf::Sprite> hand_;
  std::shared_ptr<qf::MovieClip> background_, noClear_, timeUp_;
  std::shared_ptr<qf::TextField> level_, time_, score_, num_, x_, jokers_, stock_, bonus_;
  std::shared_ptr<qf::DisplayObjectContainer> pause_, levelUp_;
  std::shared_ptr<qf::InteractiveObject> undo_;
  std::shared_ptr<qf::ColorMatrixFilter> grey_;
  std::unique_ptr<tripeaks::PeaksGame> game_;
  std::unordered_map<std::uint64_t, std::shared_ptr<CardClip>> cards_;
  std::unordered_map<std::uint64_t, std::shared_ptr<qf::DisplayObjectContainer>> texts_;
  std::uint64_t stackVersion_ = 0;
  bool pauseShown_ = false, undoShownArmed_ = true, left_ = false;
  qf::TimerId timer_ = 0;
  qf::EventListener onPausing_, onResumed_, onQuitting_;
  qf::EventListener onDown_, onOver_, onOut_;
};

} // namespace QF_STUDIO_NS
