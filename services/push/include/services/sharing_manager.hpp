#pragma once
// Hands a text, or a picture with a text and a store link, to the share sheet.
#include "services/i_sharing_manager.hpp"

namespace services {

class SharingManager : public ISharingManager {
public:
  SharingManager();
  void shareText(const std::string& title, const std::string& message) override;
  void shareImage(const std::shared_ptr<qf::BitmapData>& imageData, const std::string& title,
                  const std::string& message) override;
};

} // namespace services
