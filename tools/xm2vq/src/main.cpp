// xm2vq: converts XM modules into one music container, song by song in the order given.
#include "xm2vq/container_writer.hpp"
#include "xm2vq/song_duration.hpp"
#include "xm2vq/xm_convert.hpp"
#include "xm2vq/xm_module.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace fallingblocks::songtools;

void print_help() {
    std::cout << "usage: xm2vq -o CONTAINER SONG.xm [SONG.xm ...]\n\n"
                 "Converts XM modules into one music container; song n of the container is the n-th file.\n"
                 "Samples are kept exactly (16-bit as 16-bit values, 8-bit as 8-bit differences), the\n"
                 "relative note and finetune become one transpose, and pattern cells are copied as they are.\n"
                 "Effects keep this player's meaning, which differs from XM's here:\n";
    // The lines come from the same rule table that checks the cells, so a new cell rule shows up
    // in the help by itself.
    for (const std::string& line : known_differences()) std::cout << "  - " << line << '\n';
    std::cout << "The converter lists each of these that a song uses, with where it first occurs.\n";
}

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main(int argc, char** argv) {
    std::string output;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help wins as soon as it is met, even after other valid arguments, and nothing is
        // converted.
        if (arg == "-h" || arg == "--help") {
            print_help();
            return 0;
        }
        // A repeated -o replaces the earlier path. As the last argument it has no path to take and
        // counts as an input name.
        if (arg == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else {
            inputs.push_back(arg);
        }
    }
    // Status 2 means the arguments were incomplete; a conversion that fails returns 1.
    if (output.empty() || inputs.empty()) {
        print_help();
        return 2;
    }
    // The output file is opened only after every song has been read, converted and packed, so a
    // bad input leaves an existing output file as it was.
    try {
        VqContainer container;
        std::vector<std::vector<Difference>> differences;
        for (std::size_t s = 0; s < inputs.size(); ++s) {
            const XmModule xm = read_xm(read_file(inputs[s]));
            // The file's index makes the names unique across songs: the first sample of the first
            // instrument in the second file is "s1/i1s1".
            differences.push_back(add_xm_song(container, xm, "s" + std::to_string(s) + "/"));
        }
        // This must follow the last add_xm_song, because it plays the packed container, and
        // precede write_container, because the duration is part of each song's record.
        fill_durations(container);
        const std::vector<uint8_t> bytes = write_container(container);
        std::ofstream out(output, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + output);

        for (std::size_t s = 0; s < inputs.size(); ++s) {
            // add_xm_song appends exactly one song a call, so inputs, songs and differences share
            // the index s.
            const VqSong& song = container.songs[s];
            std::printf("song %zu: %s: %d channels, %zu orders, %zu patterns, %zu instruments, %.2f s a pass\n", s,
                        inputs[s].c_str(), song.channels, song.orders.size(), song.patterns.size(),
                        song.instrument_names.size(), song.duration / 44100.0);
            for (const Difference& d : differences[s])
                std::printf("  differs from XM: %s (%d times, first at %s)\n", d.what.c_str(), d.count, d.first_at.c_str());
        }
        std::printf("wrote %s: %zu bytes\n", output.c_str(), bytes.size());
    } catch (const std::exception& e) {
        std::cerr << "xm2vq: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
