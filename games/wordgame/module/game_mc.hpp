#pragma once
// The play screen and the rules of a game on it: a tap on New Game draws a
// six-letter word and hides every listed word it contains; the player spells
// words with six tiles against a 90-second clock that found words refill.
#include "rules.hpp"
#include "sound_clip.hpp"
#include "tile_rack.hpp"

#include "qf/display.hpp"
#include "qf/text.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qf {
class KeyboardEvent;
class MovieClip;
class Symbol;
} // namespace qf

namespace wordgame {

class mcGameOver;

// One word of a game's hidden list.
struct ListInfo {
  std::string word;
};

// One letter cell of the hidden-word grid.
struct WordInfo {
  std::string word;
  char letter;
  std::shared_ptr<qf::DisplayObject> sprLine;
  std::shared_ptr<qf::TextField> displetter;
  qf::TextFormat fmt;
};

class GameMC : public qf::Sprite {
public:
  // The library's symbol "GameMC", its named parts bound; set up once it
  // is on the stage.
  explicit GameMC(const qf::Symbol& symbol);
  const char* className() const override { return "GameMC"; }

  void initHelp();
  // Once a frame from the shell, with the step in seconds.
  void update(double step);
  void updateSfx();
  // A game is running: from its start to its end test.
  bool running() const { return func == Hook::Game; }

private:
  enum class Hook { None, Dictionary, Game };

  void setup();
  void wire();
  void newGame();
  void initGame();
  void submit();
  void endGame() { bEndGame = true; }
  void updateDictionary();
  void updateGame(double step);
  void AddScore(int points);
  void showAllHidden();
  void initGameOver();
  // A word list that holds no six-letter word cannot make a game.
  bool refuseWithoutSixLetterWord();
  void layOutGrid();
  // Places the grid in `room`, shrunk to fit it; `move` glides it there.
  void fitGrid(const qf::Rect& room, bool move);
  void showFigure(bool shown);
  // The figure and its rope, which come and go together.
  std::array<std::shared_ptr<qf::DisplayObject>, 2> figure() const { return {sprMan, sprRope}; }
  void figureLeaves();
  void showTiles();
  void letterClicked(int tile);
  void wordClicked();
  void scramble();
  void showBonus(int seconds);
  void closeGameOver();
  void drag(const std::shared_ptr<qf::Sprite>& knob);
  void dragStop();
  void applySlider();
  void UpdateRopeMan(double step);
  void onKey(const qf::KeyboardEvent& e);

  // Named children of the layout.
  std::array<std::shared_ptr<qf::Sprite>, TileRack::TILES> ScrambledList;
  std::shared_ptr<qf::TextField> typedWord, score, multiplier, time, percent;
  std::shared_ptr<qf::Sprite> sprMan, letters, mcMusicVol, mcSfxVol, mcAD, mcHelp, mcDict;
  std::shared_ptr<qf::DisplayObject> sprRope;
  std::shared_ptr<qf::MovieClip> mcArrow;
  std::shared_ptr<mcGameOver> mcGO;
  std::shared_ptr<qf::MovieClip> btnNewGame, btnScramble, btnSubmit, btnPause, btnQuitApp, btnMoreGames, btnEndGame,
      btnNext, btnDone, btnReset;

  struct Sounds {
    CSoundClip found{"found"}, noword{"noword"}, heartbeat{"heartbeat"};
    CSoundClip type{"type"}, backspace{"backspace"}, scramble{"scramble"};
    std::array<CSoundClip, 4> ambient{CSoundClip("bird1"), CSoundClip("bird2"), CSoundClip("bird3"),
                                      CSoundClip("monkey")};
  };
  std::unique_ptr<Sounds> sounds;

  // The game.
  std::string SixWord;
  std::vector<ListInfo> FinalList;
  std::vector<WordInfo> HiddenList;
  int WordsGot = 0, WordsNeeded = 0;
  GameClock gameClock;
  long long Score = 0;
  int ScoreMultiplier = 4;
  int PointsPerLetter = POINTS_PER_LETTER;
  bool bEndGame = false;
  bool StartHB = true;
  double RandTime = 0;
  Hook func = Hook::None;
  TileRack rack;
  double ManRad = 0;
  // The grid's horizontal extent in its own coordinates, dashes included.
  double gridLeft = 0, gridRight = 0;
  std::shared_ptr<qf::Sprite> dragTarget;
  bool setUp_ = false;
};

} // namespace wordgame
