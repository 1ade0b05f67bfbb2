#pragma once
// The word game's artwork, drawn with vector shapes and text: the play
// screen with every named child the game binds, and the symbols the game
// makes while it runs.
#include "qf/display.hpp"

#include <memory>

namespace qf {
class MovieClip;
class SymbolLibrary;
class TextField;
} // namespace qf

namespace wordgame::art {

// The jungle behind everything, also shown before the play screen fades in.
std::shared_ptr<qf::Sprite> makeBackdrop();

// Fills `screen` (1024 by 600) with the play screen's art and its named
// children in drawing order; the panels (mcAD, mcHelp, mcDict and mcGO, a
// mcGameOver) are made by name from `symbols`.
void buildPlayScreen(qf::Sprite& screen, const qf::SymbolLibrary& symbols);
// The pages of the game-over panel and their named children; the panel's
// origin is the top centre of its card.
void buildGameOverPanel(qf::Sprite& panel);

// Panels of the play screen, each named as the game binds it (registered
// as symbols of those names).
std::shared_ptr<qf::Sprite> makeHelpPanel();
std::shared_ptr<qf::Sprite> makeProgressPanel();
std::shared_ptr<qf::Sprite> makeAdPlaceholder();

// The clock figure (origin 15 below the end of its rope) and the rope (from
// its anchor straight down, 253 long at full scale).
std::shared_ptr<qf::Sprite> makeMan();
std::shared_ptr<qf::Sprite> makeRope();
// The line drawn under each hidden letter, 18 wide.
std::shared_ptr<qf::Sprite> makeUnderline();
// The "+5s" label of a found word, centred on its origin, with a text field `btext`.
std::shared_ptr<qf::Sprite> makeBonus();
// The full-screen tap-to-resume cover.
std::shared_ptr<qf::Sprite> makePausedClip();

} // namespace wordgame::art
