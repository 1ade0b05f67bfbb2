#pragma once
// An ad network's SDK as its adapter reaches it: the native extension
// "com.quillfern.sdk.<network>" (on a desktop a simulated one, see
// docs/simulated-extensions.md). Without it the adapter cannot be made.
// Status events reach the handler of their code, with their level as payload.
#include "qf/native_extension.hpp"
#include "qf/value.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace services {
class HostPort;
}

namespace ads {

class NetworkSdk {
public:
  static constexpr const char* EXTENSION_PREFIX = "com.quillfern.sdk.";
  using Handler = std::function<void(const std::string& level)>;

  // Throws std::runtime_error when the SDK is missing. Failed calls are
  // written to `port`'s debug log.
  NetworkSdk(services::HostPort& port, const std::string& network);
  ~NetworkSdk();
  NetworkSdk(const NetworkSdk&) = delete;
  NetworkSdk& operator=(const NetworkSdk&) = delete;

  // Each call names the positions of the keys and ids among its arguments,
  // which no trace line shows (qf::NativeExtension::call).
  // While the adapter is made: the SDK's error reaches the caller, so an
  // adapter whose SDK fails to start is not made.
  qf::Value start(const std::string& function, const qf::List& args = {}, const qf::SecretArgs& secretArgs = {});
  // Once it runs (shows, events, timers): a failing call is written to the
  // debug log and answers null, so no SDK fault reaches the game or the loop.
  qf::Value call(const std::string& function, const qf::List& args = {}, const qf::SecretArgs& secretArgs = {});
  // The same, false when the call failed.
  bool attempt(const std::string& function, const qf::List& args = {});
  // An answer read as a flag; a failing call counts as no.
  bool ask(const std::string& function, const qf::List& args = {});
  // One handler per code, a later one replacing it; `any` hears every code.
  void on(const std::string& code, Handler handler);
  void onAny(std::function<void(const std::string& code, const std::string& level)> any);

private:
  bool attempt(const std::string& function, const qf::List& args, const qf::SecretArgs& secretArgs,
               qf::Value* answer);
  services::HostPort& port_;
  std::shared_ptr<qf::NativeExtension> extension_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::function<void(const std::string&, const std::string&)> any_;
};

} // namespace ads
