/*
 * Builds the API's events on top of qf::Event and gives them a copy and a text form. A clone is
 * made afresh from the type and the two flags, so its platform starts empty.
 */
#include "qfgameapi/QFGameEvent.hpp"

namespace QF_HOSTAPI_NS {

QFGameEvent::QFGameEvent(std::string type, bool bubbles, bool cancelable)
    : qf::Event(std::move(type), bubbles, cancelable) {}

std::unique_ptr<QFGameEvent> QFGameEvent::clone() const {
  return std::make_unique<QFGameEvent>(type(), bubbles(), cancelable());
}

std::string QFGameEvent::toString() const {
  auto flag = [](bool b) { return b ? "true" : "false"; };
  // The phase is cast to int so that it prints as a number, such as eventPhase=2.
  return "[QFGameEvent type=\"" + type() + "\" bubbles=" + flag(bubbles()) + " cancelable=" + flag(cancelable()) +
         " eventPhase=" + std::to_string(int(eventPhase())) + "]";
}

} // namespace QF_HOSTAPI_NS
