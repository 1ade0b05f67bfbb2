/*
 * Logs button bindings before the real host makes them, and reads back one slot's calls from that
 * shared log.
 */
#include "recording_ad_host.hpp"

#include "qf/input_events.hpp"

namespace adtest {

void RecordingAdHost::bindButton(const std::shared_ptr<qf::DisplayObject>& button, const std::string& label,
                                 std::function<void()> action) {
  // Checked before logging, so a null or already clickable button leaves no entry.
  if (!button || button->hasEventListener(qf::MouseEvent::CLICK)) return;
  fake_.calls.add("host", "bindButton", {label});
  AdHost::bindButton(button, label, std::move(action));
}

AdFixture::AdFixture() {
  fake.port->storeContext = services::StoreContextInfo{.platform = 0, .platformName = "desktop"};
}

std::vector<std::string> AdFixture::callsOf(const std::string& slot) const {
  std::vector<std::string> calls;
  // The extra 1 drops the dot: "host.bindButton" loses 5 characters.
  for (const std::string& call : fake.calls.of(slot + "."))
    calls.push_back(call.substr(slot.size() + 1));
  return calls;
}

} // namespace adtest
