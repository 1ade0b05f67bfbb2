#pragma once
// Where a part of the host writes its debug lines: handed to it when it is
// made. The host object's sink reaches the trace, and the device log and the
// on-screen field as setting `dbg` asks; a part made without a host object
// writes to the trace alone.
#include <functional>
#include <string>

namespace host {

using DebugSink = std::function<void(const std::string& text)>;

// The trace alone (category "debug").
DebugSink traceDebug();

} // namespace host
