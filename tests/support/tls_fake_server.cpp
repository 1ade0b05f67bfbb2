/*
 * Runs an HTTPS server on a local port in its own thread, for tests that need a real TLS
 * connection. The constructor loads the certificate, binds, starts the thread and returns once the
 * server is running. Requests are stored, then answered by the handler for their path, or with
 * 404. One mutex guards routes and stored requests, which the test and server threads share.
 */
#include "tls_fake_server.hpp"

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace qf::fake {

struct TlsFakeServer::Impl {
  Impl(const std::string& cert, const std::string& key) : server(cert.c_str(), key.c_str()) {}
  httplib::SSLServer server;
  std::thread thread;
  int port = 0;
  // Mutable, like the condition variable, so that const methods can lock and wait.
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::map<std::string, std::function<Reply(const ReceivedRequest&)>> routes;
  std::vector<ReceivedRequest> received;

  void answer(const httplib::Request& req, httplib::Response& res) {
    ReceivedRequest request;
    request.method = req.method;
    request.path = req.path;
    request.target = req.target;
    request.body = req.body;
    for (const auto& [name, value] : req.headers) request.headers.emplace_back(name, value);
    std::function<Reply(const ReceivedRequest&)> route;
    {
      // The lock covers storing the request and copying the route. The handler runs after it is
      // released, so it may itself call handle() or requests() without a deadlock.
      std::lock_guard lock(mutex);
      received.push_back(request);
      if (auto it = routes.find(req.path); it != routes.end()) route = it->second;
    }
    // Waiters wake before the reply is built, so a counted request may not be answered yet.
    changed.notify_all();
    Reply reply = route ? route(request) : Reply::text("not found", 404);
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
  }
};

std::filesystem::path TlsFakeServer::authority(const std::filesystem::path& tlsFolder) {
  return tlsFolder / "test-ca.pem";
}

TlsFakeServer::TlsFakeServer(const std::filesystem::path& tlsFolder, Identity identity) {
  std::string name = identity == Identity::Trusted ? "server" : "untrusted";
  impl_ = std::make_unique<Impl>((tlsFolder / (name + ".pem")).string(), (tlsFolder / (name + ".key")).string());
  Impl& d = *impl_;
  if (!d.server.is_valid()) throw std::runtime_error("tls fake server: cannot read " + name + ".pem/.key");
  d.server.set_tcp_nodelay(true);
  // One request a connection: stopping never waits for an idle keep-alive.
  d.server.set_keep_alive_max_count(1);
  auto handler = [&d](const httplib::Request& req, httplib::Response& res) { d.answer(req, res); };
  d.server.Get(".*", handler);
  d.server.Post(".*", handler);
  d.port = d.server.bind_to_any_port("127.0.0.1");
  if (d.port <= 0) throw std::runtime_error("tls fake server: cannot bind 127.0.0.1");
  d.thread = std::thread([&d] { d.server.listen_after_bind(); });
  while (!d.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TlsFakeServer::~TlsFakeServer() {
  // Stopping must come before the join, which otherwise waits for a listener that does not end.
  impl_->server.stop();
  impl_->thread.join();
}

std::string TlsFakeServer::url(std::string_view target) const {
  return "https://127.0.0.1:" + std::to_string(impl_->port) + std::string(target);
}

// Matches the exact path without its query; a second handler for a path replaces the first.
void TlsFakeServer::handle(const std::string& path, std::function<Reply(const ReceivedRequest&)> handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->routes[path] = std::move(handler);
}

std::vector<ReceivedRequest> TlsFakeServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

// Returns false if the limit passes first. Requests received before the call count too.
bool TlsFakeServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->changed.wait_for(lock, limit, [&] { return impl_->received.size() >= count; });
}

} // namespace qf::fake
