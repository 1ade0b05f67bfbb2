/*
 * Joins the animated board to the front end. AnimatedPlayScreen forwards each PlayScreen call to
 * the GameBoardVisuals it owns, and the board's outgoing calls come back through FrontEndHost,
 * which sends sounds to Audio, pause and end-of-game requests to GameRequests, and the
 * interstitial to the host API.
 */
#include "animated_play_screen.hpp"

#include "audio.hpp"
#include "game_board_visuals.hpp"
#include "requests.hpp"

#include "qfgameapi/QFGameAPI.hpp"

namespace fallingblocks {
namespace {

class FrontEndHost final : public PlayHost {
public:
  // Keeps references, so the audio facade and the request receiver must outlive the screen.
  FrontEndHost(Audio& audio, GameRequests& requests) : audio_(audio), requests_(requests) {}
  void playSfx(int effect, int volume) override { audio_.playSfx(effect, volume); }
  void stopSfx(int effect) override { audio_.stopSfx(effect); }
  void playMsx(int song) override { audio_.playMsx(song); }
  void show3rdPartyAd() override { QF_HOSTAPI_NS::QFGameAPI::show3rdPartyAd(); }
  void pauseGame() override { requests_.pauseGame(); }
  void endGameCheckScore() override { requests_.endGameCheckScore(); }

private:
  Audio& audio_;
  GameRequests& requests_;
};

class AnimatedPlayScreen final : public PlayScreen {
public:
  AnimatedPlayScreen(const PlayScreenContext& context, ComboCache& combos)
      : host_(context.audio, context.requests),
        board_(PlayKit{context.labels, context.resources, context.cursor, host_}, context.board,
               context.board.platformRandom, combos) {}

  std::shared_ptr<qf::DisplayObject> getScreen() override { return board_.getScreen(); }
  void setLevel(int level) override { board_.setLevel(level); }
  bool loadGame() override { return board_.loadGame(); }
  void update(double step, double frameTime) override { board_.update(step, frameTime); }
  int getScore() const override { return board_.getScore(); }
  int getLevel() const override { return board_.getLevel(); }
  bool isPlaying() const override { return board_.isPlaying(); }
  void saveGameEndRequested() override { board_.saveGameEndRequested(); }
  void updateForScreenshot() override { board_.updateForScreenshot(); }

private:
  // Declared before board_ because members are built in this order and destroyed in reverse: the
  // board is handed this host in its constructor and calls it later.
  FrontEndHost host_;
  GameBoardVisuals board_;
};

} // namespace

std::unique_ptr<PlayScreen> makeAnimatedPlayScreen(const PlayScreenContext& context, ComboCache& combos) {
  return std::make_unique<AnimatedPlayScreen>(context, combos);
}

} // namespace fallingblocks
