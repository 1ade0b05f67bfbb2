/*
 * Layers canned answers and failures per path over a plain HTTP server. Installing either one
 * registers the same handler for that path, which looks up the current answer and fault when a
 * request arrives, so the two can be set in any order and changed between requests. The handler
 * computes the real reply first and then lets the fault alter or replace it. Answers and faults
 * sit in one shared state under a mutex, while the record of requests stays with the server
 * underneath.
 */
#include "fake_maker_server.hpp"

#include "services/port/server_addresses.hpp"

#include <cctype>
#include <mutex>

namespace qf::fake {
namespace {

constexpr services::MakerServer MAKER_SERVERS[] = {
    services::MakerServer::DeviceStore, services::MakerServer::GameData, services::MakerServer::Coins,
    services::MakerServer::MoreGames, services::MakerServer::DailyFiles, services::MakerServer::HouseAds};

// The view points into the request's target and is valid only as long as that request; "/a" and
// "/a?" both give an empty query.
std::string_view queryOf(const ReceivedRequest& request) {
  std::string_view target = request.target;
  std::size_t mark = target.find('?');
  return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// What a fault turns the real answer into.
Reply faulted(Fault fault, Reply reply) {
  // Cases that break keep the real reply and only change how it is delivered; those that return
  // throw it away, headers included.
  switch (fault) {
  case Fault::None: break;
  case Fault::Silent: reply.late = true; break;
  case Fault::Drop: reply.drop = true; break;
  case Fault::ServerError: return Reply::text("internal server error", 500);
  case Fault::NotJson: return {200, "<html><body>maintenance</body></html>", "text/html"};
  case Fault::Empty: return {200, "", "application/json"};
  case Fault::NoContentLength: reply.noContentLength = true; break;
  case Fault::SlowChunks:
    reply.chunkBytes = FakeMakerServer::SLOW_CHUNK_BYTES;
    reply.chunkPauseMs = FakeMakerServer::SLOW_CHUNK_PAUSE_MS;
    break;
  }
  return reply;
}

} // namespace

std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int high = -1, low = -1;
    // An escape needs two hex digits after the sign: "%2F" gives 2 * 16 + 15 = 47, a slash, while
    // "%4" or "%zz" is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size() && (high = hexDigit(text[i + 1])) >= 0 &&
        (low = hexDigit(text[i + 2])) >= 0) {
      out += char(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> rawQueryPairs(const ReceivedRequest& request) {
  std::vector<std::string> pairs;
  std::string_view query = queryOf(request);
  while (!query.empty()) {
    std::size_t amp = query.find('&');
    pairs.emplace_back(query.substr(0, amp));
    // The last pair has no "&" behind it. "a=1&&b=2" gives three pairs, the middle one empty, but
    // "a=1&" gives just one.
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return pairs;
}

std::map<std::string, std::string> queryFields(const ReceivedRequest& request) {
  std::map<std::string, std::string> fields;
  for (const std::string& pair : rawQueryPairs(request)) {
    std::size_t eq = pair.find('=');
    // Splits at the first "=" before decoding, so an encoded "=" stays inside its name or value. A
    // pair without "=" gets an empty value, and the last of equal names wins.
    fields[percentDecoded(std::string_view(pair).substr(0, eq))] =
        eq == std::string::npos ? "" : percentDecoded(std::string_view(pair).substr(eq + 1));
  }
  return fields;
}

struct FakeMakerServer::State {
  struct PathFault {
    Fault fault = Fault::None;
    int left = ALWAYS;
  };
  std::mutex mutex;
  std::map<std::string, Answer> answers;
  std::map<std::string, PathFault> faults;

  Reply respond(const std::string& path, const ReceivedRequest& request) {
    Answer answer;
    Fault fault = Fault::None;
    {
      std::lock_guard lock(mutex);
      if (auto it = answers.find(path); it != answers.end()) answer = it->second;
      if (auto it = faults.find(path); it != faults.end() && it->second.fault != Fault::None) {
        fault = it->second.fault;
        // A fault set for 2 requests counts 2, 1, 0 and is erased at 0; that second request still
        // fails, as its fault was copied above.
        if (it->second.left != ALWAYS && --it->second.left == 0) faults.erase(it);
      }
    }
    // Runs outside the lock, so an answer may itself install answers or faults. It runs even when
    // the fault then discards its reply.
    Reply reply = answer ? answer(request) : Reply::text("not found", 404);
    return faulted(fault, std::move(reply));
  }
};

FakeMakerServer::FakeMakerServer() : state_(std::make_shared<State>()) {}

FakeMakerServer::~FakeMakerServer() = default;

std::string FakeMakerServer::base() const { return server_.url("/"); }

services::ServerAddresses FakeMakerServer::allMakerServers() const {
  services::ServerAddresses addresses;
  for (services::MakerServer server : MAKER_SERVERS) addresses.setBase(server, base());
  return addresses;
}

void FakeMakerServer::route(const std::string& path) {
  // The handler shares ownership of the state: a request still being served while this object is
  // destroyed keeps it alive, as state_ goes before server_.
  server_.handle(path, [state = state_, path](const ReceivedRequest& request) { return state->respond(path, request); });
}

void FakeMakerServer::answer(const std::string& path, Answer answer) {
  {
    std::lock_guard lock(state_->mutex);
    state_->answers[path] = std::move(answer);
  }
  route(path);
}

void FakeMakerServer::fault(const std::string& path, Fault fault, int times) {
  {
    std::lock_guard lock(state_->mutex);
    // Setting a fault again replaces the old one and restarts its count.
    if (fault == Fault::None || times == 0) state_->faults.erase(path);
    else state_->faults[path] = {fault, times};
  }
  route(path);
}

std::vector<ReceivedRequest> FakeMakerServer::requests() const { return server_.requests(); }

std::vector<ReceivedRequest> FakeMakerServer::requests(const std::string& path) const {
  std::vector<ReceivedRequest> matching;
  // The inner call returns a copy of the record, so moving requests out of it leaves the server's
  // own untouched.
  for (ReceivedRequest& request : server_.requests())
    if (request.path == path) matching.push_back(std::move(request));
  return matching;
}

bool FakeMakerServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
  return server_.waitForRequests(count, limit);
}

} // namespace qf::fake
