#include "decode.hpp"

#include "qf/sound.hpp"

#include "sound/sndfile_library.hpp"

#include <algorithm>
#include <cstring>

namespace qf::sound_detail {
namespace {

constexpr int kMinRate = 4000, kMaxRate = 384000;

// libsndfile reads from memory through these.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  sf_count_t pos = 0;
};

sf_count_t memLength(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t size = sf_count_t(f->bytes.size());
  sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? size : 0;
  f->pos = std::clamp<sf_count_t>(base + offset, 0, size);
  return f->pos;
}

sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t n = std::clamp<sf_count_t>(sf_count_t(f->bytes.size()) - f->pos, 0, std::max<sf_count_t>(count, 0));
  if (n > 0) std::memcpy(ptr, f->bytes.data() + f->pos, std::size_t(n));
  f->pos += n;
  return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t memTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

// Reads `sf` to the end (rather than trusting the header's frame count) as
// `Sample`s, keeping `keep` (1 or 2) of its `channels`, a mono one twice when
// `keep` is 2. The whole sound is held at once: growing the vector as it
// comes would keep up to twice its size for a while. The header's count is
// trusted no further than 32 samples a byte, more than any codec we read makes of one.
template <typename Sample, typename Read>
std::vector<Sample> readAll(SNDFILE* sf, const SF_INFO& info, std::size_t encodedBytes, std::size_t keep, Read read) {
  const std::size_t channels = std::size_t(info.channels);
  constexpr sf_count_t kChunk = 4096;
  std::vector<Sample> chunk(std::size_t(kChunk) * channels);
  std::vector<Sample> out;
  out.reserve(std::min(keep * std::size_t(std::max<sf_count_t>(info.frames, 0)), 32 * encodedBytes));
  sf_count_t got;
  while ((got = read(sf, chunk.data(), kChunk)) > 0) {
    for (sf_count_t i = 0; i < got; ++i) {
      const Sample* frame = chunk.data() + std::size_t(i) * channels;
      out.push_back(frame[0]);
      if (keep == 2) out.push_back(channels > 1 ? frame[1] : frame[0]);
    }
  }
  return out;
}

} // namespace

std::optional<Sound::Pcm> decodeSound(std::span<const std::uint8_t> bytes, std::string& error) {
  const sndfile::Library* decoder = sndfile::library();
  if (!decoder) {
    error = "libsndfile is not available";
    return std::nullopt;
  }
  const sndfile::Library& lib = *decoder;
  SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
  MemoryFile file{bytes};
  SF_INFO info{};
  SNDFILE* sf = lib.open_virtual(&io, SFM_READ, &info, &file);
  if (!sf) {
    error = lib.strerror(nullptr);
    return std::nullopt;
  }
  // A damaged header must not make resampling blow the data up.
  if (info.channels < 1 || info.samplerate < kMinRate || info.samplerate > kMaxRate) {
    lib.close(sf);
    error = "unusable format (" + std::to_string(info.channels) + " channels at " +
            std::to_string(info.samplerate) + " Hz)";
    return std::nullopt;
  }
  Sound::Pcm pcm;
  if ((info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16 && info.samplerate == kSoundRate) {
    pcm.channels = std::min(info.channels, 2);
    pcm.samples = readAll<std::int16_t>(sf, info, bytes.size(), std::size_t(pcm.channels), lib.readf_short);
  } else {
    pcm.samples = resampleStereo(readAll<float>(sf, info, bytes.size(), 2, lib.readf_float), info.samplerate);
  }
  lib.close(sf);
  return pcm;
}

std::vector<float> resampleStereo(std::vector<float> in, int fromRate) {
  if (fromRate == kSoundRate || in.empty()) return in;
  const std::uint64_t inFrames = in.size() / 2, from = std::uint64_t(fromRate), to = kSoundRate;
  const std::uint64_t outFrames = (inFrames * to + from / 2) / from;
  std::vector<float> out(2 * outFrames);
  for (std::uint64_t i = 0; i < outFrames; ++i) {
    // Output frame i sits at source frame i * from / to, kept as an exact fraction.
    std::uint64_t at = i * from / to;
    float frac = float(i * from % to) / float(to);
    std::uint64_t a = std::min(at, inFrames - 1), b = std::min(at + 1, inFrames - 1);
    for (int c = 0; c < 2; ++c) {
      float x = in[2 * a + c], y = in[2 * b + c];
      out[2 * i + c] = x + (y - x) * frac;
    }
  }
  return out;
}

} // namespace qf::sound_detail
