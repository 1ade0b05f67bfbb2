// The runtime demo's music as a module of its own, so the host links none of the game's code:
// the demo finds the class "fallingblocks.DemoMusic" and calls it by name. "play" starts the
// menu song and answers whether there is one; "on" is whether it sounds, and setting it stops
// the song or goes on where it was.
#include "demo_music.hpp"

#include "qf/module.hpp"

namespace fallingblocks::demo_music {
namespace {

class DemoMusicClass final : public qf::Reflective {
public:
  qf::Value get(std::string_view member) const override {
    if (member == "on") return music_ && music_->isOn();
    return {};
  }
  bool set(std::string_view member, const qf::Value& value) override {
    if (member != "on" || !music_) return false;
    music_->setOn(value.toFlag());
    return true;
  }
  qf::Value call(std::string_view method, const qf::List&) override {
    if (method != "play") return {};
    if (!music_) music_ = DemoMusic::start();
    return music_ != nullptr;
  }
  bool has(std::string_view member) const override { return member == "on" || member == "play"; }

private:
  std::unique_ptr<DemoMusic> music_;
};

} // namespace
} // namespace fallingblocks::demo_music

QF_MODULE_ENTRY {
  exports.classes.add("fallingblocks.DemoMusic", std::make_shared<fallingblocks::demo_music::DemoMusicClass>());
}
