#pragma once
// The small rewards button of the rewards providers: a picture of their own
// with a count on top, shown at the stage's top-left corner from a
// "main_menu" state to the next other state.
#include "qf/display.hpp"
#include "qf/text.hpp"

#include <functional>
#include <memory>
#include <string>

namespace qf {
class BitmapData;
}

namespace services {

class HostPort;

class RewardsButton {
public:
  enum class Look { Chest, Star };
  // Shown on the stage of `port`.
  RewardsButton(HostPort& port, Look look, std::function<void()> onClick);

  // Formats the count anew each time, as the embedded font needs it.
  void setCount(const std::string& text);
  std::string count() const { return count_->text(); }
  // On top of the stage's display list at its top-left corner, unscaled.
  void show();
  void hide();
  bool shown() const { return sprite_->parent() != nullptr; }
  qf::Sprite& sprite() { return *sprite_; }

private:
  HostPort& port_;
  std::shared_ptr<qf::Sprite> sprite_;
  std::shared_ptr<qf::TextField> count_;
};

// The button's picture, drawn anew for each button (a provider makes one).
std::shared_ptr<qf::BitmapData> rewardsPicture(RewardsButton::Look look);

} // namespace services
