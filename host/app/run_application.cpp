/*
 * Takes a run from command-line options to an exit code. Folders come first, then server
 * addresses, descriptor and module check, and only then the shell, whose start callback launches
 * the application. Exit code 2 means bad server settings or an unreadable descriptor file, 1 a
 * refused descriptor, a missing module or a failed game; otherwise the shell's own code is
 * returned.
 */
#include "run_application.hpp"

#include "descriptor_file.hpp"
#include "hosted_module.hpp"
#include "host/controllers/app_controller.hpp"
#include "host/controllers/packaged_game.hpp"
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
  // Once something has failed, the && skips the remaining settings, so the message printed belongs
  // to the first failure.
  for (const std::string& setting : serverSettings) ok = ok && servers.applySetting(setting, &fault);
  if (!ok) std::cerr << "qfhost: " << fault << "\n";
  return ok;
}

} // namespace

int runApplication(const qf::ShellOptions& options, const std::vector<std::string>& serverSettings,
                   bool consoleRequested) {
  using qf::Files;
  // Must precede the server and descriptor lookups, which both start from the application folder.
  if (!options.appDir.empty()) Files::setApplicationFolder(options.appDir);
  if (!options.storage.empty()) Files::setStorageFolder(options.storage);
  if (!options.documents.empty()) Files::setDocumentsFolder(options.documents);
  services::ServerAddresses servers;
  if (!pointServers(servers, Files::folder(Files::Root::Application), serverSettings)) return 2;

  std::filesystem::path file = options.descriptor.empty()
                                   ? defaultDescriptor(Files::folder(Files::Root::Application))
                                   : std::filesystem::path(options.descriptor);
  DescriptorFault fault;
  auto settings = readDescriptor(file, &fault);
  if (!settings) {
    std::cerr << "qfhost: descriptor " << file.string() << ": " << fault.text << "\n";
    return fault.unreadableFile ? 2 : 1;
  }
  // The addresses move into the launch options here, so the local servers object must not be used
  // afterwards.
  LaunchOptions launchOptions{consoleRequested, PackagedGame::fileFor(file), std::move(servers)};
  if (auto missing = missingHostedModule(Files::folder(Files::Root::Application), *settings, launchOptions.gameModule)) {
    std::cerr << "qfhost: descriptor " << file.string() << ": " << *missing << "\n";
    return 1;
  }
  // Set only once the descriptor and module have passed, so a refused run never takes on the
  // application's id.
  Files::setApplicationId(settings->applicationId());
  qf::Application::instance().applicationId = settings->applicationId();

  // Declared outside the callback so that the launched application is still there to be questioned
  // and ended after the shell returns.
  std::shared_ptr<Startup> startup;
  qf::ShellApp app;
  app.background = 0x000000;
  app.start = [&](qf::Stage& stage) {
    startup = Startup::launch(stage, *settings, ServiceMakers::standIns(), launchOptions);
    return true;
  };
  int code = qf::runShell(options, app);
  // A build whose game could not be used failed, whether the player quit
  // from the error or the run ended otherwise.
  if (code == 0 && startup && startup->controller() && startup->controller()->runFailed()) code = 1;
  // Follows the runFailed check, which needs the controller as the run left it.
  if (startup) startup->endRun();
  // Comes after endRun so that work posted while the run ends is covered too.
  qf::Loop::instance().finishPostedWork();
  return code;
}

} // namespace host
