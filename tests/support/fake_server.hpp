#pragma once
// Fake servers for tests: a real HTTP server on 127.0.0.1 (cpp-httplib, kept
// out of this header) that records every request with its header lines in
// wire order and can answer late, fail or close early; a server that answers
// with junk; and a port nothing listens on.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace qf::fake {

using HeaderLines = std::vector<std::pair<std::string, std::string>>;

struct ReceivedRequest {
  std::string method;
  std::string target; // path and query as sent
  std::string path;   // without the query
  HeaderLines headers; // as on the wire, in order
  std::string body;
  // The first header of that name (ignoring case); empty when absent.
  std::string header(std::string_view name) const;
};

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  HeaderLines headers;
  // Waits until release(path) before answering.
  bool late = false;
  // Announces the whole body, sends the first half, then closes.
  bool closeEarly = false;
  // Closes the connection without sending a byte of an answer.
  bool drop = false;
  // Sends the body without Content-Length, ending it by closing the connection.
  bool noContentLength = false;
  // Sends the body in chunks of `chunkBytes`, `chunkPauseMs` apart (0: at once, whole).
  std::size_t chunkBytes = 0;
  int chunkPauseMs = 0;

  static Reply text(std::string body, int status = 200) { return {status, std::move(body)}; }
  static Reply json(std::string body) { return {200, std::move(body), "application/json"}; }
  static Reply redirect(std::string location, int status = 302) {
    return {status, {}, "text/plain", {{"Location", std::move(location)}}};
  }
};

class FakeServer {
public:
  // Listens on 127.0.0.1 at a free port, with TCP_NODELAY, until destroyed.
  FakeServer();
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  int port() const;
  // "http://127.0.0.1:<port>" followed by `target`.
  std::string url(std::string_view target = "/") const;

  // Answers every method at exactly `path` (no query); the last setting wins.
  // Paths without an answer get 404.
  void reply(const std::string& path, Reply reply);
  void handle(const std::string& path, std::function<Reply(const ReceivedRequest&)> handler);
  // Lets the late answers of `path` go, those waiting and those to come.
  void release(const std::string& path);

  // Everything received so far, in arrival order.
  std::vector<ReceivedRequest> requests() const;
  // Waits (bounded) until at least `count` requests arrived; false on time-out.
  bool waitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

// Accepts connections on 127.0.0.1 and answers each with `junk`, then closes.
class GarbageServer {
public:
  explicit GarbageServer(std::string junk = "\x01\x02 this is not HTTP \xff\xfe\r\n\r\n");
  ~GarbageServer();
  GarbageServer(const GarbageServer&) = delete;
  GarbageServer& operator=(const GarbageServer&) = delete;
  int port() const { return port_; }
  std::string url(std::string_view target = "/") const;

private:
  void serve();
  int listener_ = -1, wake_[2] = {-1, -1}, port_ = 0;
  std::string junk_;
  std::thread thread_;
};

// A port on 127.0.0.1 that refuses connections.
int refusingPort();

} // namespace qf::fake
