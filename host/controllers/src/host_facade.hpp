#pragma once
// What a hosted game reaches by name: the game wrapper's public operations
// that games may call, and the callback that carries its messages. Both
// outlive the wrapper in the module's statics, so they answer nothing once
// it is gone.
#include "qf/reflect.hpp"

#include <memory>

namespace host {

class GameWrapper;

class HostFacade final : public qf::Reflective, public std::enable_shared_from_this<HostFacade> {
public:
  explicit HostFacade(GameWrapper& wrapper) : wrapper_(&wrapper) {}
  void detach() { wrapper_ = nullptr; }

  // Only the operations in the facade's table exist; anything else reads as
  // null. Every call is traced (category "call"): name, arguments, result.
  bool has(std::string_view member) const override;
  qf::Value call(std::string_view method, const qf::List& args) override;

  // The reader of the game's messages: called with [type, gameId, args].
  qf::Function messageCallback();

private:
  GameWrapper* wrapper_;
};

} // namespace host
