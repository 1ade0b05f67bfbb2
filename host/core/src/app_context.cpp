#include "host/core/app_context.hpp"

#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"
#include "host/core/store_addresses.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/files.hpp"
#include "qf/loop.hpp"

#include <pugixml.hpp>

namespace host {

std::string AppContext::getPlatformName() const { return PlatformType::platformToString(platform); }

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

std::shared_ptr<AppContext> AppContext::create(Recipe recipe, const services::ServerAddresses& servers,
                                               void (*extra)(AppContext&)) {
  auto context = std::make_shared<AppContext>();
  context->platform = recipe.platform;
  if (recipe.handler) context->urlHandler = std::move(recipe.handler);
  context->defaultDirectLink = std::string(recipe.defaultDirectLink);
  // The page's address form adds "/v/..." to the server's root.
  context->moreGamesBaseURL = servers.base(services::MakerServer::MoreGames);
  context->moreGamesBaseURL.pop_back();
  if (extra) extra(*context);
  context->inGameAdURL = servers.base(services::MakerServer::HouseAds) + std::string(addresses::HOUSE_AD_FEED_PATH) +
                         context->getPlatformName();
  context->localAdURL = "ads/adverts-" + context->getPlatformName() + ".xml";
  context->directLinks.clear();
  context->loadDirectLinks();
  return context;
}

std::shared_ptr<AppContext> AppContext::desktopContext(const services::ServerAddresses& servers) {
  return create({PlatformType::DESKTOP, nullptr, addresses::AMAZON_APP_PAGE}, servers,
                [](AppContext& c) { c.testing = true; });
}
std::shared_ptr<AppContext> AppContext::nookContext(const services::ServerAddresses& servers) {
  return create({PlatformType::NOOK, std::make_shared<NookURLHandler>(), "NA"}, servers);
}
std::shared_ptr<AppContext> AppContext::amazonContext(const services::ServerAddresses& servers) {
  return create({PlatformType::AMAZON, nullptr, addresses::AMAZON_APP_PAGE}, servers);
}
std::shared_ptr<AppContext> AppContext::appWorldContext(const services::ServerAddresses& servers) {
  return create({PlatformType::APPWORLD, nullptr, "NA"}, servers);
}
std::shared_ptr<AppContext> AppContext::nabiContext(const services::ServerAddresses& servers) {
  return create({PlatformType::NABI, std::make_shared<NabiURLHandler>(), "NA"}, servers);
}
std::shared_ptr<AppContext> AppContext::arkContext(const services::ServerAddresses& servers) {
  return create({PlatformType::ARK, nullptr, "NA"}, servers, [](AppContext& c) { c.useMoreGames = false; });
}
std::shared_ptr<AppContext> AppContext::mobil8Context(const services::ServerAddresses& servers) {
  return create({PlatformType::MOBILE8, nullptr, "NA"}, servers, [](AppContext& c) { c.useMoreGames = false; });
}
std::shared_ptr<AppContext> AppContext::operaContext(const services::ServerAddresses& servers) {
  return create({PlatformType::OPERA, nullptr, addresses::OPERA_APP_PAGE}, servers);
}
// Mobiroo builds report themselves as Ark builds but keep the more-games page.
std::shared_ptr<AppContext> AppContext::mobirooContext(const services::ServerAddresses& servers) {
  return create({PlatformType::ARK, nullptr, "NA"}, servers);
}
std::shared_ptr<AppContext> AppContext::meepContext(const services::ServerAddresses& servers) {
  return create({PlatformType::MEEP, nullptr, addresses::MEEP_APP_PAGE}, servers);
}
std::shared_ptr<AppContext> AppContext::tstoreContext(const services::ServerAddresses& servers) {
  return create({PlatformType::TSTORE, nullptr, "NA"}, servers);
}
std::shared_ptr<AppContext> AppContext::synapsyContext(const services::ServerAddresses& servers) {
  return create({PlatformType::SYNAPSY, nullptr, addresses::SYNAPSY_DOWNLOADS}, servers);
}
std::shared_ptr<AppContext> AppContext::googlePlayContext(const services::ServerAddresses& servers) {
  return create({PlatformType::GOOGLEPLAY, nullptr, addresses::GOOGLE_PLAY_APP_PAGE}, servers,
                [](AppContext& c) { c.useReferrerInDirectLinks_ = true; });
}
std::shared_ptr<AppContext> AppContext::snappCloudContext(const services::ServerAddresses& servers) {
  return create({PlatformType::SNAPPCLOUD, std::make_shared<SnappCloudURLHandler>(), "NA"}, servers);
}
std::shared_ptr<AppContext> AppContext::iOSContext(const services::ServerAddresses& servers) {
  return create({PlatformType::IOS, std::make_shared<iOSURLHandler>(), "NA"}, servers);
}
std::shared_ptr<AppContext> AppContext::samsungContext(const services::ServerAddresses& servers) {
  return create({PlatformType::SAMSUNG, nullptr, addresses::SAMSUNG_APP_PAGE}, servers);
}

void AppContext::loadDirectLinks() {
  std::weak_ptr<AppContext> weak = weak_from_this();
  qf::Domain::Scope hostCode(nullptr);
  qf::Loop::instance().post([weak] {
    auto self = weak.lock();
    if (!self) return;
    auto file = qf::Files::resolve(qf::Files::Root::Application, DIRECT_LINKS_FILE);
    auto bytes = file ? qf::Files::readBytes(*file) : std::nullopt;
    if (!bytes) {
      QFGameWrapper::debug("Error loading direct link XML.");
      return;
    }
    QFGameWrapper::debug("links loaded");
    self->readDirectLinks(std::string(bytes->begin(), bytes->end()));
  });
}

std::string AppContext::referrerQuery() { return "&referrer=utm_source%3D" + ALSettings::applicationId(); }

void AppContext::readDirectLinks(const std::string& xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) {
    QFGameWrapper::debug("Could not parse direct link xml data.");
    return;
  }
  std::string platformName = getPlatformName();
  for (pugi::xml_node link : doc.child("directLinks").child(platformName.c_str()).children("link")) {
    std::string url = link.attribute("uri").value();
    if (useReferrerInDirectLinks_) url += referrerQuery();
    directLinks.push_back({link.attribute("name").value(), std::move(url)});
  }
}

} // namespace host
