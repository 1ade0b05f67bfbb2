#pragma once
// The game's buttons are button symbols of its library (up, over and down
// frames); a button that cannot be used now greys out and takes no pointer.
namespace qf {
class MovieClip;
}

namespace wordgame {

void setEnabled(qf::MovieClip& button, bool on);

} // namespace wordgame
