/*
 * Asks the admob extension for the system advertising id and hands each loaded answer to the
 * caller's callback. A caller then passes that answer to userIdFor, which falls back on a random
 * id kept in the local store.
 */
#include "ads/adapters/advertising_id.hpp"

#include "ads/adapters/network_sdk.hpp"
#include "services/port/host_port.hpp"
#include "services/bridges/wenx.hpp"

#include "qf/domain.hpp"
#include "qf/local_store.hpp"
#include "qf/native_extension.hpp"

#include <random>

namespace ads {
namespace {

// Made once per install and kept; it tells a network nothing about the device.
std::string installId() {
  auto store = qf::LocalStore::get("qfAdvertising");
  qf::Value kept = store->value("installId");
  if (kept.isText() && !kept.text().empty()) return kept.text();
  std::random_device entropy;
  std::string id;
  const char* hex = "0123456789abcdef";
  // Each hex digit carries 4 bits, so 32 of them make a 128-bit id.
  for (int i = 0; i < 32; ++i) id += hex[entropy() % 16];
  store->set("installId", id);
  store->flush();
  return id;
}

} // namespace

AdvertisingId::AdvertisingId(services::HostPort& port, Answer answer) {
  admob_ = qf::NativeExtension::create(std::string(NetworkSdk::EXTENSION_PREFIX) + "admob");
  if (!admob_) {
    port.textDebug("No system advertising id: the admob SDK is missing");
    return;
  }
  {
    qf::Domain::Scope hostCode(nullptr);
    // Listening starts before the call below, so an answer sent during that call is not lost.
    admob_->on(qf::StatusEvent::STATUS, [answer = std::move(answer)](qf::Event& e) {
      auto* status = e.as<qf::StatusEvent>();
      if (status && status->code == SYSTEM_AD_ID_LOADED) answer(status->level);
    });
  }
  try {
    admob_->call("loadSystemAdvertisingId");
  } catch (const qf::NativeExtensionError& e) {
    port.textDebug(std::string("No system advertising id: ") + e.what());
  }
}

AdvertisingId::~AdvertisingId() {
  if (admob_) admob_->dispose();
}

std::string AdvertisingId::userIdFor(const std::string& systemAdvertisingId) {
  // "limited" therefore yields the package name, "::" and the 32 digits of installId().
  if (!systemAdvertisingId.empty() && systemAdvertisingId != "limited") return systemAdvertisingId;
  return services::WENX::getPackageName() + "::" + installId();
}

} // namespace ads
