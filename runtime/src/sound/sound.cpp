/*
 * Keeps encoded sounds by domain and name, decodes one when it is first looked up, and turns play
 * calls into channels on the single Mixer. byName hands out a shared Sound; play wraps it in a
 * source and passes that to Mixer::start, which gives null when no channel can be had. Volume,
 * stop and capture calls go to the same Mixer. The registry and the set of watched domains are
 * unlocked statics, so one thread has to use them.
 */
#include "decode.hpp"
#include "mixer.hpp"

#include "qf/log.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/sound.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace qf {
namespace {

// Library sounds by (registering domain id, 0 for the host; name).
struct Entry {
  SharedBytes bytes;
  std::shared_ptr<Sound> sound;
  // Tells "not tried yet" from "tried and failed", since `sound` is null in both cases.
  bool decoded = false;
};
using Key = std::pair<std::uint64_t, std::string>;

std::map<Key, Entry>& registry() {
  static std::map<Key, Entry> entries;
  return entries;
}

// Domains whose entries are dropped when they stop.
std::set<std::uint64_t>& watchedDomains() {
  static std::set<std::uint64_t> ids;
  return ids;
}

SoundTransform sanitized(SoundTransform t) {
  t.pan = std::isnan(t.pan) ? 0 : std::clamp(t.pan, -1.0, 1.0);
  // Negated so that NaN also becomes 0; there is no upper limit.
  if (!(t.volume > 0)) t.volume = 0;
  return t;
}

// Negative and NaN times both fail the test and start at frame 0.
std::int64_t msToFrames(double ms) { return ms > 0 ? std::int64_t(std::llround(ms * kSoundRate / 1000.0)) : 0; }

} // namespace

SoundChannel::SoundChannel(std::string name, std::unique_ptr<sound_detail::Source> source, SoundTransform t)
    : name_(std::move(name)), source_(std::move(source)), transform_(sanitized(t)) {}

SoundChannel::~SoundChannel() = default;

double SoundChannel::position() const { return source_->positionMs(); }

void SoundChannel::setSoundTransform(const SoundTransform& t) {
  // Mixes the time already passed with the old transform before it is replaced.
  sound_detail::Mixer::instance().catchUp();
  transform_ = sanitized(t);
}

void SoundChannel::stop() { sound_detail::Mixer::instance().stop(*this); }

void Sound::registerBytes(const std::string& name, SharedBytes bytes) {
  auto domain = Domain::current();
  std::uint64_t id = domain ? domain->id() : 0;
  // Registering a name again replaces its entry and makes it undecoded; a Sound handed out earlier
  // lives on through its shared pointer.
  registry()[{id, name}] = Entry{std::move(bytes), nullptr, false};
  // insert reports true only for a new id, so a domain gets one stop hook however many sounds it
  // registers.
  if (domain && watchedDomains().insert(id).second) {
    domain->onStop([id] {
      std::erase_if(registry(), [id](const auto& e) { return e.first.first == id; });
      watchedDomains().erase(id);
    });
  }
}

std::shared_ptr<Sound> Sound::byName(const std::string& name) {
  auto domain = Domain::current();
  auto& entries = registry();
  auto it = domain ? entries.find({domain->id(), name}) : entries.end();
  // A domain's own entry hides a host entry of the same name; other domains' entries are not
  // searched.
  if (it == entries.end()) it = entries.find({0, name});
  if (it == entries.end()) return nullptr;
  Entry& e = it->second;
  if (!e.decoded) {
    // Set before decoding, so broken bytes are tried and logged once and later lookups just give
    // null.
    e.decoded = true;
    e.sound = decode(name, e.bytes);
    e.bytes = SharedBytes();
  }
  return e.sound;
}

std::shared_ptr<Sound> Sound::decode(const std::string& name, std::span<const std::uint8_t> bytes) {
  std::string error;
  auto pcm = sound_detail::decodeSound(bytes, error);
  if (!pcm) {
    log::error("sound: cannot decode \"" + name + "\": " + error);
    return nullptr;
  }
  return std::shared_ptr<Sound>(new Sound(name, std::move(*pcm)));
}

// The vector counts samples over all channels: 2000 samples in 2 channels are 1000 frames.
Sound::Sound(std::string name, Pcm pcm)
    : name_(std::move(name)), pcm_(std::move(pcm)),
      frames_(std::visit([](const auto& samples) { return samples.size(); }, pcm_.samples) /
              std::size_t(pcm_.channels)) {}

double Sound::length() const { return sound_detail::framesToMs(std::int64_t(frames())); }

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform t) const {
  // Traces the arguments as given, before negative loops or an out-of-range volume are corrected.
  std::string line = "play " + name_ + " start=" + formatNumber(startMs) + " loops=" + std::to_string(loops) +
                     " volume=" + formatNumber(t.volume);
  return sound_detail::Mixer::instance().start(
      name_, sound_detail::makeSoundSource(shared_from_this(), msToFrames(startMs), std::max(loops, 0)), t, line);
}

std::shared_ptr<SoundChannel> SampleStream::play(SoundTransform t) const {
  return sound_detail::Mixer::instance().start("stream", std::make_unique<sound_detail::StreamSource>(handler_), t,
                                               "play stream volume=" + formatNumber(t.volume));
}

void SoundMixer::setVolume(double volume) { sound_detail::Mixer::instance().setVolume(volume); }
double SoundMixer::volume() { return sound_detail::Mixer::instance().volume(); }
void SoundMixer::stopAll() { sound_detail::Mixer::instance().stopAll(); }
void test_hooks::captureMixedSound(bool on) { sound_detail::Mixer::instance().setCapture(on); }
const std::vector<float>& test_hooks::capturedSound() { return sound_detail::Mixer::instance().captured(); }

} // namespace qf
