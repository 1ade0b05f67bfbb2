// Seconds of 44100 Hz stereo audio rendered per CPU second by this player and by two reference
// players (both set to linear interpolation, as this player mixes) on the same songs, and the
// time to load the game's music container.
#include "bench_songs.hpp"

#include <modplayer/vq_player.hpp>

#include <benchmark/benchmark.h>
#include <libopenmpt/libopenmpt.h>
#include <xmp.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

using fallingblocks::modplayer::VQPlayer;
using fallingblocks::modplayer::bench::BenchSong;

constexpr int RATE = 44100;
constexpr int BLOCK = 8192;
constexpr int SECONDS_PER_ITERATION = 2;

const BenchSong& song_with(int channels) {
    static std::map<int, BenchSong> songs;
    auto found = songs.find(channels);
    if (found == songs.end()) found = songs.emplace(channels, fallingblocks::modplayer::bench::make_bench_song(channels)).first;
    return found->second;
}

void report(benchmark::State& state) {
    state.counters["audio_s_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * SECONDS_PER_ITERATION, benchmark::Counter::kIsRate);
}

void BM_ThisPlayer(benchmark::State& state) {
    VQPlayer player(song_with(static_cast<int>(state.range(0))).container);
    player.play(0, 0);
    std::vector<float> out;
    out.reserve(2 * BLOCK);
    for (auto _ : state) {
        for (int frames = 0; frames < SECONDS_PER_ITERATION * RATE; frames += BLOCK) {
            out.clear();
            player.processSound(out, false);
            benchmark::DoNotOptimize(out.data());
        }
    }
    report(state);
}

void BM_Libxmp(benchmark::State& state) {
    const std::vector<uint8_t>& xm = song_with(static_cast<int>(state.range(0))).xm;
    xmp_context context = xmp_create_context();
    if (xmp_load_module_from_memory(context, xm.data(), static_cast<long>(xm.size())) != 0)
        throw std::runtime_error("libxmp cannot load the bench song");
    xmp_start_player(context, RATE, 0);
    xmp_set_player(context, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
    std::vector<int16_t> out(2 * BLOCK);
    for (auto _ : state) {
        for (int frames = 0; frames < SECONDS_PER_ITERATION * RATE; frames += BLOCK) {
            xmp_play_buffer(context, out.data(), BLOCK * 4, 0);
            benchmark::DoNotOptimize(out.data());
        }
    }
    xmp_end_player(context);
    xmp_release_module(context);
    xmp_free_context(context);
    report(state);
}

void BM_Libopenmpt(benchmark::State& state) {
    const std::vector<uint8_t>& xm = song_with(static_cast<int>(state.range(0))).xm;
    openmpt_module* module =
        openmpt_module_create_from_memory2(xm.data(), xm.size(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!module) throw std::runtime_error("libopenmpt cannot load the bench song");
    openmpt_module_set_render_param(module, OPENMPT_MODULE_RENDER_INTERPOLATIONFILTER_LENGTH, 2);
    openmpt_module_set_repeat_count(module, -1);
    std::vector<float> out(2 * BLOCK);
    for (auto _ : state) {
        for (int frames = 0; frames < SECONDS_PER_ITERATION * RATE; frames += BLOCK) {
            openmpt_module_read_interleaved_float_stereo(module, RATE, BLOCK, out.data());
            benchmark::DoNotOptimize(out.data());
        }
    }
    openmpt_module_destroy(module);
    report(state);
}

void BM_LoadGameContainer(benchmark::State& state) {
    std::ifstream in(FALLINGBLOCKS_MUSIC, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    for (auto _ : state) {
        VQPlayer player(bytes);
        if (player.get_num_songs() < 4) {
            state.SkipWithError("the game's music container is missing or damaged");
            break;
        }
        benchmark::DoNotOptimize(player.get_num_songs());
    }
}

}  // namespace

BENCHMARK(BM_ThisPlayer)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxmp)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libopenmpt)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGameContainer)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
