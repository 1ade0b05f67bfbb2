#pragma once
// Hands a text, or a picture with a text and a store link, to the share
// sheet. A shared picture is kept as "image_for_share.jpg" in the documents
// folder until the next one replaces it. Each step is traced (category "share").
#include "services/push/i_sharing_manager.hpp"
#include "services/tracking/i_tracking_manager.hpp"
#include "services/push/share_sheet.hpp"

#include <memory>

namespace services {

class HostPort;
class SettingsView;

class SharingManager : public ISharingManager {
public:
  static constexpr const char* IMAGE_FILE = "image_for_share.jpg";
  static constexpr int JPEG_QUALITY = 70;

  // Debug lines go to `port`; the store link names the application of
  // `settings`. Both outlive the manager.
  SharingManager(HostPort& port, const SettingsView& settings, std::shared_ptr<IShareSheet> sheet,
                 std::shared_ptr<ITrackingManager> tracking);
  SharingManager(const SharingManager&) = delete;
  SharingManager& operator=(const SharingManager&) = delete;

  void shareText(const std::string& title, const std::string& message) override;
  void shareImage(const std::shared_ptr<qf::BitmapData>& imageData, const std::string& title,
                  const std::string& message) override;

  // The message, then " Play for free - " and the application's store page,
  // the same in every store context.
  static std::string imageText(const std::string& message, const std::string& applicationId);

private:
  void debug(const std::string& text) const;

  HostPort& port_;
  const SettingsView& settings_;
  std::shared_ptr<IShareSheet> sheet_;
  std::shared_ptr<ITrackingManager> tracking_;
};

} // namespace services
