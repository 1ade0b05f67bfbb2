/*
 * Hands texts straight to the share sheet, and pictures by way of a JPEG file in the documents
 * folder. A picture is encoded, written and only then offered with a text that ends in the store
 * link. A failure before that point leaves the sheet unopened and is told only through the log and
 * trace, as nothing is returned to the caller.
 */
#include "services/push/sharing_manager.hpp"

#include "jpeg_encoding.hpp"
#include "services/port/host_port.hpp"
#include "services/port/settings_view.hpp"

#include "qf/bitmap.hpp"
#include "qf/files.hpp"
#include "qf/log.hpp"
#include "qf/value.hpp"

namespace services {
namespace {

constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details";

void trace(const std::string& text) { qf::trace::write("share", text); }
std::string literal(const std::string& text) { return qf::Value(text).debugString(); }

} // namespace

SharingManager::SharingManager(HostPort& port, const SettingsView& settings, std::shared_ptr<IShareSheet> sheet,
                               std::shared_ptr<ITrackingManager> tracking)
    : port_(port), settings_(settings), sheet_(std::move(sheet)), tracking_(std::move(tracking)) {}

void SharingManager::debug(const std::string& text) const { port_.textDebug(text); }

// The id is put behind "air.", so "com.x" gives "?id=air.com.x". The %3D is an equals sign already
// escaped, which keeps "utm_source=shareImage" together as the value of `referrer`. Nothing here
// escapes the message or the id.
std::string SharingManager::imageText(const std::string& message, const std::string& applicationId) {
  return message + " Play for free - " + STORE_PAGE + "?id=air." + applicationId + "&referrer=utm_source%3DshareImage";
}

void SharingManager::shareText(const std::string& title, const std::string& message) {
  trace("text " + literal(title) + " " + literal(message));
  sheet_->shareText(title, message);
}

void SharingManager::shareImage(const std::shared_ptr<qf::BitmapData>& imageData, const std::string& title,
                                const std::string& message) {
  debug("Sharing image: " + title);
  // Counted before the picture is checked, so attempts that fail are tracked too. Tracking is
  // optional, while the sheet is used without a null check.
  if (tracking_) tracking_->trackCustomEvent("shareImage");
  if (!imageData) {
    trace("no picture to share");
    return;
  }
  std::vector<std::uint8_t> jpeg = encodeJpeg(*imageData, JPEG_QUALITY);
  // The name is fixed, so each shared picture replaces the one before.
  std::filesystem::path file = qf::Files::folder(qf::Files::Root::Documents) / IMAGE_FILE;
  // An empty result covers both an empty picture and a failed compression; testing it first keeps
  // an empty file from replacing the last picture.
  if (jpeg.empty() || !qf::Files::writeBytesAtomically(file, jpeg)) {
    // Handing the sheet a missing or stale picture would share the wrong one.
    qf::log::error("the picture to share could not be written to " + file.string());
    trace("picture not saved");
    return;
  }
  std::string text = imageText(message, settings_.applicationId());
  debug("Image saved to " + file.string());
  trace("picture " + std::to_string(imageData->width()) + "x" + std::to_string(imageData->height()) + " saved as " +
        IMAGE_FILE + ", " + std::to_string(jpeg.size()) + " bytes");
  trace("picture " + literal(title) + " " + literal(text));
  sheet_->shareFile(file, title, text);
  debug("Sharing done");
}

} // namespace services
