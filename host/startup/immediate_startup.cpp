/*
 * Runs the part of the launch that cannot wait: it starts the device store, picks the store
 * context from the `ctx` setting, makes the ad managers and their adapters, and sets a timer for
 * the delayed start-up. The device store answers later through listeners, so nothing here waits
 * for it. Timer and listeners hold the start-up weakly and do nothing once it is gone.
 */
#include "startup.hpp"

#include "host/core/app_context.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "services/bridges/wenx.hpp"

#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <array>
#include <charconv>

namespace host {
namespace {

struct ContextChoice {
  std::string_view ctx;
  std::shared_ptr<AppContext> (*factory)(const StoreContextNeeds&);
  std::string_view debugLine;
};

// The size must match the rows: a spare slot would have an empty ctx and a null factory, and a
// present but empty `ctx` setting would match it. Keys are unique, but two may share a factory, as
// nook and nookhub do.
constexpr std::array<ContextChoice, 18> CONTEXTS{{
    {"nook", &AppContext::nookContext, "Nook Context"},
    {"nookhub", &AppContext::nookContext, "NookHub Context"},
    {"amazon", &AppContext::amazonContext, "Amazon Context"},
    {"appworld", &AppContext::appWorldContext, "AppWorld Context"},
    {"nabi", &AppContext::nabiContext, "Nabi Context"},
    {"googleplay", &AppContext::googlePlayContext, "Google Context"},
    {"tstore", &AppContext::tstoreContext, "tStore Context"},
    {"appebee", &AppContext::googlePlayContext, "appebee Context"},
    {"ark", &AppContext::arkContext, "Ark Context"},
    {"meep", &AppContext::meepContext, "Meep Context"},
    {"mobil8", &AppContext::mobil8Context, "Mobil8 Context"},
    {"opera", &AppContext::operaContext, "Opera Context"},
    {"synapsy", &AppContext::synapsyContext, "Synapsy"},
    {"mobiroo", &AppContext::mobirooContext, "Ark Context"},
    {"samsung", &AppContext::samsungContext, "Samsung Context"},
    {"desktop", &AppContext::desktopContext, "Desktop Context"},
    {"snappcloud", &AppContext::snappCloudContext, "SnappCloud Context Created"},
    {"ios", &AppContext::iOSContext, "iOS Context Created"},
}};

// A window dimension from a setting: a whole number of pixels, or none.
std::optional<int> pixels(const ALSettings& settings, std::string_view setting) {
  auto text = settings.getSetting(setting);
  if (!text) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text must be a positive int: 800 passes, while 800px stops early, 0 and -5 fail the
  // last test and 99999999999 overflows, all giving none.
  if (ec != std::errc() || end != text->data() + text->size() || value <= 0) return std::nullopt;
  return value;
}

} // namespace

void Startup::immediateStartup() {
  host_->deviceLog("immediateStartup()");
  startDeviceStore();
  chooseStoreContext();
  // Managers come first because an adapter is registered with the managers it joins.
  createAdManagers();
  createAdAdapters();
  std::weak_ptr<Startup> weak = weak_from_this();
  qf::Loop::instance().timers().setTimeout(DELAYED_STARTUP_MS, [weak] {
    if (auto self = weak.lock()) self->delayedStartup();
  });
}

void Startup::startDeviceStore() {
  host_->textDebug("Starting DSO with context:" + contextText());
  // With skip the deviceStore slot stays empty and no listener is added, so neither answer is
  // handed over.
  if (settings_.is("dso", "skip")) return;
  std::string wenx = services::WENX::getWENX();
  host_->textDebug("wenx:" + wenx);
  host_->deviceLog("wenx:" + wenx);
  auto store = makers_.deviceStore(*deps_, wenx, services::WENX::getPackageName(), contextText());
  // Stored before the listeners are added, since both handlers dereference this slot.
  services_.deviceStore = store;
  std::weak_ptr<Startup> weak = weak_from_this();
  syncedListener_ = store->on(services::IDeviceSharedObject::EVENT_SYNCED, [weak](qf::Event&) {
    if (auto self = weak.lock()) self->onDeviceStoreSynced();
  });
  store->on(services::IDeviceSharedObject::EVENT_OFFLINE, [weak](qf::Event&) {
    if (auto self = weak.lock()) self->onDeviceStoreOffline();
  });
}

void Startup::chooseStoreContext() {
  std::string ctx = contextText();
  // Tells an absent `ctx` from an empty one, which contextText() returns alike.
  bool known = settings_.has("ctx");
  const ContextChoice* choice = nullptr;
  for (const ContextChoice& c : CONTEXTS)
    if (known && c.ctx == ctx) choice = &c;
  const StoreContextNeeds needs{{services_, host_->debugSink()}, settings_, options_.servers};
  if (!choice) {
    context_ = AppContext::desktopContext(needs);
    host_->textDebug("Unkown Context");
    return;
  }
  context_ = choice->factory(needs);
  if (choice->ctx == "desktop") {
    qf::Stage& stage = *host_->stage();
    // Each side falls back on its own: wid=800 with an unreadable hei gives 800 by the current
    // height.
    stage.setWindowSize(pixels(settings_, "wid").value_or(stage.windowWidth()),
                        pixels(settings_, "hei").value_or(stage.windowHeight()));
  }
  host_->textDebug(std::string(choice->debugLine));
}

} // namespace host
