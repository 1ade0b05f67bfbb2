#pragma once
// The process-wide registry of overlay assets, filled from asset bundles
// loaded one at a time in request order.
//
// An asset bundle is a data module (a packed symbol library, file ending
// ".qfm") that carries no code. Its data entry "assetNameArray" lists the
// bundle's assets, one name a line, in registration order; each name is a
// symbol of the library (a picture or a layout: getInstance makes a new
// one) or a data entry (an overlay description: getText reads it). A name
// ending in "fontdef" marks a font: the data entry of the same name with
// "fontdef" replaced by ".qfm" holds a TrueType or OpenType file, registered
// under the family the name gives before "fontdef". Registering a name again
// replaces the earlier asset, so the bundle loaded last wins.
#include "qf/display.hpp"

#include <functional>
#include <optional>
#include <string>

namespace services {

class AssetLibrary {
public:
  static constexpr const char* BUNDLE_ENDING = ".qfm";
  static constexpr const char* NAME_LIST = "assetNameArray";
  static constexpr const char* FONT_MARKER = "fontdef";

  using Loaded = std::function<void()>;
  // Why the bundle could not be read, for the debug line.
  using Failed = std::function<void(const std::string& why)>;
  // Queues the load of one bundle file (resolved through the file lookup
  // when its turn comes). Exactly one of the callbacks runs, on a later
  // turn; a readable bundle without the name list still counts as loaded.
  static void loadAssetSWF(const std::string& filePath, Loaded success, Failed fail = {});
  // Where a packaged file is read from (a downloaded copy wins); unset: as named.
  static void setFileLookup(std::function<std::string(const std::string&)> lookup);

  // A new instance of a picture or layout asset; null for other names.
  static qf::DisplayObject::Ptr getInstance(const std::string& name);
  // The text of a data asset (a description); none for other names.
  static std::optional<std::string> getText(const std::string& name);

  // Tests: empty and idle, as at the start of a run (fonts stay registered).
  static void reset();
};

} // namespace services
