#pragma once
// The audio device and the ring of mixed frames it plays from. The loop
// thread writes the ring, the device's thread reads it; neither ever waits.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qf::sdl {
struct Library;
}

namespace qf::sound_detail {

// Single writer, single reader; interleaved stereo frames.
class FrameRing {
public:
  explicit FrameRing(std::size_t capacityFrames);
  std::size_t capacity() const { return mask_ + 1; }
  std::size_t buffered() const {
    return std::size_t(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
  }
  // Writer: appends what fits of `frames` frames; gives how many.
  std::size_t push(const float* frames, std::size_t count);
  // Reader: takes up to `count` frames; gives how many.
  std::size_t pop(float* out, std::size_t count);
  // Drops what is buffered; only while the reader is held off.
  void clear() { read_.store(written_.load(std::memory_order_acquire), std::memory_order_release); }

private:
  std::vector<float> data_;
  std::size_t mask_;
  std::atomic<std::uint64_t> written_{0}, read_{0};
};

class AudioDevice {
public:
  // Float stereo at kSoundRate on the default output, else on SDL's dummy
  // driver; null when neither opens.
  static std::unique_ptr<AudioDevice> open();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  FrameRing& ring() { return ring_; }
  // Paused, the device plays nothing and what it had buffered is dropped.
  void setPaused(bool paused);

private:
  explicit AudioDevice(const sdl::Library& sdl);
  static void feed(void* self, std::uint8_t* stream, int bytes);
  const sdl::Library& sdl_;
  FrameRing ring_;
  std::uint32_t id_ = 0;
  bool paused_ = true;
};

} // namespace qf::sound_detail
