#pragma once
// The log of the controller and the hosted game's parts: level 0 is
// information, any other level an error. The desktop test console shows it.
#include <functional>
#include <string>

namespace host {

using HostLog = std::function<void(const std::string& text, int level)>;

} // namespace host
