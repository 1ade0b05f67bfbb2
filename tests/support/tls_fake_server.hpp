#pragma once
// A real HTTPS server on 127.0.0.1 for the clients that must only speak TLS.
// It presents a certificate for 127.0.0.1 signed by the test certificate
// authority (tls/test-ca.pem, trusted by nothing but the tests that say so
// with qf::HttpRequest::trustOnlyAuthoritiesIn), or, as Untrusted, one that
// authority never signed. Requests are recorded; header order is not kept.
#include "fake_server.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qf::fake {

class TlsFakeServer {
public:
  enum class Identity { Trusted, Untrusted };

  // `tlsFolder`: tests/support/tls of the source tree.
  TlsFakeServer(const std::filesystem::path& tlsFolder, Identity identity = Identity::Trusted);
  ~TlsFakeServer();
  TlsFakeServer(const TlsFakeServer&) = delete;
  TlsFakeServer& operator=(const TlsFakeServer&) = delete;

  // "https://127.0.0.1:<port>" followed by `target`.
  std::string url(std::string_view target = "/") const;
  // The authority to trust: `tlsFolder`/test-ca.pem.
  static std::filesystem::path authority(const std::filesystem::path& tlsFolder);

  // Answers every method at exactly `path` (status, body, content type of the
  // reply are used); other paths get 404.
  void handle(const std::string& path, std::function<Reply(const ReceivedRequest&)> handler);
  std::vector<ReceivedRequest> requests() const;
  bool waitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

} // namespace qf::fake
