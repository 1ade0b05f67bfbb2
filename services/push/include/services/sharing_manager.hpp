#pragma once
// Hands a text, or a picture with a text and a store link, to the share sheet.
#include <memory>
#include <string>

namespace qf {
class BitmapData;
}

namespace services {

class SharingManager {
public:
  static SharingManager* INSTANCE;
  SharingManager();
  ~SharingManager();
  SharingManager(const SharingManager&) = delete;
  SharingManager& operator=(const SharingManager&) = delete;

  static void shareText(const std::string& title, const std::string& message);
  static void shareImage(const std::shared_ptr<qf::BitmapData>& imageData, const std::string& title,
                         const std::string& message);
};

} // namespace services
