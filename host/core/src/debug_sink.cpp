/*
 * The returned sink holds no state, so copies are interchangeable.
 */
#include "host/core/debug_sink.hpp"

#include "qf/log.hpp"

namespace host {

DebugSink traceDebug() {
  return [](const std::string& text) { qf::log::debug(text); };
}

} // namespace host
