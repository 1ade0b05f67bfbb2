/*
 * Turns the bytes of a packed library into an Impl and answers from it by name: instances,
 * bitmaps, media and settings. Once load or empty has built the Impl, the methods here change only
 * its shared part, the classes and the script binder. create consults those classes at each call,
 * so a class registered later shapes the instances made from then on. impl_->shared is
 * dereferenced unchecked throughout, so an Impl must come with it set.
 */
#include "qf/symbol_library.hpp"

#include "library_loader.hpp"
#include "qf/log.hpp"
#include "xml_reader.hpp"

#include <algorithm>

namespace qf {

SymbolLibrary::SymbolLibrary(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SymbolLibrary::~SymbolLibrary() = default;

std::shared_ptr<SymbolLibrary> SymbolLibrary::load(std::span<const std::uint8_t> bytes, std::string* error) {
  return load(bytes, error, LoadOptions{});
}

// `error` is written only on failure, so callers must judge by the returned pointer. Exceptions
// other than the two caught below pass through to the caller.
std::shared_ptr<SymbolLibrary> SymbolLibrary::load(std::span<const std::uint8_t> bytes, std::string* error,
                                                   const LoadOptions& options) {
  std::string reason;
  std::unique_ptr<Impl> impl;
  if (auto zip = clip::ZipReader::open(bytes, &reason, options.bytesOwner)) {
    try {
      impl = clip::loadLibrary(*zip, options);
    } catch (const clip::LoadError& e) {
      reason = e.what();
    } catch (const std::bad_alloc&) {
      reason = "out of memory while reading the library";
    }
  }
  // Reached with a null impl both when the archive did not open and when reading it threw;
  // `reason` was filled on either path.
  if (!impl) {
    if (error) *error = reason;
    return nullptr;
  }
  return std::shared_ptr<SymbolLibrary>(new SymbolLibrary(std::move(impl)));
}

std::shared_ptr<SymbolLibrary> SymbolLibrary::empty(double frameRate, int width, int height) {
  auto impl = std::make_unique<Impl>();
  impl->frameRate = frameRate;
  impl->width = width;
  impl->height = height;
  return std::shared_ptr<SymbolLibrary>(new SymbolLibrary(std::move(impl)));
}

// A library symbol goes first, and its own create() already prefers a registered class over the
// plain object. A name with only a class gets a bare Symbol with the empty timeline. Null can also
// come from a known name, when its factory throws or classes nest too deep.
DisplayObject::Ptr SymbolLibrary::create(const std::string& name) const {
  if (auto it = impl_->symbols.find(name); it != impl_->symbols.end()) return it->second->create();
  if (auto* factory = impl_->shared->classFor(name)) return impl_->shared->build(*factory, Symbol(name));
  return nullptr;
}

bool SymbolLibrary::hasSymbol(const std::string& name) const {
  return impl_->symbols.count(name) != 0 || hasClass(name);
}

std::vector<std::string> SymbolLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [name, def] : impl_->symbols) out.push_back(name);
  for (auto& [name, factory] : impl_->shared->classes)
    if (!impl_->symbols.count(name) && hasClass(name)) out.push_back(name);
  // Names known only by a class were appended after the symbols: symbols b and d with a class a
  // give b, d, a before this sort.
  std::sort(out.begin(), out.end());
  return out;
}

bool SymbolLibrary::registerClass(const std::string& name, ClassFactory factory) {
  auto refuse = [&](const std::string& why) {
    log::error("no class registered for symbol \"" + name + "\": " + why);
    return false;
  };
  if (name.empty()) return refuse("a symbol's name is never empty");
  if (!factory) return refuse("the factory is empty");
  // A name without a symbol passes, which is how classes without library art get in. Registering a
  // name again replaces its earlier class.
  if (auto it = impl_->symbols.find(name); it != impl_->symbols.end() && !it->second->takesClass())
    return refuse("only clips, buttons and sprites take a class");
  // A Callback: it belongs to the caller's domain, stops with it and is
  // destroyed before that domain's module closes.
  impl_->shared->classes[name] = clip::ClassFactoryCallback(
      [factory = std::move(factory)](const Symbol& symbol, DisplayObject::Ptr& out) { out = factory(symbol); });
  return true;
}

bool SymbolLibrary::hasClass(const std::string& name) const { return impl_->shared->classFor(name) != nullptr; }

std::shared_ptr<BitmapData> SymbolLibrary::bitmap(const std::string& name) const {
  auto it = impl_->symbols.find(name);
  if (it == impl_->symbols.end()) return nullptr;
  // Null for a symbol of another kind. The data handed out is the definition's own, not a copy.
  auto* def = dynamic_cast<const clip::BitmapDef*>(it->second.get());
  return def ? def->data : nullptr;
}

std::optional<SharedBytes> SymbolLibrary::media(const std::string& name) const {
  auto it = impl_->media.find(name);
  if (it == impl_->media.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> SymbolLibrary::mediaNames() const {
  std::vector<std::string> out;
  for (auto& [name, bytes] : impl_->media) out.push_back(name);
  return out;
}

std::vector<std::string> SymbolLibrary::fontFamilies() const { return impl_->fontFamilies; }
double SymbolLibrary::frameRate() const { return impl_->frameRate; }
int SymbolLibrary::width() const { return impl_->width; }
int SymbolLibrary::height() const { return impl_->height; }
const std::string& SymbolLibrary::rootSymbol() const { return impl_->root; }

void SymbolLibrary::setScriptBinder(ScriptBinder binder) {
  // Tested before wrapping, because a Callback around an empty binder would itself count as set
  // and LibraryShared::bindScripts would go on to call it.
  if (!binder) {
    impl_->shared->binder = {};
    return;
  }
  // A Callback: it belongs to the caller's domain, stops with it and is
  // destroyed before that domain's module closes.
  impl_->shared->binder = Callback<const std::string&, MovieClip&, Callback<>&>(
      [binder = std::move(binder)](const std::string& scriptName, MovieClip& clip, Callback<>& out) {
        out = binder(scriptName, clip);
      });
}

} // namespace qf
