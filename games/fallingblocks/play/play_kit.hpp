#pragma once
// What every part of the play screen is made with: the labels' fonts and
// texts, the packed pictures, the pointer tracker and the front end.
#include "cursor.hpp"
#include "label.hpp"
#include "play_host.hpp"
#include "resource_manager.hpp"

#include <string>
#include <string_view>

namespace fallingblocks {

struct PlayKit {
  const LabelKit& labels;
  const ResourceManager& resources;
  Cursor cursor;
  PlayHost& host;
};

// The text with its first "%level%" replaced by the number.
inline std::string withLevel(std::string_view text, int level) {
  std::string out(text);
  if (auto at = out.find("%level%"); at != std::string::npos) out.replace(at, 7, std::to_string(level));
  return out;
}

} // namespace fallingblocks
