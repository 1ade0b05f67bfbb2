#pragma once
// The more-games page: the maker's catalogue in a web view over the screen,
// or, offline or where the store has no catalogue, a picture of its own.
// Links the catalogue follows leave through the store's link handler; the
// page closes only through its close command.
#include "host/controllers/commands.hpp"
#include "host/core/debug_sink.hpp"

#include "qf/display.hpp"
#include "qf/events.hpp"
#include "qf/geometry.hpp"

#include <memory>
#include <string>

namespace qf {
class Sprite;
class TextField;
class WebView;
} // namespace qf

namespace host {

class ALSettings;
class AppContext;
class QFGameWrapper;
struct HostServices;

class MoreGamesShim : public qf::Sprite {
public:
  // What the page reads of the host: the render mode and orientation of the
  // host object, the settings `loc` and `stg`, the statistics service.
  struct Needs {
    const QFGameWrapper& host;
    const ALSettings& settings;
    const HostServices& services;
    DebugSink debug;
  };

  // The version of the catalogue's address form.
  static constexpr int VERSION = 2;
  static constexpr std::uint32_t BACKGROUND = 0xF3F3F3;

  // Nothing loads until the page is on a stage. An empty `newBaseUrl` takes
  // the store context's more-games address.
  MoreGamesShim(qf::Rect rect2, std::shared_ptr<ICommand> closeCmd, std::shared_ptr<AppContext> context,
                std::string gameId, const std::string& newBaseUrl, Needs needs);
  ~MoreGamesShim() override;
  const char* className() const override { return "MoreGamesShim"; }

  // Releases the web view; runs by itself when the page leaves the stage.
  void dispose();

  // The catalogue's address: base, "/v/2/", platform, "/", game id, ["/", developer], "/".
  const std::string& remoteURL() const { return remoteURL_; }
  // Whether the web view, about to open `address`, would close the page instead.
  static bool isCloseAddress(const std::string& address);
  const qf::Rect& area() const { return area_; }
  const qf::WebView& webView() const { return *webView_; }
  qf::WebView& webView() { return *webView_; }
  const qf::TextField& status() const { return *txtStatus_; }
  bool hadError() const { return hadError_; }
  bool pictureMode() const { return picture_ != nullptr; }

private:
  void onAddedToStage();
  void showPicture();
  void onComplete();
  void onError();
  void onLocationChanging(qf::Event& e);
  void setStatus(const std::string& text);
  void close();

  Needs needs_;
  std::shared_ptr<ICommand> closeCmd_;
  std::shared_ptr<AppContext> context_;
  std::string gameId_;
  std::string remoteURL_;
  qf::Rect area_;
  std::shared_ptr<qf::WebView> webView_;
  std::shared_ptr<qf::TextField> txtStatus_;
  std::shared_ptr<qf::Sprite> picture_;
  bool hadError_ = false;
  bool disposed_ = false;
  qf::EventListener added_, removed_, tapToClose_, complete_;
};

} // namespace host
