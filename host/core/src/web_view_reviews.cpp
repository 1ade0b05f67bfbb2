/*
 * Shows a remote page in a web view over the stage, or a status text in its place when loading
 * fails. The view's events and the hide and show calls set three flags, loaded, failed and hidden,
 * and place() works out from them what is on screen. Attempts to leave the page are stopped and
 * passed to the URL handler.
 */
#include "host/core/web_view_reviews.hpp"

#include "qf/log.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"
#include "qf/web_view.hpp"

namespace host {
namespace {
void console(const std::string& text) { qf::trace::write("console", text); }
} // namespace

WebViewReviews::WebViewReviews(qf::Stage& stage, qf::Rect rect, std::shared_ptr<IURLHandler> urlHandler,
                               std::string remoteURL)
    : stage_(stage), urlHandler_(std::move(urlHandler)), remoteURL_(std::move(remoteURL)),
      webView_(std::make_shared<qf::WebView>()), status_(qf::make<qf::TextField>()) {
  status_->name = "newsFeedStatus";
  status_->selectable = false;
  status_->multiline = true;
  status_->wordWrap = true;
  // The host's own face, in the deep teal of the picker it stands in.
  status_->defaultTextFormat.font = "Cooper Black";
  status_->defaultTextFormat.size = 17;
  status_->defaultTextFormat.color = 0x14464A;
  status_->defaultTextFormat.align = qf::TextAlign::Center;
  status_->setWidth(rect.width);
  status_->x = rect.x;

  webView_->viewPort = rect;
  qf::Domain::Scope hostCode(nullptr);
  webView_->on(qf::Event::COMPLETE, [this](qf::Event&) { onComplete(); });
  webView_->on(qf::WebViewErrorEvent::ERROR, [this](qf::Event&) { onError(); });
  webView_->on(qf::LocationChangeEvent::LOCATION_CHANGING, [this](qf::Event& e) { onLocationChanging(e); });
  // Loading starts last, when the listeners are in place to catch its events.
  webView_->loadURL(remoteURL_);
}

WebViewReviews::~WebViewReviews() {
  webView_->dispose();
  // The field hangs on the stage, so it has to be taken off here or it could outlast this object
  // on screen.
  if (status_->parent()) status_->parent()->removeChild(status_.get());
}

void WebViewReviews::onComplete() {
  if (loaded_) return;
  loaded_ = true;
  place();
}

void WebViewReviews::onError() {
  console("load error.");
  failed_ = true;
  status_->setText(OFFLINE_TEXT);
  // Centres the text in the view's area: with y 100, height 300 and a text 40 high, it lands at
  // 230.
  status_->y = webView_->viewPort.y + (webView_->viewPort.height - status_->height()) / 2;
  place();
}

void WebViewReviews::onLocationChanging(qf::Event& e) {
  const std::string& location = static_cast<qf::LocationChangeEvent&>(e).location;
  console("change:" + location);
  // Only the exact page address may load in the view; any other location is cancelled and handled
  // outside it.
  if (location == remoteURL_) return;
  console("preventing default.");
  e.preventDefault();
  urlHandler_->handleURL(SimpleURL::parseString(location));
}

void WebViewReviews::hide() {
  hidden_ = true;
  place();
}

void WebViewReviews::show() {
  hidden_ = false;
  place();
}

// The page shows once loaded and not hidden; a page that failed shows its
// status text in its place instead.
void WebViewReviews::place() {
  // Without a stage the view is not shown, which covers both the time before loading ends and the
  // hidden state.
  webView_->setStage(loaded_ && !hidden_ ? &stage_ : nullptr);
  // A page that has loaded once takes precedence, so a later error does not bring up the status
  // text.
  bool showStatus = failed_ && !loaded_ && !hidden_;
  // Checking the parent makes repeated calls harmless: the field is added or removed only when its
  // state changes.
  if (showStatus && !status_->parent()) stage_.addChild(status_);
  if (!showStatus && status_->parent()) status_->parent()->removeChild(status_.get());
}

} // namespace host
