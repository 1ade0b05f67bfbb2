/*
 * Finds the first link for a package, counts the visit and passes its URL to the host's handler; a
 * package without a link is only logged.
 */
#include "host/controllers/purchase_page.hpp"

#include "host/core/app_context.hpp"
#include "host/core/host_services.hpp"
#include "host/core/simple_url.hpp"

namespace host {

void PurchasePage::open(const std::string& package) const {
  debug_("open app purchase:" + package);
  for (const AppPurchasePageLinks& link : context_->directLinks) {
    if (link.packageName != package) continue;
    // Counting is optional: without a statistics client the page still opens.
    if (auto& stats = services_.gameData) stats->logStat(services::IGameDataAPI::STAT_OPEN_APP_PURCHASE_PAGE, package);
    context_->urlHandler->handleURL(SimpleURL::parseString(link.url));
    return;
  }
  log_("Unable to determine link URL when trying to open app purchase page for: " + package, 0);
}

} // namespace host
