/*
 * Sends sound queries, plays and stops to one process-wide output that callers can replace. The
 * library-backed one is created on first use if none is installed.
 */
#include "studio/sound_output.hpp"

#include "qf/sound.hpp"

#include <algorithm>

namespace QF_STUDIO_NS {
namespace {

class LibrarySounds final : public SoundOutput {
public:
  bool has(const std::string& name) const override { return qf::Sound::byName(name) != nullptr; }
  void play(const std::string& name, int loops) override {
    // 9999 is passed on as 9998; 1, 0 and negatives all pass 0.
    if (auto sound = qf::Sound::byName(name)) sound->play(0, std::max(loops, 1) - 1);
  }
  void stopAll() override { qf::SoundMixer::stopAll(); }
};

std::shared_ptr<SoundOutput>& slot() {
  static std::shared_ptr<SoundOutput> output;
  return output;
}

} // namespace

SoundOutput& SoundOutput::current() {
  if (!slot()) slot() = std::make_shared<LibrarySounds>();
  return *slot();
}

// Null brings the default back at the next current().
void SoundOutput::use(std::shared_ptr<SoundOutput> output) { slot() = std::move(output); }

} // namespace QF_STUDIO_NS
