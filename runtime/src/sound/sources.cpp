/*
 * Supplies the samples that channels mix, from a decoded Sound or from a stream's handler. Both
 * kinds add onto the output instead of overwriting it, so the caller clears the buffer first and
 * sources can be summed. SoundSource walks a cursor over shared PCM, while StreamSource queues
 * what its handler writes and plays from the front. For a stream, requestData has to run before
 * mixInto, which takes only what is already queued.
 */
#include "source.hpp"

#include <algorithm>

namespace qf {

void SampleBlock::write(float left, float right) {
  if (frames() >= kMaxFrames) return;
  out_.push_back(left);
  out_.push_back(right);
}

void SampleBlock::write(const float* interleaved, std::size_t n) {
  // Frames beyond the block's limit are dropped without notice.
  n = std::min(n, kMaxFrames - frames());
  out_.insert(out_.end(), interleaved, interleaved + 2 * n);
}

namespace {

// The float libsndfile decodes a 16-bit sample to (a power of two apart:
// exact), so that a sound kept as 16-bit plays the same bits as it would as float.
float asFloat(std::int16_t s) { return float(s) * (1.0f / 32768); }
float asFloat(float s) { return s; }

template <int Channels, typename Sample>
void addScaled(float* out, const Sample* in, std::size_t frames, float leftGain, float rightGain) {
  for (std::size_t i = 0; i < frames; ++i) {
    // A mono sample feeds both sides, each with its own gain.
    float left = asFloat(in[Channels * i]), right = Channels == 2 ? asFloat(in[Channels * i + 1]) : left;
    out[2 * i] += left * leftGain;
    out[2 * i + 1] += right * rightGain;
  }
}

} // namespace

float Sound::sample(std::size_t frame, int channel) const {
  // With one channel `channel` is ignored, so asking for the right side gives the same sample.
  std::size_t at = std::size_t(pcm_.channels) * frame + std::size_t(pcm_.channels == 2 ? channel : 0);
  return std::visit([at](const auto& samples) { return asFloat(samples[at]); }, pcm_.samples);
}

// Does no range check: the caller keeps first + count within frames().
void Sound::addTo(float* out, std::size_t first, std::size_t count, float leftGain, float rightGain) const {
  std::visit(
      [&](const auto& samples) {
        if (pcm_.channels == 2) addScaled<2>(out, samples.data() + 2 * first, count, leftGain, rightGain);
        else addScaled<1>(out, samples.data() + first, count, leftGain, rightGain);
      },
      pcm_.samples);
}

namespace sound_detail {
namespace {

// Plays [start, end) of the sound, then loops back to start `loops` times.
class SoundSource final : public Source {
public:
  // A start past the end is pulled back to it, which leaves an empty stretch that is finished at
  // once.
  SoundSource(std::shared_ptr<const Sound> sound, std::int64_t startFrame, std::int64_t loops)
      : sound_(std::move(sound)), end_(std::int64_t(sound_->frames())),
        start_(std::min(startFrame, end_)), cursor_(start_), loopsLeft_(loops) {}

  std::size_t mixInto(float* out, std::size_t frames, float leftGain, float rightGain) override {
    std::size_t done = 0;
    while (done < frames) {
      // Wraps only when more frames are wanted. With start 100, end 1000 and one loop, a request
      // for 1024 takes 900 frames, goes back to 100, takes 124 and leaves the cursor at 224.
      if (cursor_ == end_) {
        if (finished()) break;
        --loopsLeft_;
        cursor_ = start_;
      }
      std::size_t take = std::min(frames - done, std::size_t(end_ - cursor_));
      sound_->addTo(out + 2 * done, std::size_t(cursor_), take, leftGain, rightGain);
      cursor_ += std::int64_t(take);
      done += take;
    }
    return done;
  }
  // An empty stretch ends at once however many loops were asked for.
  bool finished() const override { return cursor_ == end_ && (loopsLeft_ == 0 || start_ == end_); }
  double positionMs() const override { return framesToMs(cursor_); }

private:
  std::shared_ptr<const Sound> sound_;
  // Declared in the order the constructor needs: start_ is clamped to end_, and cursor_ begins at
  // start_.
  std::int64_t end_, start_, cursor_, loopsLeft_;
};

} // namespace

std::unique_ptr<Source> makeSoundSource(std::shared_ptr<const Sound> sound, std::int64_t startFrame,
                                        std::int64_t loops) {
  return std::make_unique<SoundSource>(std::move(sound), startFrame, loops);
}

std::size_t StreamSource::requestData() {
  // Drops the played samples before the handler appends, so the queue does not grow with the
  // length of the stream.
  if (head_ > 0) {
    queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(head_));
    head_ = 0;
  }
  SampleBlock block(queue_, received_);
  handler_(block);
  received_ += std::int64_t(block.frames());
  // Ending stops further requests, but finished() waits until the queued frames have been mixed.
  ended_ = block.ended();
  return block.frames();
}

std::size_t StreamSource::mixInto(float* out, std::size_t frames, float leftGain, float rightGain) {
  std::size_t take = std::min(frames, buffered());
  addScaled<2>(out, queue_.data() + head_, take, leftGain, rightGain);
  // head_ counts floats, two a frame, while played_ counts frames.
  head_ += 2 * take;
  played_ += std::int64_t(take);
  return take;
}

double StreamSource::positionMs() const { return framesToMs(played_); }

} // namespace sound_detail
} // namespace qf
