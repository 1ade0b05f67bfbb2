#include "qf/loader.hpp"

#include "code_image.hpp"
#include "elf_check.hpp"
#include "elf_layout.hpp"
#include "mapped_file.hpp"
#include "qf/files.hpp"
#include "qf/internal/unload.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/module.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

#include <filesystem>
#include <typeinfo>

namespace qf {

// What one load holds, kept apart from the Loader so a close that must wait
// can outlive it.
class LoadedModule : public std::enable_shared_from_this<LoadedModule> {
public:
  std::string name;
  std::shared_ptr<Domain> domain;
  std::unique_ptr<CodeImage> image;
  std::unique_ptr<ModuleExports> exports;
  std::shared_ptr<SymbolLibrary> library;
  DisplayObject::Ptr root;
  double frameRate = 30;
  int width = 0, height = 0;
  bool unloading = false;
  // Cleared when the module closes; proxies of its classes check it.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  void scheduleClose();

private:
  bool tryClose();
  void detachModuleObjects(DisplayObjectContainer& from);
};

namespace {
// A module's class as the host reaches it: calls run as the module's code
// (its callbacks belong to it, its errors are its uncaught errors), and
// after the module closed every call yields null. It holds no shared
// pointer of the module's making, so it may outlive the module.
class ModuleClass final : public Reflective {
public:
  ModuleClass(Reflective* target, std::shared_ptr<bool> alive, std::weak_ptr<Domain> domain)
      : target_(target), alive_(std::move(alive)), domain_(std::move(domain)) {}
  Value get(std::string_view m) const override {
    Value r;
    run([&] { r = target_->get(m); });
    return r;
  }
  bool set(std::string_view m, const Value& v) override {
    bool r = false;
    run([&] { r = target_->set(m, v); });
    return r;
  }
  Value call(std::string_view m, const List& args) override {
    Value r;
    run([&] { r = target_->call(m, args); });
    return r;
  }
  bool has(std::string_view m) const override {
    bool r = false;
    run([&] { r = target_->has(m); });
    return r;
  }

private:
  template <class F> void run(F&& f) const {
    if (*alive_) runInDomain(domain_, true, std::forward<F>(f));
  }
  Reflective* target_;
  std::shared_ptr<bool> alive_;
  std::weak_ptr<Domain> domain_;
};

bool isElf(std::span<const std::uint8_t> b) {
  return b.size() >= 4 && b[0] == 0x7F && b[1] == 'E' && b[2] == 'L' && b[3] == 'F';
}

bool insideFolder(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code ec;
  auto f = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  auto d = std::filesystem::weakly_canonical(folder, ec);
  if (ec || d.empty()) return false;
  auto rel = f.lexically_relative(d);
  return !rel.empty() && *rel.begin() != "..";
}

std::string baseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }
} // namespace

void LoadedModule::detachModuleObjects(DisplayObjectContainer& from) {
  // Objects the module's code made, and objects of its classes, cannot
  // stay on host containers once its code is gone.
  auto kids = from.children();
  for (auto& k : kids) {
    const DisplayObject& object = *k;
    bool ours = (domain && object.madeInDomain() == domain->id()) || (image && image->contains(&typeid(object)));
    if (ours) {
      from.removeChild(k.get());
      continue;
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(k.get())) detachModuleObjects(*c);
  }
}

bool LoadedModule::tryClose() {
  if (domain && domain->activeCalls() > 0) return false;
  if (root && root->parent()) root->parent()->removeChild(root.get());
  if (Stage* s = Stage::current()) detachModuleObjects(*s);
  if (domain) {
    dropLoopWorkOf(domain.get());
    dropListenersOf(domain.get());
    dropTweensOf(domain.get());
    cancelRequestsOf(domain.get());
    domain->releaseAll();
  }
  library.reset();
  *alive = false;
  // Drop what the loader holds; objects only the module held die here,
  // while their code is still mapped.
  bool rootHeldElsewhere = root && root.use_count() > 1;
  root.reset();
  if (exports) {
    exports->classes.clear();
    exports->createRoot = nullptr;
    exports.reset();
  }
  dropTweensOf(domain.get());
  if (Stage* s = Stage::current()) forgetGoneObjects(*s);
  if (rootHeldElsewhere)
    log::debug("module " + name + ": its root was still held at unload; the module's statics release it now");
  if (image) {
    bool gone = image->close();
    trace::write("module", "unload " + name + (gone ? " mapping gone" : " mapping still present"));
    image.reset();
  } else {
    trace::write("module", "unload " + name);
  }
  return true;
}

void LoadedModule::scheduleClose() {
  auto self = shared_from_this();
  // Posted work runs at the top of a turn, when no module code is on the
  // stack. Should module code still be running (a nested turn), the close
  // waits and tries again: unmapping under it would be a certain crash.
  Domain::Scope hostCode(nullptr);
  Loop::instance().post([self] {
    if (!self->tryClose()) Loop::instance().timers().setTimeout(100, [self] { self->scheduleClose(); });
  });
}

Loader::Loader() = default;

Loader::~Loader() {
  if (module_ && !module_->unloading) {
    module_->unloading = true;
    if (module_->domain) module_->domain->stop();
    module_->scheduleClose();
  }
}

std::size_t Loader::openCodeModules() { return CodeImage::openCount(); }

void Loader::fail(const char* type, const std::string& message) {
  log::error(message);
  trace::write("module", std::string(type) + " " + message);
  Event e(type);
  e.data = message;
  dispatchEvent(e);
}

void Loader::load(const std::string& path, LoadSettings settings) {
  std::uint64_t gen = ++generation_;
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  Domain::Scope hostCode(nullptr);
  Loop::instance().post([this, weak, gen, path, settings] {
    auto self = weak.lock();
    if (!self || gen != generation_) return;
    readAndStart(path, settings);
  });
}

void Loader::loadNow(const std::string& path, LoadSettings settings) {
  ++generation_;
  auto self = shared_from_this(); // a listener of its events may drop the loader
  Domain::Scope hostCode(nullptr);
  readAndStart(path, settings);
}

void Loader::readAndStart(const std::string& path, LoadSettings settings) {
  std::filesystem::path file = path;
  if (file.is_relative()) file = Files::folder(Files::Root::Application) / file;
  // Resolved before reading: what is read is what was checked.
  std::error_code ec;
  if (auto real = std::filesystem::weakly_canonical(file, ec); !ec) file = real;
  Origin origin = insideFolder(file, Files::folder(Files::Root::Application)) ? Origin::ApplicationFolder
                  : insideFolder(file, Files::folder(Files::Root::Storage))   ? Origin::Storage
                                                                              : Origin::Elsewhere;
  // The application folder's files are mapped, and what the module keeps
  // of them (its media) stays in the mapping; files elsewhere may be
  // rewritten under a mapping, so they are read.
  std::optional<SharedBytes> bytes;
  if (origin == Origin::ApplicationFolder) bytes = mapFile(file);
  else if (auto read = Files::readBytes(file)) bytes.emplace(std::move(*read));
  if (!bytes) {
    fail(loader_event::IO_ERROR, "Error #2035: URL Not Found. URL: " + path);
    return;
  }
  start(*bytes, file.string(), settings, origin);
}

void Loader::loadBytes(std::vector<std::uint8_t> bytes, const std::string& name, LoadSettings settings) {
  std::uint64_t gen = ++generation_;
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  Domain::Scope hostCode(nullptr);
  SharedBytes shared(std::move(bytes));
  Loop::instance().post([this, weak, gen, shared, name, settings] {
    auto self = weak.lock();
    if (!self || gen != generation_) return;
    start(shared, name, settings, Origin::HandedBytes);
  });
}

void Loader::start(const SharedBytes& bytes, const std::string& source, LoadSettings settings, Origin origin) {
  path_ = source;
  std::uint64_t gen = generation_;
  std::string name = baseName(source);
  bool code = isElf(bytes);
  if (!code && origin == Origin::Elsewhere) {
    fail(loader_event::SECURITY_ERROR,
         "refused data module outside the application folder and application storage: " + source);
    return;
  }
  auto m = code ? startCode(bytes, name, settings, origin) : startData(bytes, name);
  if (!m || generation_ != gen || module_ != m || m->unloading) return; // refused, or unloaded while starting
  if (m->root) addChild(m->root);
  trace::write("module", "ready " + name);
  dispatchEvent(Event(loader_event::COMPLETE));
}

std::shared_ptr<LoadedModule> Loader::startCode(const SharedBytes& bytes, const std::string& name,
                                                LoadSettings settings, Origin origin) {
  if (!settings.allowCode) {
    fail(loader_event::SECURITY_ERROR, "code import is not allowed for " + name);
    return nullptr;
  }
  if (origin == Origin::HandedBytes) {
    fail(loader_event::SECURITY_ERROR, "refused code module from bytes (code is read only from the application "
                                       "folder): " + name);
    return nullptr;
  }
  if (origin != Origin::ApplicationFolder) {
    fail(loader_event::SECURITY_ERROR, "refused code module outside the application folder: " + path_);
    return nullptr;
  }
  // Refused before anything is copied; the copy is checked again once sealed.
  std::string err;
  std::optional<ElfLayout> layout;
  if (auto refusal = elfRefusal(bytes)) err = *refusal;
  else layout = elfLayout(bytes, &err);
  if (!layout) {
    fail(loader_event::IO_ERROR, "cannot load module " + name + ": " + err);
    return nullptr;
  }
  auto m = std::make_shared<LoadedModule>();
  m->name = name;
  m->domain = Domain::create(name);
  {
    // Its static initialisers run inside dlopen: what they make is the module's.
    Domain::Scope moduleCode(m->domain);
    m->image = CodeImage::open(bytes, layout->loadedSize, name, &err);
  }
  if (!m->image) {
    fail(loader_event::IO_ERROR, "cannot load module " + name + ": " + err);
    return nullptr;
  }
  auto entry = reinterpret_cast<ModuleEntryFn>(m->image->symbol(MODULE_ENTRY_SYMBOL));
  std::weak_ptr<DisplayObject> weakLoader = weak_from_this();
  m->domain->onUncaughtError = [weakLoader, name](const std::string& message) {
    trace::write("module", "error " + name + " " + message);
    if (auto l = weakLoader.lock()) {
      Event e(loader_event::UNCAUGHT_ERROR);
      e.data = message;
      l->dispatchEvent(e);
    }
  };
  m->exports = std::make_unique<ModuleExports>();
  bool entered = runInDomain(m->domain, true, [&] { entry(*m->exports); });
  if (!entered || m->exports->abi != ModuleExports::ABI) {
    module_ = m;
    unloadAndStop();
    fail(loader_event::IO_ERROR, "module " + name + " did not start");
    return nullptr;
  }
  m->frameRate = m->exports->frameRate;
  m->width = m->exports->width;
  m->height = m->exports->height;
  if (layout->library) {
    // Its media stay where they lie in the file's mapping, which they keep.
    SymbolLibrary::LoadOptions embedded;
    embedded.verifyStoredEntries = false;
    embedded.bytesOwner = bytes.owner();
    m->library = SymbolLibrary::load(*layout->library, &err, embedded);
    if (!m->library) log::error("module " + name + ": its library cannot be read: " + err);
  }
  // Symbols drawn in code register in the module's library, embedded or not.
  if (!m->library) m->library = SymbolLibrary::empty(m->frameRate, m->width, m->height);
  module_ = m;
  trace::write("module", "load " + name);
  if (m->exports->createRoot) {
    ModuleContext ctx{name, m->library};
    runInDomain(m->domain, true, [&] { m->root = m->exports->createRoot(ctx); });
  }
  return m;
}

std::shared_ptr<LoadedModule> Loader::startData(const SharedBytes& bytes, const std::string& name) {
  auto m = std::make_shared<LoadedModule>();
  m->name = name;
  std::string err;
  SymbolLibrary::LoadOptions options;
  options.bytesOwner = bytes.owner();
  m->library = SymbolLibrary::load(bytes, &err, options);
  if (!m->library) {
    fail(loader_event::IO_ERROR, "cannot load module " + name + ": " + err);
    return nullptr;
  }
  m->frameRate = m->library->frameRate();
  m->width = m->library->width();
  m->height = m->library->height();
  if (!m->library->rootSymbol().empty()) m->root = m->library->create(m->library->rootSymbol());
  module_ = m;
  trace::write("module", "load " + name);
  return m;
}

bool Loader::loaded() const { return module_ && !module_->unloading; }
DisplayObject::Ptr Loader::content() const { return loaded() ? module_->root : nullptr; }
double Loader::frameRate() const { return module_ ? module_->frameRate : 0; }
int Loader::contentWidth() const { return module_ ? module_->width : 0; }
int Loader::contentHeight() const { return module_ ? module_->height : 0; }
std::shared_ptr<SymbolLibrary> Loader::library() const { return loaded() ? module_->library : nullptr; }
std::shared_ptr<Domain> Loader::domain() const { return module_ ? module_->domain : nullptr; }

std::shared_ptr<Reflective> Loader::getDefinition(std::string_view qualifiedName) const {
  if (!loaded() || !module_->exports) return nullptr;
  auto c = module_->exports->classes.find(qualifiedName);
  if (!c) return nullptr;
  return std::make_shared<ModuleClass>(c.get(), module_->alive, module_->domain);
}

void Loader::unloadAndStop() {
  ++generation_;
  if (!module_ || module_->unloading) return;
  auto m = module_;
  m->unloading = true;
  if (m->domain) m->domain->stop();
  if (m->root && m->root->parent() == this) removeChild(m->root.get());
  dispatchEvent(Event(loader_event::UNLOAD));
  module_.reset();
  m->scheduleClose();
}

} // namespace qf
