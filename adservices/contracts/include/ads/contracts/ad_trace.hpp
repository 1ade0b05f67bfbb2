#pragma once
// The trace of the advertising (category "ad"): requests sent to the ad
// server and their outcome, choices of a network (with the weights drawn
// from), shows, adapters' outcomes and every result told to the game.
#include <string_view>

namespace ads {

void adTrace(std::string_view text);

} // namespace ads
