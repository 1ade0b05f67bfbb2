#include "host/controllers/api_proxy.hpp"

#include "qf/log.hpp"

namespace host {

ApiProxy::ApiProxy(std::shared_ptr<qf::Reflective> apiClass, qf::Function apiCallback)
    : apiClass_(std::move(apiClass)), apiCallback_(std::move(apiCallback)) {}

// Each call holds the class itself: the game may end its own hosting inside
// the call, and the proxy with it.

void ApiProxy::tellGameAPIReady() {
  std::shared_ptr<qf::Reflective> api = apiClass_;
  api->call("__containerReady", {apiCallback_});
}

void ApiProxy::dispose() {
  std::shared_ptr<qf::Reflective> api = apiClass_;
  if (api->has("__dispose")) api->call("__dispose", {});
}

void ApiProxy::notifyGame(const std::string& event) {
  std::shared_ptr<qf::Reflective> api = apiClass_;
  qf::List args{0};
  qf::trace::write("host>game", event + " " + qf::Value(args).debugString());
  api->call("__onContainerMessage", {event, args});
}

} // namespace host
