/*
 * Answers device-store requests once their headers pass the order check. The handler at "/" reads
 * its reply from the shared records at each request, so a reply set by a test between two requests
 * applies to the second.
 */
#include "device_store_answers.hpp"

#include <vector>

namespace qf::fake {
namespace {

// Other headers may stand between the "dso-" ones, and further "dso-" headers may follow the
// third. The prefix and names are compared with case, in the order received.
bool hasStoreHeadersInOrder(const ReceivedRequest& request) {
  std::vector<std::string> names;
  for (const auto& [name, value] : request.headers)
    if (name.rfind("dso-", 0) == 0) names.push_back(name);
  return names.size() >= 3 && names[0] == "dso-wenx" && names[1] == "dso-package" && names[2] == "dso-ctx";
}

} // namespace

void DeviceStoreRecords::setFetchReply(const std::string& deviceId, std::string body) {
  std::lock_guard lock(mutex_);
  fetchReplies_[deviceId] = std::move(body);
}

void DeviceStoreRecords::setSendReply(std::string body) {
  std::lock_guard lock(mutex_);
  sendReply_ = std::move(body);
}

std::string DeviceStoreRecords::fetchReply(const std::string& deviceId) const {
  std::lock_guard lock(mutex_);
  auto it = fetchReplies_.find(deviceId);
  return it == fetchReplies_.end() ? R"({"subObjects":{}})" : it->second;
}

std::string DeviceStoreRecords::sendReply() const {
  std::lock_guard lock(mutex_);
  return sendReply_;
}

std::shared_ptr<DeviceStoreRecords> installDeviceStoreAnswers(FakeMakerServer& server) {
  auto records = std::make_shared<DeviceStoreRecords>();
  server.answer("/", [records](const ReceivedRequest& request) {
    if (!hasStoreHeadersInOrder(request)) return Reply::text("missing device-store headers", 400);
    // The method alone tells a fetch from a send: anything but GET gets the send reply.
    if (request.method == "GET") return Reply::json(records->fetchReply(request.header("dso-wenx")));
    return Reply::json(records->sendReply());
  });
  server.answer("/event", [](const ReceivedRequest& request) {
    if (!hasStoreHeadersInOrder(request)) return Reply::text("missing device-store headers", 400);
    return Reply::json("");
  });
  return records;
}

} // namespace qf::fake
