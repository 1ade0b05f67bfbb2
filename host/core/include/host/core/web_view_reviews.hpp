#pragma once
// The picker's news-feed page: a web view that keeps its own page and sends
// every other address the page navigates to through the store's link handler.
#include "host/core/url_handlers.hpp"

#include "qf/geometry.hpp"

#include <memory>
#include <string>

namespace qf {
class Stage;
class TextField;
class WebView;
class Event;
} // namespace qf

namespace host {

class WebViewReviews {
public:
  // Starts loading `remoteURL` into a view over `rect`; the view goes on the
  // stage once the page has loaded, unless hidden by then.
  WebViewReviews(qf::Stage& stage, qf::Rect rect, std::shared_ptr<IURLHandler> urlHandler, std::string remoteURL);
  ~WebViewReviews();
  WebViewReviews(const WebViewReviews&) = delete;
  WebViewReviews& operator=(const WebViewReviews&) = delete;

  void hide();
  void show();

  bool loaded() const { return loaded_; }
  bool hidden() const { return hidden_; }
  const qf::WebView& view() const { return *webView_; }
  qf::WebView& view() { return *webView_; }
  // Shown where the page would be when it cannot be loaded.
  const qf::TextField& status() const { return *status_; }
  static constexpr const char* OFFLINE_TEXT = "Please check your internet connection.";

private:
  void onComplete();
  void onError();
  void onLocationChanging(qf::Event& e);
  void place();

  qf::Stage& stage_;
  std::shared_ptr<IURLHandler> urlHandler_;
  std::string remoteURL_;
  std::shared_ptr<qf::WebView> webView_;
  std::shared_ptr<qf::TextField> status_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool failed_ = false;
};

} // namespace host
