#include "startup.hpp"

#include "ads/ad_network_base.hpp"
#include "host/qf_game_wrapper.hpp"
#include "host/settings.hpp"
#include "services/easy_push_notification_manager.hpp"
#include "services/quick_launch_manager.hpp"
#include "services/retention_manager.hpp"
#include "services/sharing_manager.hpp"
#include "services/tracking_manager.hpp"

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

Startup::Startup(std::string descriptorXml) : descriptor_(std::move(descriptorXml)) {}
Startup::~Startup() = default;

std::shared_ptr<Startup> Startup::launch(qf::Stage& stage, std::string descriptorXml) {
  std::shared_ptr<Startup> startup(new Startup(std::move(descriptorXml)));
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

  services::TrackingManager::getInstance();
  services::RetentionManager::getInstance();
  sharing_ = std::make_unique<services::SharingManager>();

  showLoadingText();
  immediateStartup();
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
