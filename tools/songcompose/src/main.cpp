// songcompose: turns a text score into an XM module with synthesised samples.
#include "songcompose/score.hpp"

#include <xm2vq/xm_module.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

// Exit status 2 means wrong usage, 1 a failure while reading, composing or writing, and 0 success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: songcompose SCORE OUTPUT.xm\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string("cannot open ") + argv[1]);
        const std::string score{std::istreambuf_iterator<char>(in), {}};
        // The whole score is composed before the output is opened, because opening truncates it: a
        // score with an error leaves an existing OUTPUT.xm as it was.
        const auto bytes = fallingblocks::songtools::write_xm(fallingblocks::songtools::compose(score));
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "songcompose: " << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
