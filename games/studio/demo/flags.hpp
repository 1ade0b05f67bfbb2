#pragma once
// The flag artwork of the language picker: one simplified flag per frame,
// at the frames the language table names.
#include "qf/movie_clip.hpp"

#include <memory>

namespace studiodemo::art {

inline constexpr double FLAG_W = 36, FLAG_H = 24;
std::shared_ptr<qf::MovieClip> flagClip();

} // namespace studiodemo::art
