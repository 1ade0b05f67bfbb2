// Stand-in until the native bridges are built: answers as a device without
// the extension does.
#include "services/wenx.hpp"

#include "qf/log.hpp"

namespace services {
namespace {
void noteAbsent() {
  static bool noted = false;
  if (!noted) qf::log::info("absent: WENX");
  noted = true;
}
} // namespace

std::string WENX::getWENX() {
  noteAbsent();
  return "unknown";
}

std::string WENX::getPackageName() {
  noteAbsent();
  return "unknown";
}

void WENX::logcat(const qf::List&) { noteAbsent(); }

} // namespace services
