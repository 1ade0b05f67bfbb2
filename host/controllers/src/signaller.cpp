#include "host/controllers/signaller.hpp"

namespace host {

void Signaller::dispatch(const std::string& type) const {
  // A receiver may bind another one while it runs; that one hears the next message.
  const std::size_t bound = callbacks_.size();
  for (std::size_t i = 0; i < bound; ++i) {
    Callback receiver = callbacks_[i];
    receiver(type);
  }
}

} // namespace host
