#pragma once

#include "xm2vq/container_writer.hpp"
#include "xm2vq/xm_module.hpp"

#include <string>
#include <vector>

namespace fallingblocks::songtools {

// Something in an XM song that this player reads with its own meaning, with how often it
// occurs and where first.
struct Difference {
    std::string what;
    int count = 0;
    std::string first_at;
};

// Appends an XM song to the container as its next song. Its samples and instruments join the
// container's pools under names that start with prefix, so songs never share them by accident.
// Returns the places where this song will sound different than in an XM player. Throws
// std::runtime_error for a pattern of more than 256 rows.
std::vector<Difference> add_xm_song(VqContainer& container, const XmModule& xm, const std::string& prefix);

// Every difference the converter knows of, one line each, for --help.
const std::vector<std::string>& known_differences();

}  // namespace fallingblocks::songtools
