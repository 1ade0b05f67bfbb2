#include "mixer.hpp"

#include "qf/log.hpp"

#include <algorithm>

namespace qf::sound_detail {
namespace {
constexpr std::size_t kChunkFrames = 1024;
// Mixed ahead of the device: covers the time between two loop turns.
constexpr std::int64_t kDeviceLeadFrames = 4096;
// While the device plays, the loop is made to turn at least this often.
constexpr std::int64_t kWakeMs = 20;

double gain(double v) { return v > 0 ? v : 0; } // NaN too
} // namespace

Mixer& Mixer::instance() {
  // Never destroyed: the device's thread may still read the ring at exit.
  static Mixer* mixer = new Mixer();
  return *mixer;
}

bool Mixer::domainGone(const SoundChannel& c) {
  if (!c.hadDomain_) return false;
  auto d = c.domain_.lock();
  return !d || d->stopped();
}

std::shared_ptr<SoundChannel> Mixer::start(std::string name, std::unique_ptr<Source> source, SoundTransform t,
                                           std::string_view traceText) {
  if (Loop::instance().manualClock()) catchUp();
  else if (!haveDevice()) return nullptr;
  if (mixing_.size() >= SoundMixer::kMaxChannels) {
    log::info("sound: " + name + " not played, " + std::to_string(SoundMixer::kMaxChannels) +
              " channels are sounding");
    return nullptr;
  }
  std::shared_ptr<SoundChannel> channel(new SoundChannel(std::move(name), std::move(source), t));
  if (auto d = Domain::current()) {
    channel->domain_ = d;
    channel->hadDomain_ = true;
  }
  mixing_.push_back(channel);
  keepDriven();
  trace::write("sound", traceText);
  return channel;
}

void Mixer::stop(SoundChannel& channel) {
  if (channel.state_ == SoundChannel::State::Done) return;
  auto keep = channel.shared_from_this();
  catchUp();
  auto same = [&](const std::shared_ptr<SoundChannel>& c) { return c.get() == &channel; };
  std::erase_if(mixing_, same);
  std::erase_if(draining_, same);
  channel.state_ = SoundChannel::State::Done;
  trace::write("sound", "stop " + channel.name_);
}

void Mixer::stopAll() {
  catchUp();
  for (auto* list : {&mixing_, &draining_}) {
    for (auto& c : *list) c->state_ = SoundChannel::State::Done;
    list->clear();
  }
  trace::write("sound", "stop all");
}

void Mixer::setVolume(double volume) {
  catchUp();
  volume_ = gain(volume);
}

void Mixer::setCapture(bool on) {
  catchUp();
  capture_ = on;
  if (on) captured_.clear();
}

void Mixer::keepDriven() {
  // Swapping the loop's clock drops its pollers, so register afresh.
  Loop& loop = Loop::instance();
  loop.removePoller(poller_);
  Domain::Scope hostCode(nullptr);
  poller_ = loop.addPoller([this] { turn(); });
}

bool Mixer::haveDevice() {
  if (!device_ && !deviceFailed_) {
    device_ = AudioDevice::open();
    deviceFailed_ = !device_;
  }
  return bool(device_);
}

void Mixer::turn() {
  Loop& loop = Loop::instance();
  if (loop.manualClock()) {
    if (device_) device_->setPaused(true);
    catchUp();
  } else if (device_) {
    based_ = false;
    device_->setPaused(false);
    if (!loop.timers().pending(wakeTimer_)) {
      Domain::Scope hostCode(nullptr);
      wakeTimer_ = loop.timers().setInterval(kWakeMs, [] {}, this); // only to turn the loop
    }
    produce(kDeviceLeadFrames - std::int64_t(device_->ring().buffered()));
  }
  sendCompletions();
}

std::int64_t Mixer::manualTarget() {
  std::int64_t now = Loop::instance().playedMs();
  // A fresh manual clock starts again from 0.
  if (!based_ || now < lastMs_) {
    based_ = true;
    baseMs_ = now;
    baseFrame_ = mixed_;
  }
  lastMs_ = now;
  // From a fixed base, so the fractions of a frame per ms add up.
  return baseFrame_ + (now - baseMs_) * kSoundRate / 1000;
}

void Mixer::catchUp() {
  if (Loop::instance().manualClock() && !producing_) produce(manualTarget() - mixed_);
}

std::int64_t Mixer::playedFrames() const {
  return mixed_ - std::int64_t(device_ ? device_->ring().buffered() : 0);
}

void Mixer::produce(std::int64_t frames) {
  if (frames <= 0 || producing_) return;
  const bool toDevice = device_ && !Loop::instance().manualClock();
  if (mixing_.empty() && !capture_ && !toDevice) {
    mixed_ += frames;
    return;
  }
  // Stream handlers run in here and may start or stop sounds: those calls
  // must not mix re-entrantly.
  producing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{producing_};
  while (frames > 0) {
    std::size_t n = std::size_t(std::min<std::int64_t>(frames, kChunkFrames));
    requestStreamData(n);
    chunk_.assign(2 * n, 0.0f);
    mixChunk(chunk_.data(), n);
    if (capture_) captured_.insert(captured_.end(), chunk_.begin(), chunk_.end());
    if (toDevice) device_->ring().push(chunk_.data(), n);
    frames -= std::int64_t(n);
  }
}

void Mixer::requestStreamData(std::size_t frames) {
  auto channels = mixing_;
  // A handler that gives nothing leaves its stream silent for this chunk; it is
  // asked again for the next one.
  for (auto& c : channels)
    while (c->state_ == SoundChannel::State::Mixing && !domainGone(*c) && c->source_->needsData(frames))
      if (c->source_->requestData() == 0) break;
}

void Mixer::mixChunk(float* out, std::size_t frames) {
  for (std::size_t i = 0; i < mixing_.size();) {
    SoundChannel& c = *mixing_[i];
    if (domainGone(c)) {
      // Its module stopped: silent at once, and no completion.
      c.state_ = SoundChannel::State::Done;
      trace::write("sound", "stop " + c.name_);
      mixing_.erase(mixing_.begin() + std::ptrdiff_t(i));
      continue;
    }
    // Balance law: the centre keeps both sides whole, panning fades the other side.
    const double volume = gain(c.transform_.volume), pan = c.transform_.pan;
    std::size_t got = c.source_->mixInto(out, frames, float(volume * std::min(1.0, 1 - pan)),
                                         float(volume * std::min(1.0, 1 + pan)));
    if (c.source_->finished()) {
      c.state_ = SoundChannel::State::Draining;
      c.endFrame_ = mixed_ + std::int64_t(got);
      draining_.push_back(std::move(mixing_[i]));
      mixing_.erase(mixing_.begin() + std::ptrdiff_t(i));
      continue;
    }
    ++i;
  }
  const float global = float(volume_);
  for (std::size_t k = 0; k < 2 * frames; ++k) out[k] = std::clamp(out[k] * global, -1.0f, 1.0f);
  mixed_ += std::int64_t(frames);
}

void Mixer::sendCompletions() {
  const std::int64_t played = playedFrames();
  std::vector<std::shared_ptr<SoundChannel>> due;
  for (std::size_t i = 0; i < draining_.size();) {
    if (draining_[i]->endFrame_ <= played) {
      due.push_back(std::move(draining_[i]));
      draining_.erase(draining_.begin() + std::ptrdiff_t(i));
    } else {
      ++i;
    }
  }
  // Listeners may start, stop or complete other channels meanwhile.
  for (auto& c : due) {
    if (c->state_ != SoundChannel::State::Draining) continue;
    c->state_ = SoundChannel::State::Done;
    if (domainGone(*c)) continue;
    trace::write("sound", "complete " + c->name_);
    c->dispatchEvent(Event(Event::SOUND_COMPLETE));
  }
}

} // namespace qf::sound_detail
