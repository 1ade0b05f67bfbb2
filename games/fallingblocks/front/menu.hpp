#pragma once
// The interactive part of the front end: one container that shows a button
// menu, a text page, the high-score table or the name entry, and changes
// between them by sliding its content out to the left, completing the
// chosen action while off screen, and sliding the new content in.
#include "front_panels.hpp"
#include "high_scores.hpp"
#include "text_viewer.hpp"

#include "qf/display.hpp"

#include <array>
#include <memory>
#include <vector>

namespace fallingblocks {

class Audio;
class GameRequests;
class MenuButton;
struct CurrentLanguage;

namespace MenuAction {
enum : int {
  GO_TO, GO_BACK, ACCEPT, CANCEL, START_GAME, START_NEW_GAME, LOAD_GAME, VIEW_TEXT, RESUME_GAME, END_GAME,
  SHOW_HIGH_SCORES, MORE_GAMES, QUIT, NOTHING
};
}

namespace MenuItem {
enum : int {
  MORE_GAMES, START_GAME, INSTRUCTIONS, HIGH_SCORES, ABOUT, BACK, RESUME_GAME, END_GAME, YES, NO, LOAD_GAME,
  START_NEW_GAME, QUIT, COUNT
};
struct Data {
  int textId, action;
};
extern const std::array<Data, COUNT> DATA;
} // namespace MenuItem

namespace MenuDef {
enum : int { MAIN_MENU, GAME_PAUSED, SAVED_GAME, COUNT };
struct Data {
  int titleTextId;
  std::vector<int> items;
};
extern const std::array<Data, COUNT> DATA;
} // namespace MenuDef

struct MenuParts {
  FrontKit kit;
  CurrentLanguage& language;
  Audio& audio;
  GameRequests& requests;
  std::function<std::unique_ptr<PlayScreen>()> makeSnapshotScreen;
};

class Menu : public qf::Sprite {
public:
  static constexpr int MARGIN_LEFT = 32;
  static constexpr int PAGE_WIDTH = 640, PAGE_HEIGHT = 300;
  explicit Menu(MenuParts parts);
  const char* className() const override { return "Menu"; }

  void update(double step);
  // `id`: an item id for item actions, a title text id for GO_TO.
  void execute(int id, int action);
  void buildEnterName(int row);

  bool animating() const { return animating_; }
  int currentMenuId() const { return currentMenuId_; }
  int target() const { return dx_; }
  int languageId() const;
  const std::shared_ptr<HighScoresPanel>& highScores() const { return highScores_; }
  const std::shared_ptr<EnterNamePanel>& enterName() const { return enterName_; }
  const std::shared_ptr<TextViewer>& textViewer() const { return textViewer_; }
  const std::shared_ptr<LanguagePanel>& languagePanel() const { return languagePanel_; }

private:
  void goTo(int menuId);
  void goBack();
  void requestHideMenu();
  void move(double step);
  void completeSlideOut();
  void buildMenu();
  void buildText();
  void buildHighScores();
  std::shared_ptr<MenuButton> makeButton(int item, int labelWidth);
  void clicked(qf::Event& event);
  void setInput(bool on);

  MenuParts parts_;
  std::shared_ptr<qf::Sprite> content_;
  std::shared_ptr<TextViewer> textViewer_;
  std::shared_ptr<LanguagePanel> languagePanel_;
  std::shared_ptr<SavedGameInfo> savedGameInfo_;
  std::shared_ptr<HighScoresPanel> highScores_;
  std::shared_ptr<EnterNamePanel> enterName_;
  bool animating_ = false;
  int currentMenuId_ = -1;
  int dx_ = 0;
  std::shared_ptr<MenuButton> buttonClicked_;
  int actionPending_ = MenuAction::NOTHING;
  int textId_ = MenuText::INSTRUCTIONS_PAGE;
};

} // namespace fallingblocks
