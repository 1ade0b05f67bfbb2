#pragma once
// The publisher's rewards extension; every operation does nothing when the
// extension is missing or its call fails.
#include "services/bridges/extension_context.hpp"

#include <string>

namespace services {

class LootsieExtension {
public:
  static constexpr const char* EXTENSION_ID = "com.zpk.LootsieExtension";

  // Each object has a context of its own, made here.
  LootsieExtension();

  void init(const std::string& key);
  void awardAchievement(const std::string& achievementId, const std::string& positionId = "");
  void showWebView();

private:
  ExtensionContext context_;
};

} // namespace services
