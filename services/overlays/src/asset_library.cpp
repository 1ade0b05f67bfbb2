/*
 * Loads asset bundles one after another and keeps what they list in one registry by name, from
 * which pictures and texts are then taken. A request waits in the queue until startNext makes it
 * the running one; its loader's event then registers the names, reports to the caller and starts
 * the next. The event handlers find their request in the single slot running_, so two loads must
 * not overlap, which loading_ prevents.
 */
#include "services/overlays/asset_library.hpp"

#include "qf/domain.hpp"
#include "qf/loader.hpp"
#include "qf/log.hpp"
#include "qf/symbol_library.hpp"
#include "qf/text.hpp"

namespace services {
namespace {

void trace(const std::string& text) { qf::trace::write("overlay", text); }

// Lines end in LF or CR LF and the last may go without: "a\r\nb" gives a and b. A blank line stays
// in the list as an empty name, which registerAssets skips.
std::vector<std::string> nameList(const qf::SymbolLibrary& library) {
  std::vector<std::string> names;
  auto bytes = library.media(AssetLibrary::NAME_LIST);
  if (!bytes) return names;
  std::string line;
  for (std::uint8_t byte : *bytes) {
    if (byte == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      names.push_back(std::move(line));
      line.clear();
    } else {
      line += char(byte);
    }
  }
  if (!line.empty()) names.push_back(std::move(line));
  return names;
}

} // namespace

void AssetLibrary::registerFont(const std::string& marker) {
  // The subtraction needs a marker that ends in FONT_MARKER; registerAssets collects no others.
  std::string family = marker.substr(0, marker.size() - std::string_view(FONT_MARKER).size());
  auto found = registry_.find(family + BUNDLE_ENDING);
  if (found == registry_.end() || found->second.isSymbol) return;
  auto bytes = found->second.library->media(found->second.entry);
  if (bytes && qf::fonts::registerBytes(*bytes, family)) trace("Registered font " + family);
  else trace("Not a font: " + found->first);
}

void AssetLibrary::registerAssets(const std::shared_ptr<qf::SymbolLibrary>& library, const std::string& filePath) {
  if (!library || !library->media(NAME_LIST)) {
    trace(filePath + " is not a valid asset bundle");
    return;
  }
  std::vector<std::string> fonts;
  for (const std::string& name : nameList(*library)) {
    if (name.empty()) continue;
    bool isSymbol = library->hasSymbol(name);
    if (!isSymbol && !library->media(name)) {
      trace("No asset under " + name + " in " + filePath);
      continue;
    }
    trace("Registering " + name);
    if (name.ends_with(FONT_MARKER)) fonts.push_back(name);
    // A name registered before now means the new asset. The entry shares ownership of the library,
    // so the bundle stays in memory while one of its names is registered.
    registry_[name] = Asset{library, name, isSymbol};
  }
  // Fonts wait for the end of the list, since a marker may stand before the font file it needs.
  for (const std::string& marker : fonts) registerFont(marker);
}

void AssetLibrary::finish(const std::function<void()>& report) {
  // loading_ is still true here, so a load requested by the callback only joins the queue, and
  // startNext picks it up.
  if (report) report();
  startNext();
}

void AssetLibrary::startNext() {
  if (queue_.empty()) {
    loading_ = false;
    return;
  }
  loading_ = true;
  running_ = std::move(queue_.front());
  queue_.pop_front();
  std::string path = lookup_ ? lookup_(running_.filePath) : running_.filePath;

  qf::Domain::Scope hostCode(nullptr);
  auto loader = qf::make<qf::Loader>();
  loaders_.push_back(loader);
  // Both references are weak: a pending load does not keep the library alive, and the loader's
  // handler does not hold its own loader, which loaders_ does.
  std::weak_ptr<AssetLibrary> self = weak_from_this();
  std::weak_ptr<qf::Loader> weak = loader;
  loader->on(qf::loader_event::COMPLETE, [self, weak](qf::Event&) {
    auto library = self.lock();
    auto done = weak.lock();
    if (!library || !done) return;
    // Copied, because finish lets startNext overwrite running_ while the callback's owner is still
    // in use.
    Request request = library->running_;
    library->registerAssets(done->library(), request.filePath);
    library->finish(request.success);
  });
  auto failed = [self](qf::Event& event) {
    auto library = self.lock();
    if (!library) return;
    Request request = library->running_;
    std::string why = event.data.toString();
    trace("Failed to load " + request.filePath + ": " + why);
    library->finish([&] {
      if (request.fail) request.fail(why);
    });
  };
  loader->on(qf::loader_event::IO_ERROR, failed);
  loader->on(qf::loader_event::SECURITY_ERROR, failed);
  trace("Loading " + path);
  loader->load(path);
}

void AssetLibrary::loadAssetSWF(const std::string& filePath, Loaded success, Failed fail) {
  queue_.push_back({filePath, std::move(success), std::move(fail)});
  if (!loading_) startNext();
}

qf::DisplayObject::Ptr AssetLibrary::getInstance(const std::string& name) const {
  auto found = registry_.find(name);
  if (found == registry_.end() || !found->second.isSymbol) return nullptr;
  qf::Domain::Scope hostCode(nullptr);
  return found->second.library->create(found->second.entry);
}

std::optional<std::string> AssetLibrary::getText(const std::string& name) const {
  auto found = registry_.find(name);
  if (found == registry_.end() || found->second.isSymbol) return std::nullopt;
  auto bytes = found->second.library->media(found->second.entry);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

} // namespace services
