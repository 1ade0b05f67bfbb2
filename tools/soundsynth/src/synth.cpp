/*
 * Builds sounds as mono float samples and mixes them into stereo tracks that become WAV bytes. The
 * generators shape an oscillator or noise with level(), the filters rework a buffer in place, and
 * Track::add pans and sums it into both channels. Sums may pass 1 while mixing, so
 * Track::normalize belongs after the last add and before wav(), which clamps what is still too
 * loud.
 */
#include "soundsynth/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundsynth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kEndFade = 0.005;

// Rounds down, so 0.045 s gives 1984 frames from 1984.5; a negative time counts as zero.
std::size_t frames(double seconds) { return std::size_t(std::max(0.0, seconds) * kRate); }

double level(const Envelope& env, double t, double length) {
  double v;
  if (t < env.attack)
    v = t / env.attack;
  else if (t < env.attack + env.hold)
    v = 1;
  else
    v = std::exp(-(t - env.attack - env.hold) / env.decay);
  // The fade multiplies whatever stage the envelope is in: 2.5 ms before the end the level is
  // halved.
  double toEnd = length - t;
  if (toEnd < kEndFade) v *= std::max(0.0, toEnd / kEndFade);
  return v;
}

double wave(Wave w, double phase) { // phase in cycles
  double p = phase - std::floor(phase);
  switch (w) {
  case Wave::Sine: return std::sin(kTwoPi * p);
  case Wave::Triangle: return 1 - 4 * std::abs(p - 0.5);
  case Wave::Square: return p < 0.5 ? 1 : -1;
  case Wave::Saw: return 2 * p - 1;
  }
  return 0;
}

void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

} // namespace

Samples tone(double seconds, double fromHz, double toHz, const Envelope& env, Wave w) {
  Samples s(frames(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double hz = fromHz * std::pow(toHz / fromHz, t / seconds);
    s[i] = float(wave(w, phase) * level(env, t, seconds));
    // Adding up the phase keeps the wave continuous while the pitch moves. The glide rests on the
    // ratio of the two pitches, so both must be above zero; 220 to 880 passes 440 halfway.
    phase += hz / kRate;
  }
  return s;
}

Samples vibratoTone(double seconds, double fromHz, double toHz, double depth, double rateHz, const Envelope& env) {
  Samples s(frames(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    s[i] = float(std::sin(kTwoPi * phase) * level(env, t, seconds));
    double hz = fromHz * std::pow(toHz / fromHz, t / seconds);
    phase += hz * (1 + depth * std::sin(kTwoPi * rateHz * t)) / kRate;
  }
  return s;
}

Samples noise(double seconds, const Envelope& env, std::uint32_t seed) {
  Samples s(frames(seconds));
  // Zero would stay zero through the shifts below; the added 1 keeps seed 0 out of that state.
  std::uint32_t x = seed * 2654435761u + 1;
  for (std::size_t i = 0; i < s.size(); ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    double white = double(x) / 4294967295.0 * 2 - 1;
    s[i] = float(white * level(env, double(i) / kRate, seconds));
  }
  return s;
}

Samples bar(double seconds, double hz, double partialRatio, double partialLevel, double decay) {
  Samples s(frames(seconds));
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double attack = std::min(1.0, t / 0.002);
    double v = std::sin(kTwoPi * hz * t) * std::exp(-t / decay) +
               partialLevel * std::sin(kTwoPi * hz * partialRatio * t) * std::exp(-t / (decay / 5));
    // The hold spans the whole sound, so this envelope mainly adds the end fade; the decays are
    // already in v.
    s[i] = float(attack * v * level({0.0001, seconds, 1}, t, seconds));
  }
  return s;
}

void lowPass(Samples& s, double cutoffHz) {
  double a = 1 - std::exp(-kTwoPi * cutoffHz / kRate), y = 0;
  for (float& v : s) v = float(y += a * (v - y));
}

void highPass(Samples& s, double cutoffHz) {
  Samples low = s;
  lowPass(low, cutoffHz);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

void bandPass(Samples& s, double fromHz, double toHz, double q) {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double hz = fromHz * std::pow(toHz / fromHz, double(i) / double(std::max<std::size_t>(1, s.size())));
    // The coefficients are worked out anew for each sample because the centre moves, while x1, x2,
    // y1 and y2 carry over so that the filter's ringing isn't cut off.
    double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    double x = s[i], y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    s[i] = float(y);
  }
}

void normalize(Samples& s, double peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::abs(v));
  if (top > 0)
    for (float& v : s) v = float(v * peak / top);
}

double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Track::Track(double seconds, bool wraps) : left_(frames(seconds)), right_(frames(seconds)), wraps_(wraps) {}

void Track::add(const Samples& s, double atSeconds, double gain, double pan) {
  // Equal-power panning.
  double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
  // The root of two brings the centre back to plain gain: pan 0 gives 0.707 * 1.414 = 1 on both
  // sides, a full pan 1.414 on one and 0 on the other.
  float gl = float(gain * std::cos(angle) * std::numbers::sqrt2),
        gr = float(gain * std::sin(angle) * std::numbers::sqrt2);
  std::size_t start = frames(atSeconds), n = left_.size();
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::size_t at = start + i;
    if (at >= n) {
      if (!wraps_) break;
      // In a one-second loop of 44100 frames, index 44200 lands on frame 100.
      at %= n;
    }
    left_[at] += s[i] * gl;
    right_[at] += s[i] * gr;
  }
}

void Track::normalize(double peak) {
  float top = 0;
  for (std::size_t i = 0; i < left_.size(); ++i) top = std::max({top, std::abs(left_[i]), std::abs(right_[i])});
  if (top <= 0) return;
  float k = float(peak / top);
  for (std::size_t i = 0; i < left_.size(); ++i) left_[i] *= k, right_[i] *= k;
}

std::vector<std::uint8_t> Track::wav(int channels) const {
  std::uint32_t count = std::uint32_t(left_.size()), dataBytes = count * std::uint32_t(channels) * 2;
  std::vector<std::uint8_t> out;
  auto text = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
  };
  text("RIFF");
  // This size counts what follows the field: the 36 header bytes still to come and the samples.
  put(out, 36 + dataBytes, 4);
  text("WAVE");
  text("fmt ");
  put(out, 16, 4);
  put(out, 1, 2); // PCM
  put(out, std::uint32_t(channels), 2);
  put(out, kRate, 4);
  put(out, kRate * std::uint32_t(channels) * 2, 4);
  put(out, std::uint32_t(channels) * 2, 2);
  put(out, 16, 2);
  text("data");
  put(out, dataBytes, 4);
  auto sample = [&](float v) {
    // Rounding turns 0.5 into 16384; the cast through int16 keeps the two's complement bits of a
    // negative value.
    put(out, std::uint16_t(std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))), 2);
  };
  for (std::size_t i = 0; i < count; ++i) {
    if (channels == 1) {
      sample((left_[i] + right_[i]) / 2);
    } else {
      sample(left_[i]);
      sample(right_[i]);
    }
  }
  return out;
}

} // namespace soundsynth
