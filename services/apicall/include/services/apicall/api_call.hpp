#pragma once
// One call of a maker server's "/api/" interface: a GET of
// "<base>api/<call>?<pairs>" whose JSON reply goes to one of two optional
// handlers. Each call is its own object; it is sent when made, and the
// reply arrives on a later turn, so handlers attached right after making it
// are in time. Nothing is retried, queued or cached.
//
// Trace category "api": the address sent (values of `auth`, `email`, `name`
// and `install_secret` shown as "(not shown)") and how the call ended, never the reply's
// contents. The debug line "[APICall] <address>" hides the same values.
#include "qf/value.hpp"
#include "qf/domain.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

class HostPort;

// The call's fields in the order they are sent; values as text.
using APIFields = std::vector<std::pair<std::string, std::string>>;

class APICall : public std::enable_shared_from_this<APICall> {
public:
  // The reply object, or one whose key "error" tells what failed.
  using Handler = qf::Callback<const qf::Value&>;
  static constexpr std::string_view HIDDEN = "(not shown)";
  // What makes a reply an error: the key "error" whatever it holds (the
  // game-data server), or only a value other than null there (the coins
  // server, which sends "error": null with its successes).
  enum class ErrorKey { Present, NotNull };

  // Sends the call to the server at `base` (ending in "/"); the debug line goes to `port`.
  static std::shared_ptr<APICall> send(HostPort& port, const std::string& base, const std::string& call,
                                       const APIFields& fields, ErrorKey errorKey = ErrorKey::Present);

  // A reply that is no error (see ErrorKey) goes to `onSuccess`; one that is
  // to `onError` whole. A failed transfer or an answer that is
  // not 2xx goes to `onError` as {"error": "<what failed>"}, and so does a
  // call to a placeholder server (under ".example"), which is never sent. A
  // body that is no JSON, or larger or deeper than services/json_values.hpp
  // reads, calls neither; a larger one is cut off as it arrives.
  APICall& onSuccess(Handler handler);
  APICall& onError(Handler handler);

  const std::string& address() const { return address_; }

  // "<base>api/<call>?k=v&...", each key and value encoded as a URI component.
  static std::string addressOf(const std::string& base, const std::string& call, const APIFields& fields);
  // The address as the trace and the debug line show it.
  static std::string shownAddressOf(const std::string& base, const std::string& call, const APIFields& fields);
  // Percent-encoding of a URI component: all but A-Z a-z 0-9 - _ . ! ~ * ' ( ).
  static std::string encodeComponent(std::string_view text);

private:
  APICall(std::string call, std::string address, ErrorKey errorKey)
      : call_(std::move(call)), address_(std::move(address)), errorKey_(errorKey) {}
  bool isError(const qf::Value& reply) const;
  void start();
  void finish(const qf::Value& reply, bool failed);

  std::string call_, address_;
  ErrorKey errorKey_;
  Handler onSuccess_, onError_;
};

} // namespace services
