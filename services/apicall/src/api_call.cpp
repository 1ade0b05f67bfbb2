/*
 * Builds the address of a GET, sends it and steers the reply to one of the two handlers. send()
 * logs the masked address before start() hands the request over together with a callback that owns
 * the call, so the object lives on when the caller drops it. The callback checks for a cut-off
 * body, a failed transfer, a status outside 2xx, unreadable JSON and the error key, in that order.
 * Unreadable or cut-off replies end in dropReply(), which leaves a trace line only; the other ends
 * go through finish().
 */
#include "services/apicall/api_call.hpp"

#include "services/port/host_port.hpp"
#include "services/json/json_values.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/http.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/percent_encoding.hpp"

#include <array>
#include <cstdint>

namespace services {
namespace {

// Fields whose values are the player's or a login's, kept out of every line.
bool isHidden(std::string_view key) {
  static constexpr std::array<std::string_view, 4> HIDDEN_KEYS{"auth", "email", "name", "install_secret"};
  for (std::string_view hidden : HIDDEN_KEYS)
    if (key == hidden) return true;
  return false;
}

// The sent and the shown address come from the same code, so they differ only in the values that
// are hidden. With no fields the address still ends in "?".
std::string buildAddress(const std::string& base, const std::string& call, const APIFields& fields, bool shown) {
  std::string address = base + "api/" + call + "?";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) address += '&';
    const auto& [key, value] = fields[i];
    address += APICall::encodeComponent(key) + "=";
    // The key stays readable, and the marker goes in unencoded, with its space and brackets.
    address += shown && isHidden(key) ? std::string(APICall::HIDDEN) : APICall::encodeComponent(value);
  }
  return address;
}

// Replies are read only as far as parseJson takes them, so a longer one is
// cut off as it arrives rather than held whole and refused after.
constexpr std::int64_t MAX_REPLY_BYTES = std::int64_t(MAX_JSON_BYTES);

qf::HttpOptions replyOptions() {
  qf::HttpOptions options;
  options.maxBodyBytes = MAX_REPLY_BYTES;
  return options;
}

void dropReply(const std::string& call, const std::string& why) {
  qf::trace::write("api", call + " reply dropped: " + why);
}

qf::Value errorObject(std::string what) {
  qf::Object error;
  error.set("error", std::move(what));
  return error;
}

} // namespace

std::string APICall::encodeComponent(std::string_view text) { return qf::encodeURIComponent(text); }

std::string APICall::addressOf(const std::string& base, const std::string& call, const APIFields& fields) {
  return buildAddress(base, call, fields, false);
}

std::string APICall::shownAddressOf(const std::string& base, const std::string& call, const APIFields& fields) {
  return buildAddress(base, call, fields, true);
}

std::shared_ptr<APICall> APICall::send(HostPort& port, const std::string& base, const std::string& call,
                                       const APIFields& fields, ErrorKey errorKey) {
  // The constructor is private, which rules out make_shared. The shared_ptr must exist before
  // start(), which calls shared_from_this().
  std::shared_ptr<APICall> made(new APICall(call, addressOf(base, call, fields), errorKey));
  std::string shown = shownAddressOf(base, call, fields);
  port.textDebug("[APICall] " + shown);
  qf::trace::write("api", "send " + shown);
  made->start();
  return made;
}

APICall& APICall::onSuccess(Handler handler) {
  onSuccess_ = std::move(handler);
  return *this;
}

APICall& APICall::onError(Handler handler) {
  onError_ = std::move(handler);
  return *this;
}

void APICall::start() {
  // The call keeps itself until its reply is handled, as host code: a game
  // that made it may go, the statistic still reaches the server.
  qf::Domain::Scope hostCode(nullptr);
  if (isPlaceholderAddress(address_)) {
    qf::trace::write("api", call_ + " failed: no server configured");
    // Posted rather than finished here, because send() has not returned yet and the caller's
    // handlers are not attached.
    qf::Loop::instance().post([self = shared_from_this()] { self->finish(errorObject("no server configured"), true); });
    return;
  }
  auto onReply = [self = shared_from_this()](qf::HttpOutcome outcome, const qf::HttpResponse& response) {
    // Tested before the outcome, so that a body cut off at the limit is dropped whatever outcome
    // comes with it, and onError is not called.
    if (response.tooLong) return dropReply(self->call_, response.error);
    if (outcome != qf::HttpOutcome::Ok) {
      // The transfer's own text is preferred; the outcome's name stands in when there is none.
      std::string why = response.error.empty() ? qf::toString(outcome) : response.error;
      qf::trace::write("api", self->call_ + " failed: " + why);
      return self->finish(errorObject(why), true);
    }
    if (response.status < 200 || response.status > 299) {
      qf::trace::write("api", self->call_ + " failed: HTTP " + std::to_string(response.status));
      return self->finish(errorObject("HTTP " + std::to_string(response.status)), true);
    }
    std::string why;
    std::optional<qf::Value> reply = parseJson(response.text(), &why);
    if (!reply) return dropReply(self->call_, why);
    bool failed = self->isError(*reply);
    qf::trace::write("api", self->call_ + (failed ? " error" : " success"));
    self->finish(*reply, failed);
  };
  qf::HttpRequest::send(qf::HttpMethod::Get, address_, {}, {}, std::move(onReply), {}, replyOptions());
}

bool APICall::isError(const qf::Value& reply) const {
  // Only a key of the reply object itself counts. A list, a plain value or an "error" nested
  // deeper is a success.
  if (!reply.isObject() || !reply.object().has("error")) return false;
  // {"error":null} is an error under Present and a success under NotNull, while {"error":false} is
  // an error under both, since false is not null.
  return errorKey_ == ErrorKey::Present || !reply.get("error").isNull();
}

void APICall::finish(const qf::Value& reply, bool failed) {
  // Either handler may be unset, and the reply is then let go without a word.
  const Handler& handler = failed ? onError_ : onSuccess_;
  if (handler) handler(reply);
}

} // namespace services
