/*
 * Turns the names in the picker layout into behaviour. A Walk takes a container's children in
 * turn, splits each name with PickerName::parse() and picks a handler by kind, which binds a
 * button, opens a banner or feed, reports a state or goes down into a visible page. The command of
 * a page button calls walkPicker() again on the page it shows, so a page that was hidden gets its
 * objects bound then. StageButtonAdapter skips a button that already has a click listener, which
 * lets a page be walked repeatedly.
 */
#include "picker_walk.hpp"

#include "host/controllers/banner_slot.hpp"
#include "host/controllers/multi_app_controller.hpp"
#include "host/controllers/news_feed.hpp"
#include "host/controllers/packaged_game.hpp"
#include "host/controllers/picker_pages.hpp"
#include "host/controllers/player_name_field.hpp"
#include "host/controllers/purchase_page.hpp"
#include "host/controllers/stage_button_adapter.hpp"
#include "host/core/host_services.hpp"

#include "qf/display.hpp"
#include "qf/files.hpp"
#include "qf/text.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace host {
namespace {

// A card's child that tells the player the game is not here yet.
constexpr const char* COMING_SOON_CHILD = "comingSoon";

// The adapter is a temporary whose constructor does all the work. The command's argument list is
// dropped, so a body takes no parameters.
void bindCommand(const std::shared_ptr<qf::DisplayObject>& button, std::string label, std::function<void()> body) {
  StageButtonAdapter(button, std::make_shared<InlineCommand>(std::move(label), [body = std::move(body)](const qf::List&) {
                       body();
                     }));
}

// An unresolved path, a directory and a file-system error all give false; the error_code overload
// reports a failure instead of throwing.
bool inApplicationFolder(const std::string& file) {
  auto path = qf::Files::resolve(qf::Files::Root::Application, file);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

// A card whose game has no module in the application folder shows that it
// is coming and takes no taps; once the module is there it works unchanged.
void showComingSoon(qf::DisplayObject& card, bool comingSoon) {
  auto* container = dynamic_cast<qf::DisplayObjectContainer*>(&card);
  if (!container) return;
  // One flag covers the card itself, the other what lies inside it. Both are written in either
  // case, so a card switched off earlier opens up again once its module is there.
  container->mouseEnabled = !comingSoon;
  container->mouseChildren = !comingSoon;
  if (auto ribbon = container->getChildByName(COMING_SOON_CHILD)) ribbon->visible = comingSoon;
}

class Walk {
public:
  explicit Walk(const PickerParts& parts) : parts_(parts) {}

  void container(qf::DisplayObjectContainer& parent) {
    debug("children in combo picker: " + std::to_string(parent.numChildren()));
    // A copy: binding may change the tree (a page switch walks another page).
    std::vector<std::shared_ptr<qf::DisplayObject>> children;
    for (std::size_t i = 0; i < parent.numChildren(); ++i) children.push_back(parent.getChildAt(i));
    for (std::size_t i = 0; i < children.size(); ++i) {
      const std::shared_ptr<qf::DisplayObject>& child = children[i];
      debug("child name: " + child->name);
      if (i == 0) {
        debug("We look deeper into initial levels, in case something is buried." + child->name);
        // A visible page at index 0 is walked here and once more by page(); the listener check in
        // StageButtonAdapter keeps its buttons from being bound twice.
        if (auto* inner = dynamic_cast<qf::DisplayObjectContainer*>(child.get())) container(*inner);
      }
      if (child->name == "txt_playerName") parts_.playerName.bindName(std::dynamic_pointer_cast<qf::TextField>(child));
      if (child->name == "txt_deviceId") parts_.playerName.bindDeviceId(std::dynamic_pointer_cast<qf::TextField>(child));
      // What is passed is the direct parent's own flag; hidden containers further up do not count.
      named(child, PickerName::parse(child->name), parent.visible);
    }
  }

private:
  void debug(const std::string& text) const { parts_.debug(text); }
  void log(const std::string& text) const { parts_.log(text, 0); }

  void named(const std::shared_ptr<qf::DisplayObject>& child, const PickerName& n, bool shown) {
    // A name of another kind, such as "background", matches no branch and is passed over without a
    // message, so decoration may be named freely.
    if (n.kind == "page") page(child);
    else if (n.kind == "event") event(n);
    else if (n.kind == "content") content(*child, n, shown);
    else if (n.kind == "btn") button(child, n);
  }

  // Hidden pages are left for PickerPages::show(), whose caller walks them when they appear.
  void page(const std::shared_ptr<qf::DisplayObject>& child) {
    auto* page = dynamic_cast<qf::DisplayObjectContainer*>(child.get());
    if (!page || !child->visible) return;
    parts_.pages.setCurrent(std::static_pointer_cast<qf::DisplayObjectContainer>(child));
    container(*page);
  }

  // Reports while walking what PickerPages::reportStates() reports on request; the mainMenu
  // mapping has to stay the same in both.
  void event(const PickerName& n) {
    if (n.subKind != "reportGameState" || n.argument.empty()) return;
    if (auto& overlays = parts_.services.overlays)
      overlays->checkOverlaysWithGameLocation(n.argument == "mainMenu" ? "main_menu" : n.argument);
  }

  // A malformed ad name is logged even when its parent is hidden, but a banner is made only when
  // shown. The feed gets the flag instead of being skipped, because NewsFeed::open() logs its
  // address either way.
  void content(const qf::DisplayObject& slot, const PickerName& n, bool shown) {
    const std::string& name = slot.name;
    if (n.subKind.empty()) {
      log("Error: " + name + " is a content type but does not have additional parameters");
    } else if (n.subKind == "ad300x250") {
      if (n.argument.empty())
        log("Error: " + name +
            " is an game ad but does not have all the needed information.  Format should be content_ad300x250_{type}");
      else if (shown)
        parts_.banner.make(slot, n.argument);
    } else if (n.subKind == "webview" && !n.argument.empty()) {
      parts_.newsFeed.open(slot, n.argument, shown);
    }
  }

  void button(const std::shared_ptr<qf::DisplayObject>& button, const PickerName& n) {
    const std::string& name = button->name;
    const PickerParts& p = parts_;
    MultiAppController& c = parts_.controller;
    // Returns nothing, so a branch that says return missing(...) logs the error and leaves the
    // button unbound. It captures by reference and is used only within this call.
    auto missing = [&](const std::string& type, const std::string& what, const std::string& form) {
      log("Error: " + name + " is btn of type " + type + " but does not have " + what + ".  Format should be " + form);
    };
    if (n.subKind.empty()) {
      log("Error: " + name + " is a btn type but does not have additional parameters");
    } else if (n.subKind == "showpage") {
      if (n.argument.empty()) return missing("showpage", "a page number", "btn_showpage_[pageNum]");
      // Copies the PickerParts, since the Walk is gone by the time of the click. The copy's
      // members are still references, so the picker's parts have to outlive the button's listener.
      bindCommand(button, "showpage " + n.argument, [p, page = n.argument] {
        if (auto shown = p.pages.show(page)) walkPicker(p, *shown);
      });
    } else if (n.subKind == "showNextAd") {
      bindCommand(button, "showNextAd", [&banner = p.banner] {
        // The ad is looked up at the click, not at binding: there may be none yet, or another one
        // by then.
        if (banner.ad()) banner.ad()->showNextAd();
      });
    } else if (n.subKind == "moregamescategory") {
      if (n.argument.empty())
        return missing("moregamescategory", "the category name", "btn_moregamescategory_[categoryname]");
      bindCommand(button, "moregamescategory " + n.argument, [&c, cat = n.argument] { c.showMoreGamesCategory(cat); });
    } else if (n.subKind == "moregames") {
      bindCommand(button, "moregames", [&c] { c.showMoreGames(); });
    } else if (n.subKind == "quit") {
      bindCommand(button, "quit", [&c] { c.quitApp(); });
    } else if (n.subKind == "openapppurchasepage") {
      if (n.argument.empty())
        return missing("openAppPurchasePage", "the app name", "btn_openapppurchasepage_[appname]");
      bindCommand(button, "openapppurchasepage " + n.argument,
                  [&page = p.purchasePage, package = n.argument] { page.open(package); });
    } else if (n.subKind == "loadgame") {
      loadGameButton(button, n.argument);
    }
  }

  // Binds a card only when its module file is present at the time of the walk. The two name errors
  // leave before showComingSoon(), so a misnamed card keeps the look it has in the layout.
  void loadGameButton(const std::shared_ptr<qf::DisplayObject>& button, const std::string& game) {
    if (game.empty()) {
      log("Error: " + button->name +
          " is btn of type loadgame but does not have the game name.  Format should be btn_loadgame_[gamename]");
      return;
    }
    std::string file = gameModuleFile(game);
    if (file.empty()) {
      log("Error: " + button->name + " does not name a game module.  Format should be btn_loadgame_[gamename]");
      return;
    }
    bool present = inApplicationFolder(file);
    showComingSoon(*button, !present);
    // An absent card gets no listener, so a later walk can still bind it once the file has
    // arrived.
    if (!present) {
      debug("coming soon: " + file + " is not in the application folder");
      return;
    }
    StageButtonAdapter(button, std::make_shared<StartGameCommand>(file, parts_.controller));
  }

  // Borrowed: the PickerParts must live as long as the walk runs.
  const PickerParts& parts_;
};

} // namespace

// "btn_loadgame_pop_2" gives "btn", "loadgame" and "pop", and the "2" is dropped; "page_3" gives
// "page" and "3" with an empty argument.
PickerName PickerName::parse(std::string_view name) {
  PickerName parts;
  std::string* fields[] = {&parts.kind, &parts.subKind, &parts.argument};
  std::size_t field = 0, start = 0;
  while (field < 3) {
    std::size_t end = name.find('_', start);
    *fields[field++] = std::string(name.substr(start, end == std::string_view::npos ? name.npos : end - start));
    if (end == std::string_view::npos) break;
    // After a trailing "_" start equals name.size(), where substr() still returns an empty string
    // instead of throwing.
    start = end + 1;
  }
  return parts;
}

// "pop-2" passes and gets the ending; "pop.2", "a/b" and an empty name give an empty string, so
// the result has no folder part. The character is taken as unsigned because isalnum() is undefined
// for negative values.
std::string gameModuleFile(const std::string& gameName) {
  bool flat = !gameName.empty() && std::all_of(gameName.begin(), gameName.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-';
  });
  return flat ? gameName + PackagedGame::FILE_ENDING : std::string();
}

void walkPicker(const PickerParts& parts, qf::DisplayObjectContainer& container) { Walk(parts).container(container); }

} // namespace host
