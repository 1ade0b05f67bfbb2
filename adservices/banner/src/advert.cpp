/*
 * Turns one list entry into a clickable sprite and decides which links may be opened. The
 * constructor hangs an empty picture loader under the sprite and listens for clicks; fetching
 * waits for loadImage. A click is logged first, then the link's scheme is checked, and the
 * unchanged link goes to the opener.
 */
#include "ads/banner/advert.hpp"

#include "ads/contracts/ad_host.hpp"
#include "ads/contracts/ad_trace.hpp"
#include "services/port/host_port.hpp"
#include "services/gamedata/i_game_data_api.hpp"

#include "qf/input_events.hpp"
#include "qf/link.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace ads {

SimpleLink SimpleLink::parse(const std::string& link) {
  auto at = link.find("://");
  if (at == std::string::npos) return {std::nullopt, link};
  return {link.substr(0, at), link.substr(at + 3)};
}

bool SimpleLink::allowed() const {
  if (!protocol) return true;
  std::string scheme = *protocol;
  // Lower-cased so that "HTTPS" and "https" get the same answer; the unsigned char keeps
  // std::tolower defined for bytes above 127.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto& schemes = qf::allowedLinkSchemes();
  return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

Advert::Advert(const AdDeps& deps, AdvertEntry entry)
    : id(std::move(entry.id)), imageUrl(std::move(entry.imageUrl)), link(std::move(entry.link)), deps_(deps) {
  buttonMode = true;
  useHandCursor = true;
  picture_ = qf::make<PictureLoader>();
  double scale = 1;
  if (auto setting = deps_.settings.get("ads")) {
    char* end = nullptr;
    double value = std::strtod(setting->c_str(), &end);
    // When no number can be read, end stays at the start and the scale remains 1; "0.5" halves the
    // picture.
    if (end != setting->c_str()) scale = value;
  }
  picture_->scaleX = picture_->scaleY = scale;
  addChild(picture_);
  qf::Domain::Scope hostCode(nullptr);
  on(qf::MouseEvent::CLICK, [this](qf::Event&) { onClick(); });
}

void Advert::loadImage() { picture_->load(imageUrl); }

void Advert::onClick() {
  deps_.host.logStat(services::IGameDataAPI::STAT_ADVERT_FOLLOW, id);
  SimpleLink split = SimpleLink::parse(link);
  if (!split.allowed()) {
    adTrace("advert " + id + " link refused: scheme \"" + *split.protocol + "\"");
    return;
  }
  adTrace("advert " + id + " opens " + link);
  deps_.port.openLink(link);
}

} // namespace ads
