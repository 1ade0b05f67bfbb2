#pragma once
// The store context: everything that differs between the stores one
// application package can be built for.
#include "host/core/app_purchase_page_links.hpp"
#include "host/core/platform_type.hpp"
#include "host/core/url_handlers.hpp"
#include "services/port/host_port.hpp"
#include "services/port/server_addresses.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class ALSettings;

// What a store context reaches of the host: its link handler's needs, the
// settings whose application id a store link names as its referrer, and the
// servers its more-games page and house ads come from.
struct StoreContextNeeds {
  LinkHandlerNeeds links;
  const ALSettings& settings;
  const services::ServerAddresses& servers;
};

class AppContext : public std::enable_shared_from_this<AppContext> {
public:
  int platform = PlatformType::DESKTOP;
  std::shared_ptr<IURLHandler> urlHandler;
  // Vertical offset of the centred game or picker module.
  int yOffset = 0;
  bool wrapperTapToResume = false;
  bool skipSplash = false;
  // The desktop test console comes up.
  bool testing = false;
  // False: the more-games page shows the packaged picture, store-page
  // requests open the more-games page, and banners read only the packaged list.
  bool useMoreGames = true;
  std::optional<std::string> developer;
  std::string moreGamesBaseURL;
  // The store link table's entries for this platform; empty until it has loaded.
  std::vector<AppPurchasePageLinks> directLinks;
  std::string inGameAdURL;
  std::string localAdURL;
  // Store-page prefix for a package without a direct link; "NA": none.
  std::string defaultDirectLink = "NA";

  std::string getPlatformName() const;
  // What services and ads read of it, copied.
  services::StoreContextInfo info() const;

  static std::shared_ptr<AppContext> desktopContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> nookContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> amazonContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> appWorldContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> nabiContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> arkContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> mobil8Context(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> operaContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> mobirooContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> meepContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> tstoreContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> synapsyContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> googlePlayContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> snappCloudContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> iOSContext(const StoreContextNeeds& needs);
  static std::shared_ptr<AppContext> samsungContext(const StoreContextNeeds& needs);

  // The packaged store link table, read from the application folder.
  static constexpr const char* DIRECT_LINKS_FILE = "directLinks.xml";
  // Adds the table's entries for this platform to directLinks.
  void readDirectLinks(const std::string& xml);
  // What a store link gets appended to name this application as the referrer.
  std::string referrerQuery() const;

private:
  using HandlerMaker = std::shared_ptr<IURLHandler> (*)(const LinkHandlerNeeds&);
  struct Recipe {
    int platform;
    HandlerMaker handler;
    std::string_view defaultDirectLink;
  };
  static std::shared_ptr<AppContext> create(const StoreContextNeeds& needs, Recipe recipe,
                                            void (*extra)(AppContext&) = nullptr);
  // The table is read on a later turn; the context is complete without it.
  void loadDirectLinks();

  bool useReferrerInDirectLinks_ = false;
  const ALSettings* settings_ = nullptr;
  DebugSink debug_ = traceDebug();
};

} // namespace host
