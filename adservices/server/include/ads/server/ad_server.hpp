#pragma once
// Plain GET requests of the managers to the maker's game-data server, as
// the addresses they are handed name it ("<base>api/<call>?<query>"). The reply's text goes to the manager as it
// came, so the manager alone decides what an unreadable one means; a failed
// transfer, an answer that is not 2xx, or a server left on its placeholder
// address is a failure. Both arrive on a later turn, as host code, and not
// at all once the `alive` token the caller gave has gone.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services {
class ServerAddresses;
}

namespace ads {

using AdQuery = std::vector<std::pair<std::string, std::string>>;

class AdServer {
public:
  using Reply = std::function<void(const std::string& body)>;
  using Failure = std::function<void(const std::string& why)>;
  // Replies longer than this are failures.
  static constexpr std::int64_t MAX_REPLY_BYTES = 1 << 20;

  // The address: keys and values each percent-encoded as an address component.
  static std::string addressOf(const services::ServerAddresses& servers, const std::string& call,
                               const AdQuery& query);
  static void get(const services::ServerAddresses& servers, const std::string& call, const AdQuery& query,
                  std::weak_ptr<void> alive, Reply onReply, Failure onFailure);
};

} // namespace ads
