#include "buttons.hpp"

#include "qf/filters.hpp"
#include "qf/movie_clip.hpp"

namespace wordgame {

void setEnabled(qf::MovieClip& button, bool on) {
  button.mouseEnabled = on;
  button.alpha = on ? 1 : 0.55;
  button.filters.clear();
  if (on) return;
  button.filters.push_back(qf::filter<qf::ColorMatrixFilter>(qf::ColorMatrixFilter::greyscale()));
  // A button disabled under the pointer must not stay lit or pressed.
  button.gotoAndStop("_up");
}

} // namespace wordgame
