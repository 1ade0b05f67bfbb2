#pragma once
// HTTP requests on libcurl's multi interface, polled by the event loop.
//
// Every completion arrives on a later turn of the loop, never inside the call
// that sent. Callbacks belong to the module (domain) that made them: when that
// module stops, its requests are dropped and nothing more is delivered.
#include "qf/domain.hpp"
#include "qf/value.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qf {

// Header lines in the order they are sent or were received.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post };

// How a request ended. Ok means an HTTP response arrived, whatever its status
// (a 500 is Ok with status 500). Cancelled is never delivered: a cancelled
// request calls nothing; it names the outcome in the trace.
enum class HttpOutcome { Ok, IoError, SecurityError, Cancelled };
const char* toString(HttpOutcome outcome);

struct HttpResponse {
  int status = 0;        // 0 when no response arrived
  HttpHeaders headers;   // of the final response (after redirects), in order
  Bytes body;
  std::string url;       // the address that answered (after redirects)
  std::string error;     // what went wrong, for outcomes other than Ok
  // The body passed HttpOptions::maxBodyBytes and the transfer was cut there
  // (an IoError): a reply no reader takes, rather than a broken network.
  bool tooLong = false;
  std::string text() const { return std::string(body.begin(), body.end()); }
  // The first header of that name (compared ignoring case).
  std::optional<std::string> header(std::string_view name) const;
};

struct HttpOptions {
  // Whole-transfer limit on the real clock.
  std::int64_t timeoutMs = 30000;
  int maxRedirects = 5;
  // A reply body longer than this ends the transfer as an I/O error as soon
  // as it passes the limit, so a server cannot make us hold more; -1: no limit.
  std::int64_t maxBodyBytes = -1;
};

// Names one request in flight; copies name the same request.
class HttpHandle {
public:
  HttpHandle() = default;
  // Drops the request: nothing is delivered for it afterwards.
  void cancel() const;
  // Whether the request has not yet completed, failed or been cancelled.
  bool pending() const;
  std::uint64_t id() const { return id_; }

private:
  friend class HttpRequest;
  explicit HttpHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

class HttpRequest {
public:
  using Completion = Callback<HttpOutcome, const HttpResponse&>;
  // Bytes received so far and the announced total (-1 when unknown).
  using Progress = Callback<std::int64_t, std::int64_t>;

  // Only http and https are sent; any other scheme (and a redirect to one, or
  // a TLS failure) ends with SecurityError.
  static HttpHandle send(HttpMethod method, const std::string& url, HttpHeaders headers, Bytes body,
                         Completion onComplete, Progress onProgress = {}, HttpOptions options = {});
  static HttpHandle get(const std::string& url, Completion onComplete, HttpHeaders headers = {}) {
    return send(HttpMethod::Get, url, std::move(headers), {}, std::move(onComplete));
  }

  // The certificate authorities of this PEM file are trusted in place of the
  // system's (tests with a server of their own); empty: the system's again.
  static void trustOnlyAuthoritiesIn(std::string pemFile);

  static std::size_t pendingCount();
  // Waits up to `maxMs` for network activity of requests in flight; returns
  // at once when there are none or a result is waiting to be delivered. Lets
  // an idle loop (or a test) sleep on the sockets instead of spinning.
  static void waitForActivity(int maxMs);
};

// Whether the address's host is "example" or lies under ".example", the
// names kept for examples (RFC 2606): nothing there ever answers, so a
// client that was given one sends nothing and fails as for a silent server.
bool isExampleAddress(std::string_view url);

} // namespace qf
