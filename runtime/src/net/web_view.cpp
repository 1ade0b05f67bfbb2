/*
 * Records the addresses a view is sent to and, in Fetch mode, requests the page over HTTP to learn
 * its title. loadURL, loadString and simulateNavigation go through show, which cancels the running
 * request and raises loadSerial_. The result comes later through complete or fail, which dispatch
 * the matching event. Delayed callbacks carry a weak pointer to self_ and the serial of their
 * load, so a result for an earlier load or a destroyed view is dropped.
 */
#include "qf/web_view.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "secrets.hpp"

#include <algorithm>
#include <cctype>

namespace qf {
namespace {

// Shared by every view; a change applies to later loads and leaves a request already sent running.
WebViewMode currentMode = WebViewMode::Record;

HttpOptions pageOptions() {
  HttpOptions options;
  options.maxBodyBytes = WebView::PAGE_LIMIT_BYTES;
  return options;
}

std::string lowerCase(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The text of the page's <title> element, trimmed; empty when it has none.
std::string titleOf(std::string_view page) {
  std::string lower = lowerCase(page);
  // The tag is searched without its closing bracket so that one with attributes is found too.
  std::size_t open = lower.find("<title");
  if (open == std::string::npos) return {};
  std::size_t start = lower.find('>', open);
  // If no '>' was found, start is npos and this search finds nothing either, so one check below
  // covers both.
  std::size_t end = lower.find("</title", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  // In "<title>Hi</title>" start is 6 and end is 9, which takes 2 characters from position 7.
  std::string_view title = page.substr(start + 1, end - start - 1);
  auto blank = [](unsigned char c) { return std::isspace(c); };
  while (!title.empty() && blank(title.front())) title.remove_prefix(1);
  while (!title.empty() && blank(title.back())) title.remove_suffix(1);
  return std::string(title);
}

} // namespace

void WebView::setMode(WebViewMode mode) { currentMode = mode; }
WebViewMode WebView::mode() { return currentMode; }

// self_ owns a small cell holding the pointer, not the view itself; it goes away with the view,
// and weak pointers to it then fail to lock.
WebView::WebView() : self_(std::make_shared<WebView*>(this)) {}

WebView::~WebView() { fetching_.cancel(); }

void WebView::setStage(Stage* stage) {
  if (!disposed_) stage_ = stage;
}

void WebView::show(const std::string& location) {
  fetching_.cancel();
  ++loadSerial_;
  location_ = location;
  title_.clear();
  navigations_.push_back(location);
}

void WebView::loadURL(const std::string& url) {
  if (disposed_) return;
  trace::write("webview", "load " + net::maskUrl(url));
  show(url);
  if (currentMode == WebViewMode::Fetch) fetch();
}

void WebView::loadString(const std::string& content) {
  if (disposed_) return;
  trace::write("webview", "load string of " + std::to_string(content.size()) + " bytes");
  show("about:blank");
  // Posted so that COMPLETE arrives on a later turn, after the caller has had time to add
  // listeners. The serial is read after show raised it.
  Loop::instance().post([weak = std::weak_ptr<WebView*>(self_), serial = loadSerial_, title = titleOf(content)] {
    if (auto self = weak.lock(); self && (*self)->loadSerial_ == serial) (*self)->complete(title);
  });
}

void WebView::fetch() {
  if (isExampleAddress(location_)) {
    // A name reserved for examples never answers: fail as an unreachable
    // server does, on a later turn, without asking any resolver.
    Loop::instance().post([weak = std::weak_ptr<WebView*>(self_), serial = loadSerial_] {
      if (auto self = weak.lock(); self && (*self)->loadSerial_ == serial)
        (*self)->fail("a placeholder address, not fetched");
    });
    return;
  }
  fetching_ = HttpRequest::send(HttpMethod::Get, location_, {}, {}, [weak = std::weak_ptr<WebView*>(self_), serial = loadSerial_](
                                              HttpOutcome outcome, const HttpResponse& response) {
    auto self = weak.lock();
    if (!self || (*self)->loadSerial_ != serial) return;
    WebView& view = **self;
    if (outcome != HttpOutcome::Ok) view.fail(response.error);
    else if (response.status < 200 || response.status > 299) view.fail("HTTP status " + std::to_string(response.status));
    else view.complete(titleOf(response.text()));
  }, {}, pageOptions());
}

void WebView::complete(const std::string& title) {
  if (disposed_) return;
  // Set before the event so that listeners can already read the new title.
  title_ = title;
  dispatchEvent(Event(Event::COMPLETE));
}

void WebView::fail(const std::string& text) {
  if (disposed_) return;
  trace::write("webview", "error " + text);
  dispatchEvent(WebViewErrorEvent(text));
}

void WebView::dispose() {
  if (disposed_) return;
  disposed_ = true;
  fetching_.cancel();
  // Cancelling covers the request; the new serial also disowns callbacks already posted to the
  // loop.
  ++loadSerial_;
  stage_ = nullptr;
  removeAllListeners();
}

bool WebView::simulateNavigation(const std::string& url) {
  if (disposed_) return false;
  LocationChangeEvent changing(LocationChangeEvent::LOCATION_CHANGING, url);
  // A listener may cancel the event or dispose the view while it runs; either way the address
  // stays as it was.
  if (!dispatchEvent(changing) || disposed_) {
    trace::write("webview", "navigation prevented " + net::maskUrl(url));
    return false;
  }
  trace::write("webview", "navigation " + net::maskUrl(url));
  show(url);
  dispatchEvent(LocationChangeEvent(LocationChangeEvent::LOCATION_CHANGE, url));
  // A LOCATION_CHANGE listener may have disposed the view or loaded another address, whose own
  // load must then not be replaced.
  if (currentMode == WebViewMode::Fetch && !disposed_ && location_ == url) fetch();
  return true;
}

void WebView::simulateLoadComplete(const std::string& title) { complete(title); }
void WebView::simulateError(const std::string& text) { fail(text); }

} // namespace qf
