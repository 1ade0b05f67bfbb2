#pragma once
// The device's share sheet. It reports nothing back: nobody learns whether
// the player shared.
#include <filesystem>
#include <memory>
#include <string>

namespace services {

class IShareSheet {
public:
  virtual ~IShareSheet() = default;
  virtual void shareText(const std::string& title, const std::string& text) = 0;
  virtual void shareFile(const std::filesystem::path& file, const std::string& title, const std::string& text) = 0;
};

// The share sheet of this platform, over its native extension (simulated on
// a desktop, docs/simulated-extensions.md); without one nothing is shared.
std::shared_ptr<IShareSheet> nativeShareSheet();

} // namespace services
