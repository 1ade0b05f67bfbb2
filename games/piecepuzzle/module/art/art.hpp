#pragma once
// The piece puzzle's artwork, drawn with vector shapes and text: the menu,
// the opening slide and the game screen with every named child the game
// finds, and the symbols the game makes by name.
#include "qf/display.hpp"

#include <memory>
#include <string>

namespace qf {
class MovieClip;
class TextField;
} // namespace qf

namespace piecepuzzle::art {

// ---- behind every screen ----
std::shared_ptr<qf::Sprite> makeBackdrop();

// ---- the menu (frame 3) ----
std::shared_ptr<qf::Sprite> makeTitle();
// What stands where the banner goes, shown when no banner covers it.
std::shared_ptr<qf::Sprite> makeBannerSpot();
// A menu button: frame 1 normal, frame 2 highlighted; its origin its top-left corner.
std::shared_ptr<qf::MovieClip> makeMenuButton(const std::string& text, double w, double h);
std::shared_ptr<qf::Sprite> makeNextButton();
// `howto_mcc`, whose child `howto` holds the close button `back2`.
std::shared_ptr<qf::Sprite> makeHowToPanel();
std::shared_ptr<qf::TextField> makeVersion(const std::string& text);

// ---- the opening slide (frame 7) ----
// The four empty boards where the game screen shows them.
std::shared_ptr<qf::Sprite> makeBoardsPreview();
// `bc` with its halves `side1` and `side2`.
std::shared_ptr<qf::Sprite> makeSlide();

// ---- the game screen (frame 11) ----
std::shared_ptr<qf::Sprite> makeGameBackground();
// The four trays under the cells; they take the pointer, so a click between
// two cells is not a throw into the trash.
std::shared_ptr<qf::Sprite> makeBoardTrays();
std::shared_ptr<qf::Sprite> makeSidePanels();
std::shared_ptr<qf::TextField> makeScoreText();
// `lev` with the text `tf_level`, its origin at its centre.
std::shared_ptr<qf::Sprite> makeLevelDisplay();
// `timing` with the fill `scaler`, which shrinks to its left end.
std::shared_ptr<qf::Sprite> makeTimerBar();
// `rubish`: the trash with the ten lives, their covers `hide1` to `hide10`
// and the game-over shade `over`.
std::shared_ptr<qf::Sprite> makeTrash();
// `bll`: a clear sheet over the boards.
std::shared_ptr<qf::Sprite> makeBlocker();
// The placement popup `score` with its text `score`, centred on a cell.
std::shared_ptr<qf::Sprite> makeScorePopup();
// `mcGameOver` with the text `score` and the button `btnClose`; its origin its centre.
std::shared_ptr<qf::Sprite> makeGameOverPanel();
enum class Icon { Pause, Sound, Exit };
std::shared_ptr<qf::Sprite> makeIconButton(Icon icon);

// ---- symbols made by name ----
// The full-screen cover of a pause.
std::shared_ptr<qf::Sprite> makePausedClip();

} // namespace piecepuzzle::art
