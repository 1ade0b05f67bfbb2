// Seconds of 44100 Hz stereo audio rendered per CPU second by this player and by two reference
// players (both set to linear interpolation, as this player mixes) on the same songs: busy songs
// full of effects on 4 to 32 channels and the game's own four songs. A closing table sets this
// player against the faster reference on each song, beside the goal of 1.5 times its speed.
#include "bench_songs.hpp"

#include <modplayer/vq_player.hpp>

#include <benchmark/benchmark.h>
#include <libopenmpt/libopenmpt.h>
#include <xmp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using fallingblocks::modplayer::VQPlayer;
using fallingblocks::modplayer::bench::BenchSong;

constexpr int RATE = 44100;
constexpr int BLOCK = 8192;
// Audio seconds credited to one pass of a benchmark loop. ReportRuns multiplies by it for every
// player, so the three render loops must keep the same bound or the ratios stop comparing equal
// work. With 2 * 44100 = 88200 frames wanted and blocks of 8192, each loop makes 11 calls, since
// ten reach only 81920.
constexpr int SECONDS_PER_ITERATION = 2;
constexpr double GOAL = 1.5;
const char* const THIS_PLAYER = "ThisPlayer";
const char* const PEERS[] = {"Libxmp", "Libopenmpt"};
const char* const GAME_SONGS[] = {"menu", "time", "gameover", "ingame"};

void BM_ThisPlayer(benchmark::State& state, const BenchSong* song) {
    // Built before the timed loop, so parsing the container is left out of the rendering speed.
    // The two reference players are set up outside their loops for the same reason.
    VQPlayer player(song->container);
    player.play(0, 0);
    std::vector<float> out;
    out.reserve(2 * BLOCK);
    for (auto _ : state) {
        for (int frames = 0; frames < SECONDS_PER_ITERATION * RATE; frames += BLOCK) {
            // Empties the buffer but keeps its capacity, so the memory is reused from block to
            // block.
            out.clear();
            player.processSound(out, false);
            benchmark::DoNotOptimize(out.data());
        }
    }
}

void BM_Libxmp(benchmark::State& state, const BenchSong* song) {
    xmp_context context = xmp_create_context();
    if (xmp_load_module_from_memory(context, song->xm.data(), static_cast<long>(song->xm.size())) != 0)
        throw std::runtime_error("libxmp cannot load " + song->name);
    // Format 0 is libxmp's default output, signed 16-bit stereo, which is why the buffer below
    // holds int16_t.
    xmp_start_player(context, RATE, 0);
    // Must follow xmp_start_player: libxmp accepts this setting only while a player is running.
    xmp_set_player(context, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
    std::vector<int16_t> out(2 * BLOCK);
    for (auto _ : state) {
        for (int frames = 0; frames < SECONDS_PER_ITERATION * RATE; frames += BLOCK) {
            // The size is in bytes: 2 channels of 2 bytes make 4 per frame, 32768 in all. The
            // final 0 turns loop checking off, so the song repeats for as long as the benchmark
            // asks for audio.
            xmp_play_buffer(context, out.data(), BLOCK * 4, 0);
            benchmark::DoNotOptimize(out.data());
        }
    }
    xmp_end_player(context);
    xmp_release_module(context);
    xmp_free_context(context);
}

void BM_Libopenmpt(benchmark::State& state, const BenchSong* song) {
    openmpt_module* module = openmpt_module_create_from_memory2(song->xm.data(), song->xm.size(), nullptr, nullptr,
                                                                nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!module) throw std::runtime_error("libopenmpt cannot load " + song->name);
    // A filter length of 2 is libopenmpt's linear interpolation.
    openmpt_module_set_render_param(module, OPENMPT_MODULE_RENDER_INTERPOLATIONFILTER_LENGTH, 2);
    // Repeats forever. Otherwise reads past the song's end would return no frames and the loop
    // would time empty calls.
    openmpt_module_set_repeat_count(module, -1);
    std::vector<float> out(2 * BLOCK);
    for (auto _ : state) {
        for (int frames = 0; frames < SECONDS_PER_ITERATION * RATE; frames += BLOCK) {
            openmpt_module_read_interleaved_float_stereo(module, RATE, BLOCK, out.data());
            benchmark::DoNotOptimize(out.data());
        }
    }
    openmpt_module_destroy(module);
}

// Times construction and destruction of the player alone, since the file is read into memory once
// before the loop.
void BM_LoadGameContainer(benchmark::State& state) {
    std::ifstream in(FALLINGBLOCKS_MUSIC, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    for (auto _ : state) {
        VQPlayer player(bytes);
        if (player.get_num_songs() < 4) {
            state.SkipWithError("the game's music container is missing or damaged");
            // SkipWithError does not leave the loop by itself, so the break is required.
            break;
        }
        benchmark::DoNotOptimize(player.get_num_songs());
    }
}

// Builds the songs on the first call and keeps them for the life of the program. The registered
// benchmarks hold pointers to the elements, so the vector must not change once main has begun
// registering.
const std::vector<BenchSong>& songs() {
    static const std::vector<BenchSong> all = [] {
        std::vector<BenchSong> made;
        for (int channels : {4, 8, 16, 32}) made.push_back(fallingblocks::modplayer::bench::make_bench_song(channels));
        for (const char* name : GAME_SONGS)
            made.push_back(fallingblocks::modplayer::bench::make_score_song(std::string(FALLINGBLOCKS_SCORES) + "/" + name + ".score"));
        return made;
    }();
    return all;
}

// Keeps every player's speed per song while printing as usual.
class SpeedCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::map<std::string, double>> speed;  // song -> player -> audio s per CPU s

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates such as medians, failed runs and runs without CPU time are left out, the
            // last also to avoid dividing by zero.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.cpu_accumulated_time <= 0) continue;
            const std::string name = run.benchmark_name();
            // Only the first slash separates player from song, because song names contain one too:
            // "ThisPlayer/effects/8" gives "ThisPlayer" and "effects/8". "LoadGameContainer" has
            // no slash and stays out of the table.
            const auto slash = name.find('/');
            if (slash == std::string::npos) continue;
            // 50 iterations in 0.5 s of CPU time give 50 * 2 / 0.5 = 200. With repetitions, the
            // last one overwrites the earlier figures.
            speed[name.substr(slash + 1)][name.substr(0, slash)] =
                static_cast<double>(run.iterations) * SECONDS_PER_ITERATION / run.cpu_accumulated_time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void print_table(const SpeedCollector& collected) {
    std::printf("\nSeconds of audio per CPU second; ratio = this player / the faster reference (goal %.1f)\n", GOAL);
    std::printf("%-16s %10s %10s %10s %7s %5s\n", "song", "this", "libxmp", "libopenmpt", "ratio", "goal");
    for (const BenchSong& song : songs()) {
        const auto found = collected.speed.find(song.name);
        // A song that a command-line filter left out has no entry and gets no row.
        if (found == collected.speed.end()) continue;
        const std::map<std::string, double>& by = found->second;
        // A player without a figure counts as 0, so a partly filtered run still prints.
        auto at = [&](const char* player) { const auto p = by.find(player); return p == by.end() ? 0.0 : p->second; };
        const double peer = std::max(at(PEERS[0]), at(PEERS[1]));
        // Speeds of 300 against 150 and 180 give 300 / 180 = 1.67, which meets the goal. With
        // neither reference measured the ratio is 0 and the row says "not".
        const double ratio = peer > 0 ? at(THIS_PLAYER) / peer : 0.0;
        std::printf("%-16s %10.1f %10.1f %10.1f %7.2f %5s\n", song.name.c_str(), at(THIS_PLAYER), at(PEERS[0]),
                    at(PEERS[1]), ratio, ratio >= GOAL ? "met" : "not");
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const BenchSong& song : songs()) {
        benchmark::RegisterBenchmark((std::string(THIS_PLAYER) + "/" + song.name).c_str(), BM_ThisPlayer, &song)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(PEERS[0]) + "/" + song.name).c_str(), BM_Libxmp, &song)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(PEERS[1]) + "/" + song.name).c_str(), BM_Libopenmpt, &song)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("LoadGameContainer", BM_LoadGameContainer)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows from argv, so whatever remains is a
    // mistake and ends the program before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SpeedCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    print_table(collector);
    benchmark::Shutdown();
    return 0;
}
