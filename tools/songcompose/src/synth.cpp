/*
 * Computes the sample points for a wave name. Tones are sums of sine harmonics over one short
 * cycle that loops, while drums are functions of time sampled once from start to end. Both are
 * scaled to the same peak, and nothing depends on outside state, so a name gives the same points
 * on every call.
 */
#include "songcompose/synth.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

namespace fallingblocks::songtools {
namespace {

// A 128-point cycle plays 8363/128 Hz at C-4; 24 semitones up brings it to 261 Hz.
constexpr int CYCLE = 128;
constexpr int CYCLE_RELATIVE_NOTE = 24;
// Drums are made at four times the C-4 rate and played at C-4 with the same 24 semitones up.
constexpr double DRUM_RATE = 8363.0 * 4;
constexpr double PEAK = 0.6 * 32767;

// Deterministic noise, so every build makes the same songs.
class Noise {
public:
    double next() {
        // The unsigned multiplication wraps at 32 bits by design. The middle 16 bits are used,
        // since the low bits of such a generator repeat quickly, and map to -1 up to just below 1.
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) & 0xFFFF) / 32768.0 - 1.0;
    }

private:
    uint32_t state = 0x5EED;
};

std::vector<int16_t> normalise(const std::vector<double>& wave) {
    // The tiny starting peak avoids a division by zero for a silent wave.
    double peak = 1e-9;
    for (const double v : wave) peak = std::max(peak, std::abs(v));
    std::vector<int16_t> out;
    out.reserve(wave.size());
    for (const double v : wave) out.push_back(static_cast<int16_t>(std::lround(v / peak * PEAK)));
    return out;
}

// One band-limited cycle from the amplitude of each harmonic.
SynthSample cycle(const std::function<double(int)>& harmonic, int harmonics) {
    std::vector<double> wave(CYCLE, 0.0);
    for (int h = 1; h <= harmonics; ++h) {
        const double a = harmonic(h);
        if (a == 0.0) continue;
        for (int i = 0; i < CYCLE; ++i) wave[static_cast<std::size_t>(i)] += a * std::sin(2 * std::numbers::pi * h * i / CYCLE);
    }
    return {normalise(wave), true, CYCLE_RELATIVE_NOTE};
}

// Each harmonic has the strength it has in a pulse of that duty. At 0.25, harmonics 4, 8, 12 and
// so on vanish but for rounding.
SynthSample pulse(double duty) {
    return cycle([duty](int h) { return std::sin(std::numbers::pi * h * duty) / h; }, 24);
}

// A drum hit of the given length from a function of time in seconds.
SynthSample hit(double seconds, const std::function<double(double)>& at) {
    std::vector<double> wave(static_cast<std::size_t>(seconds * DRUM_RATE));
    for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = at(static_cast<double>(i) / DRUM_RATE);
    return {normalise(wave), false, CYCLE_RELATIVE_NOTE};
}

// Noise through a one-pole high-pass filter, for cymbals and snares.
std::function<double(double)> bright_noise(double decay, double keep_low) {
    return [=, noise = Noise(), previous = 0.0](double t) mutable {
        const double n = noise.next();
        const double high = n - keep_low * previous;
        previous = n;
        return high * std::exp(-t / decay);
    };
}

SynthSample kick() {
    double phase = 0;
    return hit(0.35, [phase](double t) mutable {
        // The pitch drops from 155 Hz towards 45 Hz. Since it changes, the phase is summed point
        // by point rather than computed from `t`. The last term of the sum is a short click that
        // fades out within 4 ms.
        const double frequency = 45 + 110 * std::exp(-t / 0.03);
        phase += 2 * std::numbers::pi * frequency / DRUM_RATE;
        return std::sin(phase) * std::exp(-t / 0.16) + (t < 0.004 ? 0.3 * (1 - t / 0.004) : 0.0);
    });
}

SynthSample tom() {
    double phase = 0;
    return hit(0.4, [phase](double t) mutable {
        phase += 2 * std::numbers::pi * (85 + 60 * std::exp(-t / 0.05)) / DRUM_RATE;
        return std::sin(phase) * std::exp(-t / 0.14);
    });
}

SynthSample snare() {
    auto noise = bright_noise(0.08, 0.7);
    double phase = 0;
    return hit(0.25, [phase, noise](double t) mutable {
        phase += 2 * std::numbers::pi * 190 / DRUM_RATE;
        return 0.6 * std::sin(phase) * std::exp(-t / 0.04) + noise(t);
    });
}

}  // namespace

SynthSample synthesise(const std::string& wave) {
    // The table holds functions, not samples, so each call starts with fresh noise and phase.
    static const std::map<std::string, std::function<SynthSample()>> makers = {
        {"sine", [] { return cycle([](int h) { return h == 1 ? 1.0 : 0.0; }, 1); }},
        {"triangle", [] { return cycle([](int h) { return h % 2 ? ((h / 2) % 2 ? -1.0 : 1.0) / (h * h) : 0.0; }, 15); }},
        {"square", [] { return pulse(0.5); }},
        {"pulse25", [] { return pulse(0.25); }},
        {"pulse12", [] { return pulse(0.125); }},
        {"saw", [] { return cycle([](int h) { return 1.0 / h; }, 24); }},
        {"organ", [] { return cycle([](int h) { return h == 1 ? 1.0 : h == 2 ? 0.5 : h == 4 ? 0.3 : h == 8 ? 0.15 : 0.0; }, 8); }},
        {"kick", kick},
        {"snare", snare},
        {"hat", [] { return hit(0.06, bright_noise(0.012, 0.95)); }},
        {"openhat", [] { return hit(0.3, bright_noise(0.09, 0.95)); }},
        {"crash", [] { return hit(1.4, bright_noise(0.45, 0.9)); }},
        {"tom", tom},
    };
    const auto found = makers.find(wave);
    if (found == makers.end()) throw std::invalid_argument("unknown wave \"" + wave + "\"");
    return found->second();
}

}  // namespace fallingblocks::songtools
