#pragma once
// The bubble shooter's artwork, drawn with vector shapes and text: the
// symbols the game makes by name and the layouts of its pages with every
// named child the code binds.
#include "qf/display.hpp"

#include <memory>

namespace qf {
class MovieClip;
class SymbolLibrary;
} // namespace qf

namespace bubble::art {

// A ball of colour `type` (0 to 6), 30 by 30 around its origin, with its mark.
std::shared_ptr<qf::Sprite> makeBall(int type);
// A win star, about 26 across around its origin.
std::shared_ptr<qf::Sprite> makeStar();
// A volume slider's thumb, around its origin.
std::shared_ptr<qf::Sprite> makeThumb();
// The full-screen tap-to-resume cover.
std::shared_ptr<qf::Sprite> makePausedClip();
// The level banner, with the text field `levelText`.
std::shared_ptr<qf::Sprite> makeMessageLevel();
// The banners of the message clip's "win" and "gameOver" frames, around their origins.
std::shared_ptr<qf::Sprite> makeWinBanner();
std::shared_ptr<qf::Sprite> makeGameOverBanner();

// Fills the field page (in its 600 by 400 design frame) with its layout:
// the field layers, `weight`, `arrow`, `clickDetector`, the buttons
// `btnPause`, `btnMoreGames` and `Quit`, `scoreText`, `message` (made by
// name from `symbols`) and the tracks `SfxTrack` and `MusicTrack`.
void buildFieldPage(qf::Sprite& page, const qf::SymbolLibrary& symbols);
// The title page (1024 by 600): `btnStart`, `arcadeButton`,
// `moreGamesButton`, `btnQuit`, `btnNext`, `ClassicDescription` and `ArcadeDescription`.
void buildTitlePage(qf::Sprite& page);
// The instructions page for a mode, with `ContinueToGameButton`.
void buildInstructionsPage(qf::Sprite& page, bool arcade);
// The score page's backdrop and its two panels: `mcSubmitScore` (with
// `mcScoreText`, `InputText`, `btnSubmit`, `btnCancel`, `btnMenu`) and
// `mcHighScores` (with `txtName`, `txtScore`, `btnMenu`).
std::shared_ptr<qf::Sprite> makeScoreBackdrop();
// Where the root's frame 10 places the two panels.
constexpr double SUBMIT_PANEL_X = 262, SUBMIT_PANEL_Y = 130, TABLE_PANEL_X = 287, TABLE_PANEL_Y = 112;
std::shared_ptr<qf::Sprite> makeSubmitPanel();
std::shared_ptr<qf::Sprite> makeHighScoresPanel();

// The field page's buttons, texts and tracks are drawn in stage pixels and
// placed in the stretched page through this: they keep their shapes.
void placeUnstretched(qf::DisplayObject& d, double pageX, double pageY);

} // namespace bubble::art
