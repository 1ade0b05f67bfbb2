/*
 * Real servers on the loopback address for testing HTTP clients: one that records requests and
 * gives scripted replies, one that sends fixed junk, and a port that refuses. In the first, a
 * worker thread reads a connection through a recording stream, leaves the raw head in a
 * thread-local, and the catch-all handler turns it into a stored request before looking up the
 * route. One mutex and one condition variable tie workers, test and shutdown together: arrivals,
 * releases and stopping all signal the same variable.
 */
#include "fake_server.hpp"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

namespace qf::fake {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Ranges of different length compare unequal. The unsigned parameters matter because tolower is
  // undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void setNoDelay(int sock) {
  int on = 1;
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool waitFor(int sock, short events, time_t sec, time_t usec) {
  pollfd p{sock, events, 0};
  // Turns the time into whole milliseconds, so 0 s and 20000 us is 20 ms and anything under 1000
  // us does not wait at all. A time-out and a failed poll both give false.
  return ::poll(&p, 1, int(sec * 1000 + usec / 1000)) > 0;
}

void addressOf(int sock, bool peer, std::string& ip, int& port) {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  // On failure ip and port keep what the caller put there. The address is read as IPv4, which is
  // all these servers bind.
  if ((peer ? getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len)
            : getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len)) != 0)
    return;
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
  ip = text;
  port = ntohs(addr.sin_port);
}

// A socket stream that keeps a copy of every byte the server reads, so the
// request head can be seen as it came over the wire (httplib keeps headers
// sorted by name, which loses their order).
class RecordingStream final : public httplib::Stream {
public:
  RecordingStream(int sock, time_t readSec, time_t readUsec, time_t writeSec, time_t writeUsec)
      : sock_(sock), readSec_(readSec), readUsec_(readUsec), writeSec_(writeSec), writeUsec_(writeUsec) {}

  // Bytes already taken from the socket no longer show up in poll, so the buffer has to be asked
  // first.
  bool is_readable() const override { return buffered() || waitFor(sock_, POLLIN, readSec_, readUsec_); }
  bool is_writable() const override { return waitFor(sock_, POLLOUT, writeSec_, writeUsec_); }
  ssize_t read(char* ptr, size_t size) override {
    // The socket is read only when the buffer is used up; a 0 from recv, the client's close, is
    // passed on as it is.
    if (!buffered()) {
      if (!waitFor(sock_, POLLIN, readSec_, readUsec_)) return -1;
      ssize_t n = ::recv(sock_, buf_, sizeof buf_, 0);
      if (n <= 0) return n;
      pos_ = 0;
      len_ = std::size_t(n);
    }
    std::size_t k = std::min(size, len_ - pos_);
    std::memcpy(ptr, buf_ + pos_, k);
    // Records what is handed out, not what was received: if recv brings 300 bytes and the caller
    // takes 100, the other 200 are recorded when they are read. Bytes of a following request thus
    // stay out of this one's head.
    recorded_.append(buf_ + pos_, k);
    pos_ += k;
    return ssize_t(k);
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    // Without MSG_NOSIGNAL, a client that has already gone would end the whole test process with
    // SIGPIPE. The count returned may be smaller than size.
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, false, ip, port); }
  socket_t socket() const override { return sock_; }

  bool buffered() const { return pos_ < len_; }
  const std::string& recorded() const { return recorded_; }
  void forget() { recorded_.clear(); }

private:
  int sock_;
  time_t readSec_, readUsec_, writeSec_, writeUsec_;
  char buf_[4096];
  std::size_t pos_ = 0, len_ = 0;
  std::string recorded_;
};

// The raw head of the request being handled on this thread, and its socket.
thread_local std::string currentHead;
thread_local int currentSocket = -1;
// The answer just sent ends where the connection does.
thread_local bool closeAfterAnswer = false;

class RecordingServer final : public httplib::Server {
private:
  // Same keep-alive loop as httplib's own, over a recording stream.
  bool process_and_close_socket(socket_t sock) override {
    setNoDelay(sock);
    // The handler is given only the request and the response, so it reaches the connection through
    // this thread-local when it has to drop it.
    currentSocket = sock;
    RecordingStream stream(sock, read_timeout_sec_, read_timeout_usec_, write_timeout_sec_, write_timeout_usec_);
    bool closed = false;
    for (std::size_t left = keep_alive_max_count_; left > 0 && !closed; --left) {
      // A client may send its next request along with the last one; those bytes sit in the buffer,
      // where polling the socket would miss them.
      if (!stream.buffered() && !waitForNextRequest(sock)) break;
      stream.forget();
      closeAfterAnswer = false;
      // The callback copies the head before the handler runs on this same thread. Passing true on
      // the last permitted round tells httplib to end the connection after it.
      bool ok = process_request(stream, left == 1, closed,
                                [&](httplib::Request&) { currentHead = stream.recorded(); });
      if (!ok || closeAfterAnswer) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
  }

  bool waitForNextRequest(int sock) const {
    // Waits in steps of 20 ms so that a stopped server is noticed soon; a keep-alive time of 5 s
    // would make 250 steps.
    for (time_t waited = 0; waited < keep_alive_timeout_sec_ * 1000; waited += 20) {
      if (svr_sock_ == INVALID_SOCKET) return false;
      if (waitFor(sock, POLLIN, 0, 20000)) return true;
    }
    return false;
  }
};

// Takes method, path and body from httplib's parsed request, but the target and the headers from
// the raw head, which keeps their order, spelling and repeats.
ReceivedRequest parseHead(const std::string& head, const httplib::Request& req) {
  ReceivedRequest r;
  r.method = req.method;
  r.path = req.path;
  r.body = req.body;
  std::size_t lineStart = 0;
  bool first = true;
  while (lineStart < head.size()) {
    std::size_t end = head.find("\r\n", lineStart);
    if (end == std::string::npos) end = head.size();
    std::string_view line(head.data() + lineStart, end - lineStart);
    lineStart = end + 2;
    if (line.empty()) break;
    if (first) {
      first = false;
      // The target lies between the first and the last space: in "GET /a?b=1 HTTP/1.1" these are
      // at 3 and 10, so 6 characters from 4 on, "/a?b=1".
      std::size_t a = line.find(' '), b = line.rfind(' ');
      if (a != std::string_view::npos && b > a) r.target = std::string(line.substr(a + 1, b - a - 1));
      continue;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    r.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  return r;
}

} // namespace

std::string ReceivedRequest::header(std::string_view name) const {
  // The first match wins when a header is repeated. A missing header and one with an empty value
  // both give an empty string.
  for (auto& [n, v] : headers)
    if (equalsIgnoringCase(n, name)) return v;
  return {};
}

struct FakeServer::Impl {
  RecordingServer server;
  std::thread thread;
  int port = 0;

  // Guards the members below it. Whoever changes one that a waiter looks at must notify changed
  // afterwards.
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::map<std::string, std::function<Reply(const ReceivedRequest&)>> routes;
  std::map<std::string, bool> released;
  std::vector<ReceivedRequest> received;
  bool stopping = false;

  void answer(const httplib::Request& req, httplib::Response& res) {
    ReceivedRequest request = parseHead(currentHead, req);
    std::function<Reply(const ReceivedRequest&)> route;
    {
      std::lock_guard lock(mutex);
      // Stored before any reply is made, so a test can wait for a request whose answer is held
      // back or dropped.
      received.push_back(request);
      if (auto it = routes.find(req.path); it != routes.end()) route = it->second;
    }
    changed.notify_all();
    // Calls a copy of the route with the mutex free; the mutex is not recursive, and a handler may
    // call functions here that lock it.
    Reply reply = route ? route(request) : Reply::text("not found", 404);
    if (reply.late) {
      std::unique_lock lock(mutex);
      // Holds this worker until the path is released or the server stops. The release flag stays
      // set, so later late replies on the path go straight through.
      changed.wait(lock, [&] { return stopping || released[req.path]; });
    }
    if (reply.drop) {
      // httplib's own answer then goes nowhere.
      ::shutdown(currentSocket, SHUT_RDWR);
      return;
    }
    res.status = reply.status;
    for (auto& [name, value] : reply.headers) res.set_header(name, value);
    const char* type = reply.contentType.c_str();
    if (reply.closeEarly) {
      // Announces the full length but sends half: a body of 100 bytes is declared as 100, gets 50,
      // and returning false then breaks off the answer. The body is captured by copy because the
      // provider runs after this function has returned.
      res.set_content_provider(reply.body.size(), type,
                               [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 sink.write(body.data(), body.size() / 2);
                                 return false;
                               });
    } else if (reply.noContentLength) {
      // With neither a length nor chunks, the client can tell the end of the body only by the
      // connection closing, so the keep-alive loop must stop here.
      closeAfterAnswer = true;
      res.set_content_provider(type, [body = reply.body](std::size_t offset, httplib::DataSink& sink) {
        if (offset < body.size()) sink.write(body.data() + offset, body.size() - offset);
        else sink.done();
        return true;
      });
    } else if (reply.chunkBytes > 0) {
      res.set_chunked_content_provider(type, [this, body = reply.body, step = reply.chunkBytes,
                                              pause = reply.chunkPauseMs](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= body.size()) {
          sink.done();
          return true;
        }
        // Pauses before every piece but the first: 20 bytes in steps of 7 go out as 7, 7 and 6
        // with two pauses.
        if (offset > 0 && pause > 0) {
          std::unique_lock lock(mutex);
          // Waits on the condition variable instead of sleeping so that shutdown cuts the pause
          // short; false then abandons the answer.
          if (changed.wait_for(lock, std::chrono::milliseconds(pause), [&] { return stopping; })) return false;
        }
        sink.write(body.data() + offset, std::min(step, body.size() - offset));
        return true;
      });
    } else {
      res.set_content(reply.body, type);
    }
  }
};

FakeServer::FakeServer() : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.server.set_tcp_nodelay(true);
  // A held reply or an open keep-alive connection occupies its worker, so several are needed for
  // other requests to be served meanwhile.
  d.server.new_task_queue = [] { return new httplib::ThreadPool(16); };
  auto handler = [&d](const httplib::Request& req, httplib::Response& res) { d.answer(req, res); };
  // Every path goes to the one handler, which matches routes itself; that way unrouted requests
  // are recorded too.
  d.server.Get(".*", handler);
  d.server.Post(".*", handler);
  d.server.Put(".*", handler);
  d.server.Delete(".*", handler);
  d.server.Patch(".*", handler);
  d.server.Options(".*", handler);
  // Binding comes before the thread starts, so the port is known, and a failure thrown, while
  // there is no thread to join.
  d.port = d.server.bind_to_any_port("127.0.0.1");
  if (d.port <= 0) throw std::runtime_error("fake server: cannot bind 127.0.0.1");
  d.thread = std::thread([&d] { d.server.listen_after_bind(); });
  // stop() before the accept loop runs would be lost.
  while (!d.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeServer::~FakeServer() {
  {
    std::lock_guard lock(impl_->mutex);
    // Must come before stop and join: workers holding a late reply or pausing between chunks wait
    // for this flag, and the join would otherwise wait for them.
    impl_->stopping = true;
  }
  impl_->changed.notify_all();
  impl_->server.stop();
  impl_->thread.join();
}

int FakeServer::port() const { return impl_->port; }

std::string FakeServer::url(std::string_view target) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(target);
}

void FakeServer::reply(const std::string& path, Reply reply) {
  handle(path, [reply](const ReceivedRequest&) { return reply; });
}

void FakeServer::handle(const std::string& path, std::function<Reply(const ReceivedRequest&)> handler) {
  std::lock_guard lock(impl_->mutex);
  // Replaces an earlier handler for the path; a request already being answered goes on with the
  // copy it took.
  impl_->routes[path] = std::move(handler);
}

void FakeServer::release(const std::string& path) {
  {
    std::lock_guard lock(impl_->mutex);
    // May be called before the request arrives, which is then not held at all.
    impl_->released[path] = true;
  }
  impl_->changed.notify_all();
}

std::vector<ReceivedRequest> FakeServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

bool FakeServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(impl_->mutex);
  // Counts all requests since the start, not new ones, so it returns at once if enough have come;
  // false means the limit passed first.
  return impl_->changed.wait_for(lock, limit, [&] { return impl_->received.size() >= count; });
}

// ---- junk and refusal ----

namespace {

int listenOnLoopback(int& port, bool listening) {
  int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port in addr is left 0, so the system picks a free one, and getsockname reads back which.
  // Without listening the port is bound but takes no connections.
  if (sock < 0 || ::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      (listening && ::listen(sock, 16) != 0) || getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("fake server: cannot bind 127.0.0.1");
  port = ntohs(addr.sin_port);
  return sock;
}

} // namespace

GarbageServer::GarbageServer(std::string junk) : junk_(std::move(junk)) {
  // Already listening before the thread starts, so a client connecting right after construction
  // waits in the queue and is not refused.
  listener_ = listenOnLoopback(port_, true);
  if (::pipe(wake_) != 0) throw std::runtime_error("fake server: no pipe");
  thread_ = std::thread([this] { serve(); });
}

GarbageServer::~GarbageServer() {
  char stop = 1;
  // The serving thread polls without a time limit, and this byte is what wakes it. The descriptors
  // are closed only after the join, when it no longer uses them.
  [[maybe_unused]] ssize_t n = ::write(wake_[1], &stop, 1);
  thread_.join();
  ::close(listener_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

void GarbageServer::serve() {
  // Serves one connection at a time, each getting the same junk whatever it asked; the stop byte
  // is looked at between connections.
  while (true) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 || fds[1].revents) return;
    int sock = ::accept(listener_, nullptr, nullptr);
    if (sock < 0) continue;
    setNoDelay(sock);
    // Reads the request first so closing does not reset the connection
    // before the client has seen the junk.
    char buf[4096];
    if (waitFor(sock, POLLIN, 1, 0)) [[maybe_unused]] ssize_t n = ::recv(sock, buf, sizeof buf, 0);
    [[maybe_unused]] ssize_t sent = ::send(sock, junk_.data(), junk_.size(), MSG_NOSIGNAL);
    ::shutdown(sock, SHUT_WR);
    // Having ended its own side, it reads on until the client closes or is quiet for a second,
    // since closing with unread bytes could reset the connection and lose the junk.
    while (waitFor(sock, POLLIN, 1, 0) && ::recv(sock, buf, sizeof buf, 0) > 0) {
    }
    ::close(sock);
  }
}

std::string GarbageServer::url(std::string_view target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

int refusingPort() {
  int port = 0;
  ::close(listenOnLoopback(port, false));
  // The socket never listened and is closed again, so a connection to this port is refused as long
  // as nothing else binds it.
  return port;
}

} // namespace qf::fake
