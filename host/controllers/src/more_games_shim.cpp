/*
 * Shows the more-games page in a web view, or a drawn picture when the context or the settings
 * rule the web page out. Construction only prepares the area, the address and the status text;
 * loading waits until the object is on the stage, and the web view joins the stage only after a
 * load without an error. Each address the page moves to is then sorted: a close address runs the
 * close command, the page's own address passes, and the rest go to the URL handler. Leaving the
 * stage or being destroyed disposes of it all, once.
 */
#include "host/controllers/more_games_shim.hpp"

#include "more_games_picture.hpp"

#include "host/core/app_context.hpp"
#include "host/core/host_services.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"
#include "host/core/simple_url.hpp"

#include "qf/graphics.hpp"
#include "qf/input_events.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"
#include "qf/web_view.hpp"

#include <algorithm>
#include <cctype>

namespace host {
namespace {

std::string lowerCased(std::string text) {
  // The character is taken as unsigned because tolower is undefined for negative values, which
  // bytes above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// With base "B", platform "P" and game "g" the result is "B/v/", the version, then "/P/g/"; a
// developer "d" makes the end "/P/g/d/". A base that already ends in a slash gives a double one,
// as nothing is trimmed.
std::string catalogueAddress(const AppContext& context, const std::string& gameId, const std::string& newBaseUrl) {
  std::string url = newBaseUrl.empty() ? context.moreGamesBaseURL : newBaseUrl;
  url += "/v/" + std::to_string(MoreGamesShim::VERSION) + "/" + context.getPlatformName() + "/" + gameId;
  if (context.developer && !context.developer->empty() && *context.developer != "default") url += "/" + *context.developer;
  return url + "/";
}

} // namespace

bool MoreGamesShim::isCloseAddress(const std::string& address) {
  std::string lower = lowerCased(address);
  return lower == "wrapper://close/" || lower == "http://wrapper.close" || lower == "http://wrapper.close/";
}

MoreGamesShim::MoreGamesShim(qf::Rect rect2, std::shared_ptr<ICommand> closeCmd, std::shared_ptr<AppContext> context,
                             std::string gameId, const std::string& newBaseUrl, Needs needs)
    : needs_(std::move(needs)), closeCmd_(std::move(closeCmd)), context_(std::move(context)), gameId_(std::move(gameId)),
      webView_(std::make_shared<qf::WebView>()), txtStatus_(qf::make<qf::TextField>()) {
  name = "moreGamesShim";
  // In "gpu" mode the area is cut by the offset at both top and bottom: with an offset of 10, a
  // height of 600 becomes 580, starting 10 lower.
  int inset = needs_.host.renderMode == "gpu" ? context_->yOffset : 0;
  area_ = {rect2.x, rect2.y + inset, rect2.width, rect2.height - 2.0 * inset};
  graphics().beginFill(BACKGROUND, 1);
  graphics().drawRect(area_.x, area_.y, area_.width, area_.height);
  graphics().endFill();

  remoteURL_ = catalogueAddress(*context_, gameId_, newBaseUrl);
  needs_.debug("MoreGames URL: " + remoteURL_);

  webView_->viewPort = area_;
  needs_.debug("Web rect:(x=" + qf::formatNumber(area_.x) + ", y=" + qf::formatNumber(area_.y) +
                       ", w=" + qf::formatNumber(area_.width) + ", h=" + qf::formatNumber(area_.height) + ")");

  txtStatus_->name = "txtStatus";
  txtStatus_->selectable = false;
  txtStatus_->multiline = true;
  txtStatus_->wordWrap = true;
  txtStatus_->mouseEnabled = false;
  txtStatus_->defaultTextFormat.font = "Arial";
  txtStatus_->defaultTextFormat.size = 14;
  txtStatus_->defaultTextFormat.bold = true;
  txtStatus_->defaultTextFormat.color = 0x000000;
  txtStatus_->defaultTextFormat.align = qf::TextAlign::Center;
  txtStatus_->setWidth(std::min(area_.width, 600.0));
  // Centres a field of at most 600 in the area: in one 1024 wide it starts 212 from the left edge.
  txtStatus_->x = area_.x + (area_.width - txtStatus_->width()) / 2;
  txtStatus_->y = area_.y + area_.height / 2;
  addChild(txtStatus_);

  qf::Domain::Scope hostCode(nullptr);
  added_ = on(qf::Event::ADDED_TO_STAGE, [this](qf::Event& e) {
    // The target is checked so that an event from a child is not taken for this object's own
    // arrival.
    if (e.target() == this) onAddedToStage();
  });
}

MoreGamesShim::~MoreGamesShim() { dispose(); }

void MoreGamesShim::onAddedToStage() {
  removeEventListener(qf::Event::ADDED_TO_STAGE, added_);
  qf::Domain::Scope hostCode(nullptr);
  removed_ = on(qf::Event::REMOVED_FROM_STAGE, [this](qf::Event& e) {
    if (e.target() == this) dispose();
  });
  // Chosen on arrival rather than at construction, so a change to either value in between still
  // counts.
  if (!context_->useMoreGames || needs_.settings.is("loc", "true")) {
    showPicture();
  } else {
    // The listeners go on before loadURL, so that even an immediate failure is heard.
    webView_->on(qf::WebViewErrorEvent::ERROR, [this](qf::Event&) { onError(); });
    complete_ = webView_->on(qf::Event::COMPLETE, [this](qf::Event&) { onComplete(); });
    webView_->on(qf::LocationChangeEvent::LOCATION_CHANGING, [this](qf::Event& e) { onLocationChanging(e); });
    setStatus("Loading...");
    webView_->loadURL(remoteURL_);
  }
  if (auto& stats = needs_.services.gameData) stats->logStat(services::IGameDataAPI::STAT_MOREGAMES_OPEN);
}

void MoreGamesShim::showPicture() {
  qf::Stage* shownOn = stage();
  bool landscape = needs_.host.orientation == "landscape";
  // Scales this whole object, not just the picture, from the picture's fixed size to the stage: a
  // 2048 by 1200 landscape stage gives 2 and 2. In other cases the scale is left alone.
  if (shownOn && needs_.settings.is("stg", "noScaleForced")) {
    scaleX = shownOn->stageWidth() / (landscape ? 1024.0 : 600.0);
    scaleY = shownOn->stageHeight() / (landscape ? 600.0 : 1024.0);
  }
  picture_ = makeMoreGamesPicture(landscape, area_);
  addChild(picture_);
  qf::Domain::Scope hostCode(nullptr);
  tapToClose_ = picture_->on(qf::MouseEvent::CLICK, [this](qf::Event&) { close(); });
}

void MoreGamesShim::onComplete() {
  needs_.debug("load complete with page title:" + webView_->title());
  needs_.debug("load complete with location:" + webView_->location());
  // Only the first completed load puts the view on the stage; later pages need nothing more.
  webView_->removeEventListener(qf::Event::COMPLETE, complete_);
  // After an error the view stays off the stage, so the status text is not covered.
  if (!hadError_) webView_->setStage(stage());
}

void MoreGamesShim::onError() {
  hadError_ = true;
  needs_.debug("load error on more games page.");
  setStatus("This feature requires an internet connection.\nPlease use your back button to return to the game.");
  // Errors can come more than once; one tap listener is enough, and a second would run the close
  // command twice.
  if (tapToClose_) return;
  qf::Domain::Scope hostCode(nullptr);
  tapToClose_ = on(qf::MouseEvent::CLICK, [this](qf::Event&) { close(); });
}

void MoreGamesShim::onLocationChanging(qf::Event& e) {
  const std::string& location = static_cast<qf::LocationChangeEvent&>(e).location;
  if (isCloseAddress(location)) {
    e.preventDefault();
    // The command may lead to this object being disposed of, so nothing is done after it.
    close();
    return;
  }
  // Compared exactly, so the same page with an added query counts as leaving the catalogue.
  if (location == remoteURL_) return;
  // Whatever leaves the catalogue opens outside the application, through
  // the store's handler and the link opener's scheme allow-list.
  e.preventDefault();
  context_->urlHandler->handleURL(SimpleURL::parseString(location));
}

void MoreGamesShim::setStatus(const std::string& text) { txtStatus_->setText(text); }

void MoreGamesShim::close() {
  // Only asks for the closing; disposal follows when this object leaves the stage. Once disposed,
  // a late tap does nothing.
  if (!disposed_ && closeCmd_) closeCmd_->execute();
}

void MoreGamesShim::dispose() {
  // Removal from the stage and the destructor both come here, and the second call must find
  // nothing left to do.
  if (disposed_) return;
  disposed_ = true;
  removeEventListener(qf::Event::ADDED_TO_STAGE, added_);
  removeEventListener(qf::Event::REMOVED_FROM_STAGE, removed_);
  // The tap listener sits on the picture if there is one, otherwise on this object, where onError
  // put it.
  if (picture_) picture_->removeEventListener(qf::MouseEvent::CLICK, tapToClose_);
  else removeEventListener(qf::MouseEvent::CLICK, tapToClose_);
  webView_->dispose();
}

} // namespace host
