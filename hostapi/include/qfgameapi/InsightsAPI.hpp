#pragma once
// Experiment and event calls (QFGameAPI::insights). No host offers these
// members, so every call yields null or false.
#include "qfgameapi/edition.hpp"

#include <optional>
#include <string>

#if QF_HOSTAPI_V2

namespace QF_HOSTAPI_NS {

class InsightsAPI final {
public:
  void init(const std::string& first, const std::string& second);
  void loadAB(const std::string& text);
  void recordEvent(const std::string& text);
  bool isABLoaded(const std::string& text);
  std::optional<std::string> getABVariable(const std::string& first, const std::string& second,
                                           const std::string& third = "");
};

} // namespace QF_HOSTAPI_NS

#endif
