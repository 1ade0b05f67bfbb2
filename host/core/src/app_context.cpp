/*
 * Builds the context of each store from one shared recipe, then fills its link table. A factory
 * passes create() a platform id, a link handler and a store-page prefix, plus an optional function
 * for flags the recipe does not hold. The platform is set first, since the ad addresses and the
 * table lookup go by its name. The table is read on a later loop turn, so directLinks is still
 * empty when a factory returns. The settings and services are not copied and must outlive the
 * context.
 */
#include "host/core/app_context.hpp"

#include "host/core/settings.hpp"
#include "host/core/store_addresses.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/files.hpp"
#include "qf/loop.hpp"

#include <pugixml.hpp>

namespace host {
namespace {

// Each instance has the signature of HandlerMaker, so its plain address fits in a recipe. The
// handler gets its own copy of the needs, in which the services stay a reference.
template <class Handler> std::shared_ptr<IURLHandler> handler(const LinkHandlerNeeds& needs) {
  return std::make_shared<Handler>(needs);
}

} // namespace

std::string AppContext::getPlatformName() const { return PlatformType::platformToString(platform); }

// A snapshot: a later change to yOffset, say, does not reach a copy already taken. The designators
// must follow the order in which StoreContextInfo declares its fields.
services::StoreContextInfo AppContext::info() const {
  return {.platform = platform,
          .platformName = getPlatformName(),
          .useMoreGames = useMoreGames,
          .testing = testing,
          .moreGamesBaseURL = moreGamesBaseURL,
          .inGameAdURL = inGameAdURL,
          .localAdURL = localAdURL,
          .defaultDirectLink = defaultDirectLink,
          .yOffset = yOffset};
}

std::shared_ptr<AppContext> AppContext::create(const StoreContextNeeds& needs, Recipe recipe,
                                               void (*extra)(AppContext&)) {
  auto context = std::make_shared<AppContext>();
  context->platform = recipe.platform;
  context->settings_ = &needs.settings;
  context->debug_ = needs.links.debug;
  context->urlHandler = (recipe.handler ? recipe.handler : &handler<StandardURLHandler>)(needs.links);
  context->defaultDirectLink = std::string(recipe.defaultDirectLink);
  // The page's address form adds "/v/..." to the server's root.
  context->moreGamesBaseURL = needs.servers.base(services::MakerServer::MoreGames);
  // Drops the root's last character so that its slash is not doubled: "host/" becomes "host", then
  // "host/v/...". The base must not be empty, since pop_back() on an empty string is undefined.
  context->moreGamesBaseURL.pop_back();
  // Runs before the ad addresses are built and the table is read, so both see what it changes.
  if (extra) extra(*context);
  context->inGameAdURL = needs.servers.base(services::MakerServer::HouseAds) +
                         std::string(addresses::HOUSE_AD_FEED_PATH) + context->getPlatformName();
  context->localAdURL = "ads/adverts-" + context->getPlatformName() + ".xml";
  context->directLinks.clear();
  context->loadDirectLinks();
  return context;
}

std::shared_ptr<AppContext> AppContext::desktopContext(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::DESKTOP, nullptr, addresses::AMAZON_APP_PAGE}, [](AppContext& c) { c.testing = true; });
}
std::shared_ptr<AppContext> AppContext::nookContext(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::NOOK, &handler<NookURLHandler>, "NA"});
}
std::shared_ptr<AppContext> AppContext::amazonContext(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::AMAZON, nullptr, addresses::AMAZON_APP_PAGE});
}
std::shared_ptr<AppContext> AppContext::appWorldContext(const StoreContextNeeds& needs) { return create(needs, {PlatformType::APPWORLD, nullptr, "NA"}); }
std::shared_ptr<AppContext> AppContext::nabiContext(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::NABI, &handler<NabiURLHandler>, "NA"});
}
std::shared_ptr<AppContext> AppContext::arkContext(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::ARK, nullptr, "NA"}, [](AppContext& c) { c.useMoreGames = false; });
}
std::shared_ptr<AppContext> AppContext::mobil8Context(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::MOBILE8, nullptr, "NA"}, [](AppContext& c) { c.useMoreGames = false; });
}
std::shared_ptr<AppContext> AppContext::operaContext(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::OPERA, nullptr, addresses::OPERA_APP_PAGE});
}
// Mobiroo builds report themselves as Ark builds but keep the more-games page.
std::shared_ptr<AppContext> AppContext::mobirooContext(const StoreContextNeeds& needs) { return create(needs, {PlatformType::ARK, nullptr, "NA"}); }
std::shared_ptr<AppContext> AppContext::meepContext(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::MEEP, nullptr, addresses::MEEP_APP_PAGE});
}
std::shared_ptr<AppContext> AppContext::tstoreContext(const StoreContextNeeds& needs) { return create(needs, {PlatformType::TSTORE, nullptr, "NA"}); }
std::shared_ptr<AppContext> AppContext::synapsyContext(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::SYNAPSY, nullptr, addresses::SYNAPSY_DOWNLOADS});
}
// The one store whose table links get the referrer appended; defaultDirectLink stays without it.
std::shared_ptr<AppContext> AppContext::googlePlayContext(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::GOOGLEPLAY, nullptr, addresses::GOOGLE_PLAY_APP_PAGE},
                [](AppContext& c) { c.useReferrerInDirectLinks_ = true; });
}
std::shared_ptr<AppContext> AppContext::snappCloudContext(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::SNAPPCLOUD, &handler<SnappCloudURLHandler>, "NA"});
}
std::shared_ptr<AppContext> AppContext::iOSContext(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::IOS, &handler<iOSURLHandler>, "NA"});
}
std::shared_ptr<AppContext> AppContext::samsungContext(const StoreContextNeeds& needs) {
  return create(needs, {PlatformType::SAMSUNG, nullptr, addresses::SAMSUNG_APP_PAGE});
}

void AppContext::loadDirectLinks() {
  // The pending task does not keep the context alive; if it is gone by then, nothing is read. This
  // needs an object already owned by a shared_ptr, so a constructor could not make this call.
  std::weak_ptr<AppContext> weak = weak_from_this();
  qf::Domain::Scope hostCode(nullptr);
  qf::Loop::instance().post([weak] {
    auto self = weak.lock();
    if (!self) return;
    auto file = qf::Files::resolve(qf::Files::Root::Application, DIRECT_LINKS_FILE);
    auto bytes = file ? qf::Files::readBytes(*file) : std::nullopt;
    if (!bytes) {
      self->debug_("Error loading direct link XML.");
      return;
    }
    self->debug_("links loaded");
    self->readDirectLinks(std::string(bytes->begin(), bytes->end()));
  });
}

// The leading "&" needs a link that already has a query: with the id "com.a", "details?id=x"
// becomes "details?id=x&referrer=utm_source%3Dcom.a". The "=" is escaped as %3D to keep
// "utm_source=com.a" together as the value of referrer.
std::string AppContext::referrerQuery() const {
  return "&referrer=utm_source%3D" + (settings_ ? settings_->applicationId() : std::string());
}

void AppContext::readDirectLinks(const std::string& xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) {
    debug_("Could not parse direct link xml data.");
    return;
  }
  std::string platformName = getPlatformName();
  // pugixml returns a null node for a missing child, so a table without this platform's element
  // adds nothing. Entries are appended, so a second read of the same table would list them twice.
  for (pugi::xml_node link : doc.child("directLinks").child(platformName.c_str()).children("link")) {
    std::string url = link.attribute("uri").value();
    if (useReferrerInDirectLinks_) url += referrerQuery();
    directLinks.push_back({link.attribute("name").value(), std::move(url)});
  }
}

} // namespace host
