/*
 * Builds the start-up with what it owns and runs the initial stage, from tracing the settings and
 * recording the screen to making the first services and going on to the immediate start-up. launch
 * sets up the port, ad host and deps before the wrapper, whose callback enters initialStage.
 * Services land in services_ one by one, so a maker sees only those made before it.
 */
#include "startup.hpp"

#include "overlay_host.hpp"

#include "ads/contracts/ad_network_base.hpp"
#include "host/controllers/app_controller.hpp"
#include "host/core/app_context.hpp"
#include "host/core/qf_game_wrapper.hpp"

#include "qf/log.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

namespace host {

// Runs a step and turns an exception into text. No value means success; an exception with an empty
// message still gives a value, so test for presence, not emptiness.
std::optional<std::string> attempt(const std::function<void()>& step) {
  try {
    step();
    return std::nullopt;
  } catch (const std::exception& e) {
    return std::string(e.what());
  } catch (...) {
    return std::string("unknown error");
  }
}

// The view keeps a reference, so it is built over the member settings_, not the parameter, which
// has been moved from by then.
Startup::Startup(ALSettings settings, ServiceMakers makers, LaunchOptions options)
    : settings_(std::move(settings)), makers_(std::move(makers)), options_(std::move(options)),
      settingsView_(makeSettingsView(settings_)) {}
Startup::~Startup() = default;

std::shared_ptr<Startup> Startup::launch(qf::Stage& stage, ALSettings settings, ServiceMakers makers,
                                         LaunchOptions options) {
  std::shared_ptr<Startup> startup(new Startup(std::move(settings), std::move(makers), std::move(options)));
  // Only now is there a start-up to hold a weak_ptr to.
  startup->port_ = makeHostPort(startup);
  startup->adHost_ = makeAdHost(startup);
  // ServiceDeps holds references, so their targets must exist by now and must not be replaced
  // while deps_ is in use.
  startup->deps_.emplace(ServiceDeps{*startup->port_, *startup->settingsView_, *startup->adHost_,
                                     startup->options_.servers});
  std::weak_ptr<Startup> weak = startup;
  startup->host_ = qf::make<QFGameWrapper>([weak](QFGameWrapper&) {
    if (auto self = weak.lock()) self->initialStage();
  });
  // Comes after host_ is assigned, because initialStage dereferences host_ and its stage.
  stage.addChild(startup->host_);
  return startup;
}

void Startup::endRun() {
  // The controller is let go while the services are still in place.
  controller_.reset();
  services_ = {};
}

HostRun Startup::run() { return {*host_, settings_, gameConfig_, services_, host_->debugSink()}; }

void Startup::initialStage() {
  traceSettings(settings_);

  // dbg=true passes true twice; dbg=logcat passes false, then true.
  host_->setDebugOutput(settings_.is("dbg", "true"), settings_.is("dbg", "true") || settings_.is("dbg", "logcat"));

  const qf::Stage& stage = *host_->stage();
  int width = stage.stageWidth(), height = stage.stageHeight();
  host_->originalScreenRect = {0, 0, double(width), double(height)};
  host_->textDebug("Screen size:" + std::to_string(width) + " x " + std::to_string(height));
  // A square screen counts as portrait.
  host_->orientation = width > height ? "landscape" : "portrait";
  host_->textDebug("Orientation:" + host_->orientation);

  createServices();
  showLoadingText();
  immediateStartup();
}

void Startup::createServices() {
  HostServices& services = services_;
  const ServiceDeps& deps = *deps_;
  services.tracking = makers_.tracking(deps);
  services.retention = makers_.retention(deps, services);
  services.sharing = makers_.sharing(deps);
  // Services reached through static facades: there from the start.
  services.gameData = makers_.gameData(deps);
  services.overlays = makers_.overlays(deps, overlayHost(weak_from_this()));
  services.fileStorage = makers_.fileStorage(deps);
  services.coins = makers_.coins(deps);
  services.notifications = makers_.notifications(deps);
  services.banner = makers_.banner(deps);
}

void Startup::showLoadingText() {
  loadingText_ = qf::make<qf::TextField>();
  loadingText_->name = "loadingText";
  loadingText_->selectable = false;
  loadingText_->embedFonts = true;
  loadingText_->autoSize = qf::AutoSize::Left;
  loadingText_->defaultTextFormat.font = "Cooper Black";
  loadingText_->defaultTextFormat.size = 16;
  loadingText_->defaultTextFormat.color = 0xFFFFFF;
  loadingText_->setText("Loading...");
  host_->addChild(loadingText_);
}

std::string Startup::contextText() const { return settings_.getSetting("ctx").value_or(""); }

// The presence of zpk is enough, whatever its value, but ctx must be googleplay.
bool Startup::murvaneOnGooglePlay() const { return settings_.has("zpk") && settings_.is("ctx", "googleplay"); }

} // namespace host
