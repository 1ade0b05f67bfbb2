#pragma once
// Where the studio code's sounds go: the runtime's library sounds in a
// module, a recorder in tests.
#include "studio/build.hpp"

#include <memory>
#include <string>

namespace QF_STUDIO_NS {

class SoundOutput {
public:
  virtual ~SoundOutput() = default;
  virtual bool has(const std::string& name) const = 0;
  // Plays the sound from its start, `loops` times in all (0 counts as 1).
  virtual void play(const std::string& name, int loops) = 0;
  virtual void stopAll() = 0;

  // The output everything plays through; the library sounds unless replaced.
  static SoundOutput& current();
  // Null goes back to the library sounds.
  static void use(std::shared_ptr<SoundOutput> output);
};

} // namespace QF_STUDIO_NS
