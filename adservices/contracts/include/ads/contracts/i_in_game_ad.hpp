#pragma once
// The in-game house-ad banner: one banner, placed where the game asks, until
// it is shut down for good.
#include <functional>
#include <string>

namespace ads {

class IInGameAd {
public:
  virtual ~IInGameAd() = default;
  // Places the banner (stage coordinates) and reads its advert list.
  virtual void loadAndShowAd(int x, int y) = 0;
  virtual void showNextAd() = 0;
  virtual void showAd() = 0;
  virtual void hideAd() = 0;
  // Ends the banner: every later call does nothing.
  virtual void shutdownAd() = 0;

  // The caller's log: level 0 is information, any other level an error.
  std::function<void(const std::string& text, int level)> log;
};

} // namespace ads
