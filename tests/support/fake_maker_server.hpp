#pragma once
// The maker's servers as tests see them: one real HTTP server on 127.0.0.1,
// started by the test, that every maker server can be pointed at. It records
// every request, answers each path with the answers installed on it (each
// service's in its own file under maker/), and can be told per path to fail
// in one of the ways a real server or network fails.
#include "fake_server.hpp"

#include "services/port/server_addresses.hpp"

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qf::fake {

enum class Fault {
  None,
  Silent,          // never answers: the client's time-out decides
  Drop,            // closes the connection without a byte of an answer
  ServerError,     // 500 with a text body
  NotJson,         // 200 with a body that is no JSON
  Empty,           // 200 with an empty body
  NoContentLength, // the real answer, without Content-Length, ended by closing
  SlowChunks,      // the real answer, chunked, a few bytes at a time with pauses
};

// The query of a request, each value percent-decoded ("+" stays "+").
std::map<std::string, std::string> queryFields(const ReceivedRequest& request);
// The request's query pairs as sent, in order, not decoded.
std::vector<std::string> rawQueryPairs(const ReceivedRequest& request);
// Percent-decoding of one address component.
std::string percentDecoded(std::string_view text);

class FakeMakerServer {
public:
  using Answer = std::function<Reply(const ReceivedRequest&)>;
  static constexpr int ALWAYS = -1;
  // Pauses and chunk size of SlowChunks.
  static constexpr std::size_t SLOW_CHUNK_BYTES = 7;
  static constexpr int SLOW_CHUNK_PAUSE_MS = 15;

  // Listens on 127.0.0.1 at a free port until destroyed; answers nothing yet
  // (404 for every path).
  FakeMakerServer();
  ~FakeMakerServer();
  FakeMakerServer(const FakeMakerServer&) = delete;
  FakeMakerServer& operator=(const FakeMakerServer&) = delete;

  // "http://127.0.0.1:<port>/": the base to give to ServerAddresses::setBase.
  std::string base() const;
  // Addresses with every maker server (services::MakerServer) pointed here.
  services::ServerAddresses allMakerServers() const;

  // Answers requests of exactly `path` (no query); the last answer wins.
  void answer(const std::string& path, Answer answer);
  // Fails the next `times` requests of `path` (ALWAYS: every one until told
  // otherwise) in that way; Fault::None ends a fault. Counted per request.
  void fault(const std::string& path, Fault fault, int times = ALWAYS);

  // Answers the Silent requests of `path` now, with the real answer (a late
  // reply); from then on a Silent fault on that path no longer holds back.
  void releaseSilent(const std::string& path) { server_.release(path); }

  // Every request so far, in arrival order; or only those of `path`.
  std::vector<ReceivedRequest> requests() const;
  std::vector<ReceivedRequest> requests(const std::string& path) const;
  // Waits (bounded, real time) until at least `count` requests arrived.
  bool waitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

  // The plain server underneath, for what this one does not offer.
  FakeServer& server() { return server_; }

private:
  struct State;
  void route(const std::string& path);
  FakeServer server_;
  std::shared_ptr<State> state_;
};

} // namespace qf::fake
