// The share sheet over its native extension: "shareText" (title, text) and
// "shareFile" (path, type, title, text). A missing extension shares nothing.
#include "services/bridges/extension_context.hpp"
#include "services/push/share_sheet.hpp"

namespace services {
namespace {

class NativeShareSheet : public IShareSheet {
public:
  static constexpr const char* EXTENSION_ID = "com.quillfern.share";

  NativeShareSheet() : context_(EXTENSION_ID) { context_.open(); }

  void shareText(const std::string& title, const std::string& text) override {
    context_.call("shareText", {title, text});
  }
  void shareFile(const std::filesystem::path& file, const std::string& title, const std::string& text) override {
    context_.call("shareFile", {file.string(), "image/jpeg", title, text});
  }

private:
  ExtensionContext context_;
};

} // namespace

std::shared_ptr<IShareSheet> nativeShareSheet() { return std::make_shared<NativeShareSheet>(); }

} // namespace services
