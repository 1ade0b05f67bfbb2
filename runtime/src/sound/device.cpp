#include "device.hpp"

#include "qf/log.hpp"
#include "qf/sound.hpp"

#include "system/sdl_library.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace qf::sound_detail {
namespace {
constexpr std::size_t kRingFrames = 16384;
constexpr Uint16 kDeviceBufferFrames = 1024;

void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card libasound prints a dozen lines to stderr while SDL tries it, before we fall
// back. SDL loads the library at run time under this name; loaded first here, that same copy gets
// a handler that drops them, and it stays loaded so the handler holds.
void silenceAlsaErrors() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler")))
    set(&dropAlsaError);
}
} // namespace

FrameRing::FrameRing(std::size_t capacityFrames)
    : data_(2 * std::bit_ceil(capacityFrames)), mask_(std::bit_ceil(capacityFrames) - 1) {}

std::size_t FrameRing::push(const float* frames, std::size_t count) {
  std::uint64_t w = written_.load(std::memory_order_relaxed);
  count = std::min(count, capacity() - buffered());
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t slot = std::size_t(w + i) & mask_;
    data_[2 * slot] = frames[2 * i];
    data_[2 * slot + 1] = frames[2 * i + 1];
  }
  written_.store(w + count, std::memory_order_release);
  return count;
}

std::size_t FrameRing::pop(float* out, std::size_t count) {
  std::uint64_t r = read_.load(std::memory_order_relaxed);
  count = std::min<std::size_t>(count, std::size_t(written_.load(std::memory_order_acquire) - r));
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t slot = std::size_t(r + i) & mask_;
    out[2 * i] = data_[2 * slot];
    out[2 * i + 1] = data_[2 * slot + 1];
  }
  read_.store(r + count, std::memory_order_release);
  return count;
}

AudioDevice::AudioDevice(const sdl::Library& sdl) : sdl_(sdl), ring_(kRingFrames) {}

AudioDevice::~AudioDevice() {
  if (id_) sdl_.CloseAudioDevice(id_);
}

void AudioDevice::feed(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  std::size_t frames = std::size_t(bytes) / (2 * sizeof(float));
  std::size_t got = device->ring_.pop(out, frames);
  // The loop fell behind: silence rather than stale frames.
  std::memset(out + 2 * got, 0, (frames - got) * 2 * sizeof(float));
}

std::unique_ptr<AudioDevice> AudioDevice::open() {
  const sdl::Library* sdl = sdl::library();
  if (!sdl) {
    log::error("sound: cannot open audio output: SDL is not available");
    return nullptr;
  }
  std::unique_ptr<AudioDevice> device(new AudioDevice(*sdl));
  SDL_AudioSpec want{}, have{};
  want.freq = kSoundRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kDeviceBufferFrames;
  want.callback = &AudioDevice::feed;
  want.userdata = device.get();
  auto openDefault = [&] { return sdl->OpenAudioDevice(nullptr, 0, &want, &have, 0); };

  silenceAlsaErrors();
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) == 0) device->id_ = openDefault();
  bool fellBack = false;
  if (!device->id_) {
    // SDL does not fall back by itself when there is no sound device.
    fellBack = sdl->AudioInit("dummy") == 0 && (device->id_ = openDefault()) != 0;
  }
  if (!device->id_) {
    log::error(std::string("sound: cannot open audio output: ") + sdl->GetError());
    return nullptr;
  }
  trace::write("sound", std::string("driver ") + sdl->GetCurrentAudioDriver() + (fellBack ? " (no sound device)" : ""));
  device->setPaused(false);
  return device;
}

void AudioDevice::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  sdl_.PauseAudioDevice(id_, paused ? 1 : 0);
  if (paused) {
    // Once the lock is held the callback has returned and stays off.
    sdl_.LockAudioDevice(id_);
    ring_.clear();
    sdl_.UnlockAudioDevice(id_);
  }
}

} // namespace qf::sound_detail
