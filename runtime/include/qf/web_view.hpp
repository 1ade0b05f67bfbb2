#pragma once
// The in-application web view: a rectangle of the stage that shows a page.
//
// No browser engine is built in. In Record mode (the default) nothing leaves
// the process: loads are recorded and tests drive the page with the
// simulate* calls. In Fetch mode a load fetches the page over HTTP, so
// completion and errors follow the real server, and the title is read from
// the page. Nothing is drawn yet in either mode.
#include "qf/events.hpp"
#include "qf/geometry.hpp"
#include "qf/http.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qf {

class Stage;

class LocationChangeEvent : public Event {
public:
  // Before the page moves to `location`; cancelable: preventDefault keeps
  // the page where it is.
  static constexpr const char* LOCATION_CHANGING = "locationChanging";
  // After the view moved to `location`.
  static constexpr const char* LOCATION_CHANGE = "locationChange";
  LocationChangeEvent(std::string type, std::string location)
      : Event(type, false, type == LOCATION_CHANGING), location(std::move(location)) {}
  std::string location;
};

// A page that could not be loaded.
class WebViewErrorEvent : public Event {
public:
  static constexpr const char* ERROR = "error";
  explicit WebViewErrorEvent(std::string text) : Event(ERROR), text(std::move(text)) {}
  std::string text;
};

enum class WebViewMode { Record, Fetch };

class WebView : public EventDispatcher {
public:
  // Applies to loads started from now on, in every view.
  static void setMode(WebViewMode mode);
  static WebViewMode mode();
  // A fetched page longer than this fails as it arrives, so no server can
  // make the view hold more.
  static constexpr std::int64_t PAGE_LIMIT_BYTES = 4 << 20;

  WebView();
  ~WebView() override;

  // Where the page shows, in stage coordinates.
  Rect viewPort;
  // The stage the view shows on, or null while detached; the stage must
  // outlive the attachment.
  Stage* stage() const { return stage_; }
  void setStage(Stage* stage);

  // Starts showing the page at `url`; "complete" or "error" follows.
  void loadURL(const std::string& url);
  // Shows `content` as the page (location "about:blank"); "complete"
  // follows on a later turn.
  void loadString(const std::string& content);
  const std::string& location() const { return location_; }
  const std::string& title() const { return title_; }
  // Every location the view showed, in order.
  const std::vector<std::string>& navigations() const { return navigations_; }

  // Stops loading, detaches, drops every listener; later calls do nothing.
  void dispose();
  bool disposed() const { return disposed_; }

  // The page asks to go to `url`: "locationChanging" goes first; unless a
  // listener prevents it, the view moves there ("locationChange") and loads
  // it. Returns whether the view moved.
  bool simulateNavigation(const std::string& url);
  // The page finished loading, with that title.
  void simulateLoadComplete(const std::string& title = {});
  void simulateError(const std::string& text = "the page could not be loaded");

private:
  void show(const std::string& location);
  void fetch();
  void complete(const std::string& title);
  void fail(const std::string& text);

  Stage* stage_ = nullptr;
  std::string location_, title_;
  std::vector<std::string> navigations_;
  bool disposed_ = false;
  HttpHandle fetching_;
  // Work of an earlier load that arrives late checks this before acting.
  std::uint64_t loadSerial_ = 0;
  std::shared_ptr<WebView*> self_;
};

} // namespace qf
