// songrender: renders one song of a music container to a 16-bit stereo WAV file at 44100 Hz.
#include <modplayer/vq_player.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using fallingblocks::modplayer::VQPlayer;

void print_help() {
    std::cout << "usage: songrender CONTAINER OUTPUT.wav [--song N] [--order N] [--seconds S | --passes P]\n\n"
                 "Renders song N (default 0) from order N (default 0) as the game hears it, for S seconds or for\n"
                 "P passes of the song's stored length (default one pass), to 16-bit stereo PCM at 44100 Hz.\n";
}

// Low byte first, as WAV requires whatever the machine's own byte order.
void put16(std::ofstream& out, int v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<int>(v & 0xFFFF));
    put16(out, static_cast<int>(v >> 16));
}

// `frames` holds interleaved left and right values, one float each, so the data takes two bytes
// per element.
void write_wav(const std::string& path, const std::vector<float>& frames) {
    std::ofstream out(path, std::ios::binary);
    const auto data_bytes = static_cast<uint32_t>(frames.size() * 2);
    out.write("RIFF", 4);
    // The size that follows RIFF leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    put32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 2);
    put32(out, VQPlayer::SAMPLING_RATE);
    // Bytes per second: two channels of two bytes make 4 per frame, the block size written next.
    put32(out, VQPlayer::SAMPLING_RATE * 4);
    put16(out, 4);
    put16(out, 16);
    out.write("data", 4);
    put32(out, data_bytes);
    // Clamping comes before scaling, so a peak beyond full level is flattened instead of wrapping
    // round to the opposite sign.
    for (const float v : frames) put16(out, static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    int song = 0;
    int order = 0;
    double seconds = 0;
    double passes = 1;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            // An option without its value, like an unknown one, ends up among the paths, where the
            // count normally gives it away and the help is shown.
            const bool has_value = i + 1 < argc;
            if (arg == "-h" || arg == "--help") {
                print_help();
                return 0;
            } else if (arg == "--song" && has_value) {
                song = std::stoi(argv[++i]);
            } else if (arg == "--order" && has_value) {
                order = std::stoi(argv[++i]);
            } else if (arg == "--seconds" && has_value) {
                seconds = std::stod(argv[++i]);
            } else if (arg == "--passes" && has_value) {
                passes = std::stod(argv[++i]);
            } else {
                paths.push_back(arg);
            }
        }
        if (paths.size() != 2) {
            print_help();
            return 2;
        }
        std::ifstream in(paths[0], std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + paths[0]);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        VQPlayer player(bytes);
        if (!player.get_load_error().empty()) throw std::runtime_error(player.get_load_error());
        if (song < 0 || song >= player.get_num_songs())
            throw std::runtime_error("the container has " + std::to_string(player.get_num_songs()) + " songs");

        // A positive --seconds wins over --passes. The stored duration counts frames, so dividing
        // by the rate gives seconds; multiplying by `passes` first keeps the division in floating
        // point.
        const double length = seconds > 0 ? seconds : passes * player.get_song_duration(song) / VQPlayer::SAMPLING_RATE;
        const auto frames = static_cast<std::size_t>(length * VQPlayer::SAMPLING_RATE);
        player.play(song, order);
        std::vector<float> audio;
        // Two values per frame, with room for one more block because the last call may go past the
        // target.
        audio.reserve(2 * (frames + VQPlayer::maxFrames));
        while (audio.size() < 2 * frames) player.processSound(audio, false);
        // Cuts off that surplus so the file has exactly the requested length; 1.5 s at 44100 Hz is
        // 66150 frames, or 132300 values.
        audio.resize(2 * frames);
        write_wav(paths[1], audio);
        std::printf("song %d from order %d: %.2f s to %s\n", song, order, length, paths[1].c_str());
    } catch (const std::exception& e) {
        std::cerr << "songrender: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
