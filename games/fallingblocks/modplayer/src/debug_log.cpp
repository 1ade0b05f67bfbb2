/*
 * Passes debug lines to one replaceable sink shared by the whole program, standard error until
 * another is set; an empty sink drops them.
 */
#include "modplayer/debug_log.hpp"

#include <iostream>
#include <utility>

namespace fallingblocks::modplayer {
namespace {

DebugSink& sink() {
    static DebugSink current = [](std::string_view line) { std::cerr << line << '\n'; };
    return current;
}

}  // namespace

void set_debug_sink(DebugSink new_sink) { sink() = std::move(new_sink); }

void debug_log(std::string_view line) {
    if (sink()) sink()(line);
}

}  // namespace fallingblocks::modplayer
