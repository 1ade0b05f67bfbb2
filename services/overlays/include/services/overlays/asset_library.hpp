#pragma once
// The registry of one overlay manager's assets, filled from asset bundles
// loaded one at a time in request order. Made through a shared pointer: a
// load in flight when the library goes reports nothing.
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

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {
class Loader;
class SymbolLibrary;
} // namespace qf

namespace services {

class AssetLibrary : public std::enable_shared_from_this<AssetLibrary> {
public:
  static constexpr const char* BUNDLE_ENDING = ".qfm";
  static constexpr const char* NAME_LIST = "assetNameArray";
  static constexpr const char* FONT_MARKER = "fontdef";

  using Loaded = std::function<void()>;
  // Why the bundle could not be read, for the debug line.
  using Failed = std::function<void(const std::string& why)>;
  using FileLookup = std::function<std::string(const std::string&)>;

  // Files are read where `lookup` says (a downloaded copy wins); unset: as named.
  explicit AssetLibrary(FileLookup lookup = {}) : lookup_(std::move(lookup)) {}

  // Queues the load of one bundle file (resolved through the file lookup
  // when its turn comes). Exactly one of the callbacks runs, on a later
  // turn; a readable bundle without the name list still counts as loaded.
  void loadAssetSWF(const std::string& filePath, Loaded success, Failed fail = {});

  // A new instance of a picture or layout asset; null for other names.
  qf::DisplayObject::Ptr getInstance(const std::string& name) const;
  // The text of a data asset (a description); none for other names.
  std::optional<std::string> getText(const std::string& name) const;

private:
  struct Asset {
    std::shared_ptr<qf::SymbolLibrary> library;
    std::string entry;
    bool isSymbol = false;
  };
  struct Request {
    std::string filePath;
    Loaded success;
    Failed fail;
  };
  void startNext();
  void finish(const std::function<void()>& report);
  void registerAssets(const std::shared_ptr<qf::SymbolLibrary>& library, const std::string& filePath);
  void registerFont(const std::string& marker);

  FileLookup lookup_;
  std::map<std::string, Asset, std::less<>> registry_;
  std::deque<Request> queue_;
  bool loading_ = false;
  Request running_;
  // Bundles are never unloaded; their loaders stay with them.
  std::vector<std::shared_ptr<qf::Loader>> loaders_;
};

} // namespace services
