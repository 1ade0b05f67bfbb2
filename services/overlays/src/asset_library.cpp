#include "services/overlays/asset_library.hpp"

#include "qf/domain.hpp"
#include "qf/loader.hpp"
#include "qf/log.hpp"
#include "qf/symbol_library.hpp"
#include "qf/text.hpp"

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace services {
namespace {

struct Asset {
  std::shared_ptr<qf::SymbolLibrary> library;
  std::string entry;
  bool isSymbol = false;
};

struct Request {
  std::string filePath;
  AssetLibrary::Loaded success;
  AssetLibrary::Failed fail;
};

struct State {
  std::map<std::string, Asset, std::less<>> registry;
  std::deque<Request> queue;
  bool loading = false;
  Request running;
  std::function<std::string(const std::string&)> lookup;
  // Bundles are never unloaded; their loaders stay with them.
  std::vector<std::shared_ptr<qf::Loader>> loaders;
  // Which loads belong to this run of the library (tests reset it).
  std::uint64_t generation = 0;
};

State& state() {
  static State instance;
  return instance;
}

void trace(const std::string& text) { qf::trace::write("overlay", text); }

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

void registerFont(const std::string& marker) {
  std::string family = marker.substr(0, marker.size() - std::string_view(AssetLibrary::FONT_MARKER).size());
  State& s = state();
  auto found = s.registry.find(family + AssetLibrary::BUNDLE_ENDING);
  if (found == s.registry.end() || found->second.isSymbol) return;
  auto bytes = found->second.library->media(found->second.entry);
  if (bytes && qf::fonts::registerBytes(*bytes, family)) trace("Registered font " + family);
  else trace("Not a font: " + found->first);
}

void registerAssets(const std::shared_ptr<qf::SymbolLibrary>& library, const std::string& filePath) {
  if (!library || !library->media(AssetLibrary::NAME_LIST)) {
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
    if (name.ends_with(AssetLibrary::FONT_MARKER)) fonts.push_back(name);
    state().registry[name] = Asset{library, name, isSymbol};
  }
  for (const std::string& marker : fonts) registerFont(marker);
}

void startNext();

void finish(std::uint64_t generation, const std::function<void()>& report) {
  State& s = state();
  if (generation != s.generation) return;
  if (report) report();
  if (generation != s.generation) return;
  startNext();
}

void startNext() {
  State& s = state();
  if (s.queue.empty()) {
    s.loading = false;
    return;
  }
  s.loading = true;
  s.running = std::move(s.queue.front());
  s.queue.pop_front();
  std::string path = s.lookup ? s.lookup(s.running.filePath) : s.running.filePath;
  std::uint64_t generation = s.generation;

  qf::Domain::Scope hostCode(nullptr);
  auto loader = qf::make<qf::Loader>();
  s.loaders.push_back(loader);
  std::weak_ptr<qf::Loader> weak = loader;
  loader->on(qf::loader_event::COMPLETE, [generation, weak](qf::Event&) {
    auto done = weak.lock();
    if (!done || generation != state().generation) return;
    Request request = state().running;
    registerAssets(done->library(), request.filePath);
    finish(generation, request.success);
  });
  auto failed = [generation](qf::Event& event) {
    Request request = state().running;
    std::string why = event.data.toString();
    trace("Failed to load " + request.filePath + ": " + why);
    finish(generation, [&] {
      if (request.fail) request.fail(why);
    });
  };
  loader->on(qf::loader_event::IO_ERROR, failed);
  loader->on(qf::loader_event::SECURITY_ERROR, failed);
  trace("Loading " + path);
  loader->load(path);
}

} // namespace

void AssetLibrary::loadAssetSWF(const std::string& filePath, Loaded success, Failed fail) {
  State& s = state();
  s.queue.push_back({filePath, std::move(success), std::move(fail)});
  if (!s.loading) startNext();
}

void AssetLibrary::setFileLookup(std::function<std::string(const std::string&)> lookup) {
  state().lookup = std::move(lookup);
}

qf::DisplayObject::Ptr AssetLibrary::getInstance(const std::string& name) {
  const State& s = state();
  auto found = s.registry.find(name);
  if (found == s.registry.end() || !found->second.isSymbol) return nullptr;
  qf::Domain::Scope hostCode(nullptr);
  return found->second.library->create(found->second.entry);
}

std::optional<std::string> AssetLibrary::getText(const std::string& name) {
  const State& s = state();
  auto found = s.registry.find(name);
  if (found == s.registry.end() || found->second.isSymbol) return std::nullopt;
  auto bytes = found->second.library->media(found->second.entry);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

void AssetLibrary::reset() {
  State& s = state();
  std::uint64_t generation = s.generation + 1;
  s = State{};
  s.generation = generation;
}

} // namespace services
