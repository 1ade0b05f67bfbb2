#pragma once
// The module's build constants.
#include <array>
#include <string_view>

namespace fallingblocks::GameConst {

// Language codes by language id: 0 English, 1 Spanish, 2 Portuguese.
inline constexpr std::array<std::string_view, 3> SUPPORTED_LANGS = {"en", "es", "pt"};
// Replaces "%VERSION%" in texts.
inline constexpr std::string_view VERSION = "1.41 TWX";
inline constexpr bool FREE_VERSION = true;
// The game-over panel asks the host for an interstitial in the free edition.
inline constexpr bool SHOW_GAME_OVER_AD = FREE_VERSION;
inline constexpr std::string_view GAME_ID = FREE_VERSION ? "com.quillfern.halvoryfree" : "com.quillfern.halvory";

} // namespace fallingblocks::GameConst
