#pragma once
// Hands the type of every game message on to whoever bound to it (the
// controller), in the order of binding, after the game wrapper's own handling.
#include <functional>
#include <string>
#include <vector>

namespace host {

class Signaller {
public:
  using Callback = std::function<void(const std::string& type)>;
  // No check for duplicates; nothing is ever unbound.
  void bind(Callback callback) { callbacks_.push_back(std::move(callback)); }
  void dispatch(const std::string& type) const;

private:
  std::vector<Callback> callbacks_;
};

} // namespace host
