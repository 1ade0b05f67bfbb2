#include "run_application.hpp"

#include "descriptor_file.hpp"
#include "hosted_module.hpp"
#include "host/controllers/app_controller.hpp"
#include "host/controllers/packaged_game.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"
#include "startup/startup.hpp"

#include "services/port/server_addresses.hpp"

#include "qf/application.hpp"
#include "qf/files.hpp"
#include "qf/loop.hpp"
#include "qf/shell.hpp"

#include <iostream>

namespace host {

namespace {

bool pointServers(services::ServerAddresses& servers, const std::filesystem::path& appFolder,
                  const std::vector<std::string>& serverSettings) {
  std::string fault;
  bool ok = servers.applyFile(appFolder / "servers.json", &fault);
  for (const std::string& setting : serverSettings) ok = ok && servers.applySetting(setting, &fault);
  if (!ok) std::cerr << "qfhost: " << fault << "\n";
  return ok;
}

} // namespace

int runApplication(const qf::ShellOptions& options, const std::vector<std::string>& serverSettings) {
  using qf::Files;
  if (!options.appDir.empty()) Files::setApplicationFolder(options.appDir);
  if (!options.storage.empty()) Files::setStorageFolder(options.storage);
  if (!options.documents.empty()) Files::setDocumentsFolder(options.documents);
  services::ServerAddresses servers;
  if (!pointServers(servers, Files::folder(Files::Root::Application), serverSettings)) return 2;

  std::filesystem::path file = options.descriptor.empty()
                                   ? defaultDescriptor(Files::folder(Files::Root::Application))
                                   : std::filesystem::path(options.descriptor);
  std::string fault;
  auto descriptor = readDescriptor(file, &fault);
  if (!descriptor) {
    std::cerr << "qfhost: descriptor " << file.string() << ": " << fault << "\n";
    return 1;
  }
  PackagedGame::nameAfterDescriptor(file);
  if (auto missing = missingHostedModule(Files::folder(Files::Root::Application))) {
    std::cerr << "qfhost: descriptor " << file.string() << ": " << *missing << "\n";
    return 1;
  }
  Files::setApplicationId(ALSettings::applicationId());
  qf::Application::instance().applicationId = ALSettings::applicationId();

  std::shared_ptr<Startup> startup;
  qf::ShellApp app;
  app.background = 0x000000;
  app.start = [&](qf::Stage& stage) {
    startup = Startup::launch(stage, *descriptor, ServiceMakers::standIns(), servers);
    return true;
  };
  int code = qf::runShell(options, app);
  // A build whose game could not be used failed, whether the player quit
  // from the error or the run ended otherwise.
  if (code == 0 && QFGameWrapper::appController && QFGameWrapper::appController->runFailed()) code = 1;
  // The controller lets go of its game and its timers, and the services of
  // theirs, while the loop still exists.
  QFGameWrapper::appController.reset();
  QFGameWrapper::services = {};
  qf::Loop::instance().finishPostedWork();
  return code;
}

} // namespace host
