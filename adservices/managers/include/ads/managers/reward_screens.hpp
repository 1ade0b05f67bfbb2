#pragma once
// The three screens of the reward manager: the opt-in, the success and the
// failure screen, each a data module (a packed symbol library, no code) in
// a landscape ("-l") and a portrait ("-p") form. Each is read through the
// file storage, so a downloaded copy wins only while it matches its digest,
// and is always loaded as data. Its named children are bound once it has
// loaded: the texts show the manager's current texts, the buttons run the
// actions given here (the host's way, through AdHost::bindButton).
//
// The opt-in module is a clip of three pages: 1 the question, 2 the offer,
// 3 the confirmation of declining. Its page buttons ("sureButton",
// "noThanksButton", "noThanksButton2", "waitButton") move between pages;
// "btn_claimReward" and "btn_cancel" are the manager's claim and decline.
#include "ads/contracts/ad_deps.hpp"

#include "qf/display.hpp"
#include "qf/loader.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace qf {
class TextField;
class MovieClip;
} // namespace qf

namespace ads {

class RewardScreens {
public:
  enum class Screen { OptIn, Success, Failure };
  static constexpr const char* FILE_EXTENSION = ".dat";

  struct Actions {
    std::function<void()> claim, cancel, closeSuccess, closeFailure;
  };
  struct Texts {
    std::string title, offer, confirmation;
  };

  // Starts loading the three modules (failure, success, opt-in), the "-l"
  // forms when `landscape`.
  RewardScreens(const AdDeps& deps, bool landscape, Actions actions);
  ~RewardScreens();

  // "brandOptIn-l.dat" and the like.
  static std::string fileName(Screen screen, bool landscape);

  bool loaded(Screen screen) const;
  bool showing(Screen screen) const;
  // Whether any of the three is on the stage.
  bool anyShowing() const;
  // Puts the screen on top of the stage (sized first); false when it has
  // not loaded or there is no stage. The opt-in screen starts at page 1.
  bool show(Screen screen);
  // Takes it off the stage; false when it was not there.
  bool remove(Screen screen);
  // Writes the texts into the bound text children, now and at every load.
  void setTexts(const Texts& texts);
  // The opt-in page shown, 0 before the opt-in module has loaded.
  int optInPage() const;
  void goToPage(int page);
  // The loaded module of a screen (tests, pictures); null before it loaded.
  std::shared_ptr<qf::Loader> module(Screen screen) const;

private:
  AdDeps deps_;
  void load(Screen screen, bool landscape);
  void onLoaded(Screen screen);
  void parseChildren(const qf::DisplayObjectContainer& container);
  void bindChild(const std::shared_ptr<qf::DisplayObject>& child);
  void writeTexts();
  void sizeOverlay(qf::Loader& screen) const;
  std::shared_ptr<qf::MovieClip> optInClip() const;
  void bindPageButton(const char* name, int page);

  Actions actions_;
  Texts texts_;
  bool landscape_;
  std::array<std::shared_ptr<qf::Loader>, 3> modules_;
  std::array<bool, 3> loaded_{};
  // One slot per text name, shared by the three modules: the last bound wins.
  std::shared_ptr<qf::TextField> titleTextField_, rewardTextField_, finalRewardText_;
};

} // namespace ads
