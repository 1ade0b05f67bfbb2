#pragma once
// Three small editor components of the studio screens that carry code of
// their own.
#include "studio/build.hpp"

#include "qf/movie_clip.hpp"

#include <memory>

namespace qf {
class Symbol;
}

namespace QF_STUDIO_NS {

// The full-screen toggle of browser players: hidden in the application,
// where it has nothing to do.
class FullScreen : public qf::MovieClip {
public:
  explicit FullScreen(const qf::Symbol& symbol);
  const char* className() const override { return "FullScreen"; }
};

// A clip that shows the hand pointer over itself, like a button.
class HandMc : public qf::MovieClip {
public:
  explicit HandMc(const qf::Symbol& symbol);
  explicit HandMc(std::shared_ptr<const qf::Timeline> artwork);
  const char* className() const override { return "HandMc"; }
};

// An animation that stops on its 14th frame and puts the clip holding it on
// that clip's frame 2.
class PlayOnceMc : public qf::MovieClip {
public:
  static constexpr int LAST_FRAME = 14;
  explicit PlayOnceMc(const qf::Symbol& symbol);
  explicit PlayOnceMc(std::shared_ptr<const qf::Timeline> artwork);
  const char* className() const override { return "PlayOnceMc"; }

private:
  void bindEnd();
};

} // namespace QF_STUDIO_NS
