#pragma once
// What a device-store server reply says, read whole before anything of it
// is merged: a reply is taken all or nothing.
#include "qf/value.hpp"

#include <string>
#include <string_view>

namespace services::dso {

struct ServerReply {
  enum class Fault { None, Status, NotJson, NoSubObjects };
  Fault fault = Fault::None;
  // For a fault: what was wrong, for the debug log.
  std::string error;
  qf::Object subObjects;
  qf::Object serverSettings;
  // Each entry of `packageNames` as text, in order; empty when it has none.
  qf::List packageNames;
};

// `status`: the HTTP status of the answer. Only a 2xx answer whose body is a
// JSON object with an object under "subObjects" is a reply to merge.
ServerReply readServerReply(int status, std::string_view body);

} // namespace services::dso
