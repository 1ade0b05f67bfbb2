#include "startup.hpp"

#include "ads/contracts/ad_network_base.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"

#include "qf/log.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

namespace host {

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

Startup::Startup(std::string descriptorXml, ServiceMakers makers, services::ServerAddresses servers)
    : descriptor_(std::move(descriptorXml)), port_(makeHostPort()), settings_(makeDescriptorSettings()),
      adHost_(makeAdHost()), servers_(std::move(servers)), deps_{*port_, *settings_, *adHost_, servers_},
      makers_(std::move(makers)) {}
Startup::~Startup() = default;

std::shared_ptr<Startup> Startup::launch(qf::Stage& stage, std::string descriptorXml, ServiceMakers makers,
                                         services::ServerAddresses servers) {
  std::shared_ptr<Startup> startup(new Startup(std::move(descriptorXml), std::move(makers), std::move(servers)));
  std::weak_ptr<Startup> weak = startup;
  startup->host_ = qf::make<QFGameWrapper>([weak](QFGameWrapper&) {
    if (auto self = weak.lock()) self->initialStage();
  });
  stage.addChild(startup->host_);
  return startup;
}

void Startup::initialStage() {
  std::string error;
  if (!ALSettings::loadXML(descriptor_, &error)) qf::log::error("descriptor: " + error);
  traceSettings();

  host_->setDebugOutput(ALSettings::is("dbg", "true"), ALSettings::is("dbg", "true") || ALSettings::is("dbg", "logcat"));

  const qf::Stage& stage = *host_->stage();
  int width = stage.stageWidth(), height = stage.stageHeight();
  QFGameWrapper::originalScreenRect = {0, 0, double(width), double(height)};
  host_->textDebug("Screen size:" + std::to_string(width) + " x " + std::to_string(height));
  QFGameWrapper::ORIENTATION = width > height ? "landscape" : "portrait";
  host_->textDebug("Orientation:" + QFGameWrapper::ORIENTATION);

  createServices();
  showLoadingText();
  immediateStartup();
}

void Startup::createServices() {
  HostServices& services = QFGameWrapper::services;
  services.tracking = makers_.tracking(deps_);
  services.retention = makers_.retention(deps_);
  services.sharing = makers_.sharing(deps_);
  // Services reached through static facades: there from the start.
  services.gameData = makers_.gameData(deps_);
  services.overlays = makers_.overlays(deps_);
  services.fileStorage = makers_.fileStorage(deps_);
  services.coins = makers_.coins(deps_);
  services.notifications = makers_.notifications(deps_);
  services.banner = makers_.banner(deps_);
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

std::string Startup::contextText() const { return ALSettings::getSetting("ctx").value_or(""); }

bool Startup::murvaneOnGooglePlay() const { return ALSettings::has("zpk") && ALSettings::is("ctx", "googleplay"); }

} // namespace host
