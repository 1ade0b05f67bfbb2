#pragma once
// Addresses fixed by the build: the stores' own web pages and the maker's
// web server (more-games pages and the house-ad feed).
#include <string_view>

namespace host::addresses {

// The alternate more-games pages that games open by name (showMorePocketChangeGames).
inline constexpr std::string_view ALTERNATE_MORE_GAMES_SERVER = "https://games.quillfern.example/pocket/";
// On the maker's web site (services::MakerServer::HouseAds), followed by the platform name.
inline constexpr std::string_view HOUSE_AD_FEED_PATH = "selector/ads/?d=";

inline constexpr std::string_view AMAZON_APP_PAGE = "https://www.amazon.com/gp/mas/dl/android?p=";
inline constexpr std::string_view OPERA_APP_PAGE = "https://apps.opera.com/en_ua/?package=";
inline constexpr std::string_view SYNAPSY_DOWNLOADS = "https://downloads.synapsy.example/zpkmobile/apk/";
inline constexpr std::string_view GOOGLE_PLAY_APP_PAGE = "https://play.google.com/store/apps/details?id=";
inline constexpr std::string_view MEEP_APP_PAGE = "meepstore://details?id=";
inline constexpr std::string_view SAMSUNG_APP_PAGE = "samsungapps://ProductDetail/";

} // namespace host::addresses
