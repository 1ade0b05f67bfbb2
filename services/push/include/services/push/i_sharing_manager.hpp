#pragma once
// The share sheet as the host reaches it.
#include <memory>
#include <string>

namespace qf {
class BitmapData;
}

namespace services {

class ISharingManager {
public:
  virtual ~ISharingManager() = default;
  virtual void shareText(const std::string& title, const std::string& message) = 0;
  virtual void shareImage(const std::shared_ptr<qf::BitmapData>& imageData, const std::string& title,
                          const std::string& message) = 0;
};

} // namespace services
