#pragma once
// The host's end of the channel to one hosted module: the module's API class,
// reached by member name, and the host's callback for the game's messages.
#include "qf/reflect.hpp"
#include "qf/value.hpp"

#include <memory>
#include <string>

namespace host {

class ApiProxy {
public:
  // The API class as the module exposes it under its qualified name.
  static constexpr const char* API_CLASS_NAME = "com.quillfern.qfgameapi.QFGameAPI";

  ApiProxy(std::shared_ptr<qf::Reflective> apiClass, qf::Function apiCallback);

  // The host is ready: hands the API its callback ("__containerReady"). A
  // game that is ready already answers inside this call.
  void tellGameAPIReady();
  // The module is about to be unloaded: the API drops every listener the
  // game added through it ("__dispose"), when the class has that member.
  void dispose();
  // One host message ("__onContainerMessage" with the type and [0]).
  void notifyGame(const std::string& event);

  const std::shared_ptr<qf::Reflective>& apiClass() const { return apiClass_; }

private:
  std::shared_ptr<qf::Reflective> apiClass_;
  qf::Function apiCallback_;
};

} // namespace host
