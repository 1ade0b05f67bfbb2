#pragma once
// Small synthesis kit for the games' sounds: tones with pitch glides,
// noise, envelopes, filters, and a stereo track that sounds are placed on
// and written out as a 16-bit WAV file.
#include <cstdint>
#include <string>
#include <vector>

namespace soundsynth {

constexpr int kRate = 44100;
using Samples = std::vector<float>; // mono, kRate a second

// A linear rise over `attack`, full level for `hold`, then an exponential
// fall with time constant `decay`; silent after `length` (the sound's end
// gets a 5 ms fade so nothing clicks).
struct Envelope {
  double attack = 0.002;
  double hold = 0;
  double decay = 0.1;
};

enum class Wave { Sine, Triangle, Square, Saw };

// A tone whose pitch glides exponentially from `fromHz` to `toHz`.
Samples tone(double seconds, double fromHz, double toHz, const Envelope& env, Wave wave = Wave::Sine);
// A gliding sine with a vibrato of `depth` (a fraction of the pitch) at `rateHz`.
Samples vibratoTone(double seconds, double fromHz, double toHz, double depth, double rateHz, const Envelope& env);
// White noise, the same for the same seed.
Samples noise(double seconds, const Envelope& env, std::uint32_t seed);
// A struck bar: the fundamental and a quicker partial at `partialRatio` times its pitch.
Samples bar(double seconds, double hz, double partialRatio, double partialLevel, double decay);

void lowPass(Samples& s, double cutoffHz);
void highPass(Samples& s, double cutoffHz);
// A resonant band pass whose centre glides from `fromHz` to `toHz`.
void bandPass(Samples& s, double fromHz, double toHz, double q);
// `s` scaled so that its loudest sample is `peak`.
void normalize(Samples& s, double peak);

double midiToHz(int note);

// Stereo sounds placed in time. A wrapping track is a loop: what sounds past
// its end goes on from its start, so the loop joins without a seam.
class Track {
public:
  Track(double seconds, bool wraps = false);
  void add(const Samples& s, double atSeconds, double gain = 1, double pan = 0);
  void normalize(double peak);
  double seconds() const { return double(left_.size()) / kRate; }
  const std::vector<float>& left() const { return left_; }
  const std::vector<float>& right() const { return right_; }
  // 16-bit PCM at kRate; one channel (the mean of both) or two.
  std::vector<std::uint8_t> wav(int channels) const;

private:
  std::vector<float> left_, right_;
  bool wraps_;
};

} // namespace soundsynth
