/*
 * Runs a sliding menu as a cycle of pending action, slide out, rebuild and slide in. A click is
 * kept until update, which passes its id and action to execute; that either calls the root at once
 * or starts the slide to the left. When move finds the content off screen, completeSlideOut reads
 * actionPending_ and builds the next content or asks the root to move between menu and game. The
 * sign of dx_ tells the two directions apart.
 */
#include "menu.hpp"

#include "audio.hpp"
#include "buttons.hpp"
#include "requests.hpp"
#include "util.hpp"

#include "fallingblocks/logic/storage.hpp"
#include "qf/input_events.hpp"

#include <algorithm>

namespace fallingblocks {

// Rows follow the order of the MenuItem enum, because makeButton and buildMenu index by item id.
// No row carries GO_TO, for which execute expects a title text id instead.
const std::array<MenuItem::Data, MenuItem::COUNT> MenuItem::DATA = {{
    {MenuText::MORE_GAMES, MenuAction::MORE_GAMES},
    {MenuText::START_GAME, MenuAction::START_GAME},
    {MenuText::INSTRUCTIONS, MenuAction::VIEW_TEXT},
    {MenuText::HIGH_SCORES, MenuAction::SHOW_HIGH_SCORES},
    {MenuText::ABOUT, MenuAction::VIEW_TEXT},
    {MenuText::BACK, MenuAction::GO_BACK},
    {MenuText::RESUME_GAME, MenuAction::RESUME_GAME},
    {MenuText::END_GAME, MenuAction::END_GAME},
    {MenuText::YES, MenuAction::ACCEPT},
    {MenuText::NO, MenuAction::CANCEL},
    {MenuText::LOAD_GAME, MenuAction::LOAD_GAME},
    {MenuText::START_NEW_GAME, MenuAction::START_NEW_GAME},
    {MenuText::QUIT, MenuAction::QUIT},
}};

// Rows follow the MenuDef enum, and buttons are stacked in the listed order. Titles must stay
// unique, since execute takes the first menu whose title id matches.
const std::array<MenuDef::Data, MenuDef::COUNT> MenuDef::DATA = {{
    {MenuText::MAIN_MENU,
     {MenuItem::START_GAME, MenuItem::INSTRUCTIONS, MenuItem::HIGH_SCORES, MenuItem::MORE_GAMES, MenuItem::ABOUT,
      MenuItem::QUIT}},
    {MenuText::GAME_PAUSED, {MenuItem::RESUME_GAME, MenuItem::INSTRUCTIONS, MenuItem::END_GAME}},
    {MenuText::SAVED_GAME, {MenuItem::LOAD_GAME, MenuItem::START_NEW_GAME, MenuItem::BACK}},
}};

namespace {
constexpr int SCREEN_WIDTH = 1024, SCREEN_HEIGHT = 600;
constexpr int GAP = 8, SLIDE_MARGIN = 16;

// The menu button a click landed on, walking up from the deepest object hit.
std::shared_ptr<MenuButton> buttonOf(qf::Event& event) {
  auto* object = dynamic_cast<qf::DisplayObject*>(event.target());
  while (object) {
    if (auto* button = dynamic_cast<MenuButton*>(object))
      return std::static_pointer_cast<MenuButton>(button->shared_from_this());
    object = object->parent();
  }
  return nullptr;
}
} // namespace

Menu::Menu(MenuParts parts) : parts_(std::move(parts)) {
  name = "menu";
  // The language: the system's at a first launch, else the stored one.
  const Storage& storage = parts_.kit.storage;
  parts_.language.id = storage.getBoolean(Storage::FIRST_LAUNCH)
                           ? osLanguageIndex()
                           : languageIndex(storage.getString(Storage::LANG_SETTING).value_or("en"));
  textViewer_ = std::make_shared<TextViewer>(parts_.kit);
  for (int language = 0; language < LANGUAGE_COUNT; ++language)
    for (int page : {MenuText::INSTRUCTIONS_PAGE, MenuText::CREDITS_PAGE})
      textViewer_->build(page, language, PAGE_WIDTH, PAGE_HEIGHT);
  content_ = std::make_shared<qf::Sprite>();
  content_->name = "content";
  addChild(content_);
  languagePanel_ = std::make_shared<LanguagePanel>(parts_.kit, parts_.requests);
  savedGameInfo_ = std::make_shared<SavedGameInfo>(parts_.kit, parts_.makeSnapshotScreen);
  highScores_ = std::make_shared<HighScoresPanel>(parts_.kit);
  enterName_ = std::make_shared<EnterNamePanel>(parts_.kit);
  // The menu is still empty here, so goTo sets up a short slide to -16; the main menu is built by
  // completeSlideOut during the first calls of update.
  actionPending_ = MenuAction::GO_TO;
  goTo(MenuDef::MAIN_MENU);
  content_->on(qf::MouseEvent::CLICK, [this](qf::Event& e) { clicked(e); });
  savedGameInfo_->on(qf::MouseEvent::CLICK, [this](qf::Event&) {
    actionPending_ = MenuAction::LOAD_GAME;
    requestHideMenu();
  });
}

int Menu::languageId() const { return parts_.language.id; }

void Menu::setInput(bool on) {
  content_->mouseChildren = on;
  content_->mouseEnabled = on;
}

void Menu::goTo(int menuId) {
  currentMenuId_ = menuId;
  requestHideMenu();
}

// Text pages and high scores leave currentMenuId_ alone, so Back from instructions opened during a
// pause returns to the pause menu. From the saved-game menu it leads to the main menu.
void Menu::goBack() { goTo(currentMenuId_ == MenuDef::GAME_PAUSED ? MenuDef::GAME_PAUSED : MenuDef::MAIN_MENU); }

// actionPending_ must be set before the slide ends, as completeSlideOut acts on it. The margin
// keeps dx_ negative even for empty content, which marks a slide out for move. Input stays off
// until a slide in finishes.
void Menu::requestHideMenu() {
  setInput(false);
  animating_ = true;
  dx_ = -int(content_->width() + SLIDE_MARGIN);
}

void Menu::update(double step) {
  if (animating_) {
    move(step);
  } else if (buttonClicked_) {
    // The slot is emptied before execute runs, so one click acts once; the local pointer keeps the
    // button alive meanwhile.
    auto button = std::move(buttonClicked_);
    buttonClicked_ = nullptr;
    execute(button->getId(), button->getAction());
  }
}

void Menu::execute(int id, int action) {
  actionPending_ = action;
  switch (action) {
  case MenuAction::GO_TO:
    for (int m = 0; m < MenuDef::COUNT; ++m)
      if (MenuDef::DATA[std::size_t(m)].titleTextId == id) {
        goTo(m);
        break;
      }
    break;
  case MenuAction::GO_BACK: goBack(); break;
  case MenuAction::START_GAME:
  case MenuAction::START_NEW_GAME:
  case MenuAction::LOAD_GAME:
  case MenuAction::RESUME_GAME:
  case MenuAction::END_GAME:
  case MenuAction::SHOW_HIGH_SCORES: requestHideMenu(); break;
  case MenuAction::VIEW_TEXT:
    textId_ = id == MenuItem::ABOUT ? MenuText::CREDITS_PAGE : MenuText::INSTRUCTIONS_PAGE;
    requestHideMenu();
    break;
  case MenuAction::MORE_GAMES: parts_.requests.showMoreGames(); break;
  case MenuAction::QUIT: parts_.requests.quit(); break;
  default: break;
  }
}

// Each nominal frame halves the distance left: from x = -300 to a target of 32 the gap of 332
// falls to 166, then 83, and drops below 1 on the ninth frame. A step above 2 overshoots, which
// the comparisons accept as arrival. A slide in needs a target above 0, so centred content may be
// at most 1022 wide.
void Menu::move(double step) {
  x += (dx_ - x) / 2 * step;
  if (dx_ < 0 && x <= dx_ + 1) {
    completeSlideOut();
  } else if (dx_ > 0 && x >= dx_ - 1) {
    x = dx_;
    animating_ = false;
    setInput(true);
  }
}

void Menu::completeSlideOut() {
  content_->removeChildren();
  textViewer_->clear();
  // Ends the animation but leaves input off, since the menu is now empty. It runs before the
  // request, so a slide begun by that request would not be cancelled.
  auto stop = [this] {
    animating_ = false;
    x = dx_;
  };
  switch (actionPending_) {
  case MenuAction::GO_TO:
  case MenuAction::GO_BACK:
    buildMenu();
    x = -content_->width();
    break;
  case MenuAction::START_GAME:
    // With a stored game nothing starts yet: the saved-game menu slides in and offers the choice.
    if (parts_.kit.storage.exists(Storage::SAVED_GAME)) {
      currentMenuId_ = MenuDef::SAVED_GAME;
      buildMenu();
      x = -content_->width();
    } else {
      stop();
      parts_.requests.startGame();
    }
    break;
  case MenuAction::START_NEW_GAME:
    stop();
    parts_.requests.startGame();
    break;
  case MenuAction::LOAD_GAME:
    stop();
    parts_.requests.loadGame();
    break;
  case MenuAction::VIEW_TEXT:
    buildText();
    x = -content_->width();
    break;
  case MenuAction::SHOW_HIGH_SCORES:
    buildHighScores();
    x = -content_->width();
    break;
  // The empty menu stays off screen, still animating, until the next GO_TO.
  case MenuAction::RESUME_GAME: parts_.requests.resumeGame(); break;
  case MenuAction::END_GAME: parts_.requests.endGame(); break;
  default: break;
  }
}

std::shared_ptr<MenuButton> Menu::makeButton(int item, int labelWidth) {
  MenuButtonOptions options;
  options.id = item;
  options.textId = MenuItem::DATA[std::size_t(item)].textId;
  options.action = MenuItem::DATA[std::size_t(item)].action;
  options.width = labelWidth;
  auto button = std::make_shared<MenuButton>(parts_.kit.labels, parts_.kit.resources, parts_.kit.cursor, options);
  button->name = "item_" + std::to_string(item);
  return button;
}

void Menu::buildMenu() {
  const auto& def = MenuDef::DATA[std::size_t(currentMenuId_)];
  const Font& font = parts_.kit.labels.fonts.get(FONT_MAIN);
  int widest = 0;
  for (int item : def.items)
    widest = std::max(widest, font.getWidth(parts_.kit.labels.texts.get(MenuItem::DATA[std::size_t(item)].textId)));
  int w = widest + 1;
  if (currentMenuId_ == MenuDef::MAIN_MENU) w = std::max(w, int(languagePanel_->width()) + 1);
  double top = currentMenuId_ == MenuDef::MAIN_MENU ? 40 : 8;
  double yPos = top, bottom = top, columnWidth = 0;
  for (int item : def.items) {
    auto button = makeButton(item, w);
    button->y = yPos;
    content_->addChild(button);
    bottom = yPos + button->height();
    columnWidth = std::max(columnWidth, button->width());
    yPos = bottom + GAP;
  }
  const double span = bottom - top;
  // Centres by the column's height alone, so the buttons end up lower by top: with a span of 300,
  // y is 150 and the first button is at 190 on the main menu, 158 on the others.
  y = (SCREEN_HEIGHT - span) / 2;
  if (currentMenuId_ == MenuDef::MAIN_MENU) {
    languagePanel_->x = 4 + (w - languagePanel_->width()) / 2;
    // Child positions are relative to the menu, so y is subtracted and must be set already; the
    // panel's lower edge then lies at 600 - 4 = 596 on screen.
    languagePanel_->y = SCREEN_HEIGHT - languagePanel_->height() - 4 - y;
    content_->addChild(languagePanel_);
    languagePanel_->refresh();
  } else if (currentMenuId_ == MenuDef::SAVED_GAME) {
    savedGameInfo_->updateScreenshot();
    const double snapW = savedGameInfo_->width(), snapH = savedGameInfo_->height();
    savedGameInfo_->x = columnWidth + (SCREEN_WIDTH - columnWidth - snapW) / 2;
    savedGameInfo_->y = 24 + (span - snapH) / 2;
    content_->addChild(savedGameInfo_);
    auto title = std::make_shared<Label>(parts_.kit.labels, MenuText::SAVED_GAME, -1);
    title->x = savedGameInfo_->x + (snapW - title->width()) / 2;
    title->y = savedGameInfo_->y - title->height();
    content_->addChild(title);
  }
  dx_ = MARGIN_LEFT;
  parts_.audio.playSfx(Audio::FX_SHIU);
}

void Menu::buildText() {
  auto back = makeButton(MenuItem::BACK, 100);
  textViewer_->show(textId_, parts_.language.id, PAGE_WIDTH, PAGE_HEIGHT);
  content_->addChild(textViewer_);
  back->x = (PAGE_WIDTH - back->width()) / 2;
  back->y = PAGE_HEIGHT + 20;
  content_->addChild(back);
  y = (SCREEN_HEIGHT - 240) / 2;
  dx_ = (SCREEN_WIDTH - PAGE_WIDTH) / 2;
  parts_.audio.playSfx(Audio::FX_SHIU);
}

void Menu::buildHighScores() {
  auto back = makeButton(MenuItem::BACK, 100);
  highScores_->update();
  highScores_->x = highScores_->y = 0;
  content_->addChild(highScores_);
  back->x = (highScores_->width() - back->width()) / 2;
  back->y = highScores_->height() + 40;
  content_->addChild(back);
  y = 20 + (SCREEN_HEIGHT - highScores_->height()) / 2;
  dx_ = int((SCREEN_WIDTH - highScores_->width()) / 2);
}

// There is no slide out here: the content is replaced at once, and x moves left by the panel's
// width from wherever it stands before sliding in.
void Menu::buildEnterName(int row) {
  content_->removeChildren();
  highScores_->update();
  enterName_->show(row, highScores_);
  y = (SCREEN_HEIGHT - enterName_->height()) / 2;
  dx_ = int((SCREEN_WIDTH - enterName_->width()) / 2);
  x -= enterName_->width();
  animating_ = true;
  content_->addChild(enterName_);
}

// Keeps the button for update rather than running its action inside the event. A click that hits
// no button stores null and so drops one still waiting.
void Menu::clicked(qf::Event& event) {
  auto button = buttonOf(event);
  if (button && button->getAction() == EnterNamePanel::ACCEPT) {
    // The name is saved at once, and currentMenuId_ is set here so that the slide out ends by
    // building the main menu.
    enterName_->save();
    currentMenuId_ = MenuDef::MAIN_MENU;
    actionPending_ = MenuAction::GO_BACK;
    requestHideMenu();
  }
  buttonClicked_ = button;
}

} // namespace fallingblocks
