#pragma once
// Symbol libraries: the symbols, media and fonts of a data module, read from
// one zip archive (format: docs/symbol-library-format.md), and the classes a
// module registers under its symbols' names.
#include "qf/movie_clip.hpp"
#include "qf/shared_bytes.hpp"
#include "qf/symbol.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace qf {

class BitmapData;

class SymbolLibrary {
public:
  struct LoadOptions {
    // Off when a library is only checked (the packer).
    bool registerFonts = true;
    // Off for a code module's library: its bytes come from the same file of
    // the application folder as the code already running, and checksumming
    // megabytes of stored media would cost more than the rest of the load.
    bool verifyStoredEntries = true;
    // When set, it keeps the archive's bytes alive, and the library's stored
    // media are views of them instead of copies.
    std::shared_ptr<const void> bytesOwner;
  };
  // Null, with the reason in `error`, for a damaged archive or description.
  static std::shared_ptr<SymbolLibrary> load(std::span<const std::uint8_t> bytes, std::string* error);
  static std::shared_ptr<SymbolLibrary> load(std::span<const std::uint8_t> bytes, std::string* error,
                                             const LoadOptions& options);
  // A library with no symbols and no media: the home of symbols drawn in code.
  static std::shared_ptr<SymbolLibrary> empty(double frameRate = 30, int width = 1024, int height = 600);
  ~SymbolLibrary();
  SymbolLibrary(const SymbolLibrary&) = delete;
  SymbolLibrary& operator=(const SymbolLibrary&) = delete;

  // A new instance of the symbol: made by the class registered under its
  // name, else a MovieClip (clips and buttons), Sprite, Shape, Bitmap or
  // TextField; null for a name that no symbol and no class bears. Symbols
  // placed inside others are made the same way, so a registered class is
  // also what a timeline places.
  DisplayObject::Ptr create(const std::string& name) const;
  template <class T> std::shared_ptr<T> createAs(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(create(name));
  }
  // createAs for what code cannot do without: a library that lacks the
  // symbol, or makes it of another class, is a fault of the build, thrown
  // naming the symbol (as DisplayObjectContainer::requireChild names a part).
  template <class T> std::shared_ptr<T> requireAs(const std::string& name) const {
    if (auto made = createAs<T>(name)) return made;
    throw std::logic_error("the library makes no \"" + name + "\" of the class its code binds");
  }
  // Symbols of the library and symbols drawn in code alike.
  bool hasSymbol(const std::string& name) const;
  // Symbol names, sorted, those drawn in code included.
  std::vector<std::string> names() const;

  // Registers a class under a symbol's name: from now on `create(name)`,
  // and every placement of the symbol, calls `factory` with the symbol (its
  // frames and named children, see qf/symbol.hpp); a name that no symbol of
  // the library bears becomes a symbol drawn in code, made by the factory
  // from an empty Symbol. Registering a name again replaces its factory.
  // Only clips, buttons and sprites take a class: false (and logged) for a
  // shape, bitmap or text symbol, an empty name or an empty factory.
  // The factory is code of the domain current here, like a Callback: once
  // that domain stops the class is gone (the library's symbol is made plain
  // again, one drawn in code no more), and the factory is destroyed before
  // that domain's module closes. Each library keeps its own classes, and
  // each load of a module has a library of its own, so modules never see
  // each other's.
  using ClassFactory = std::function<DisplayObject::Ptr(const Symbol&)>;
  bool registerClass(const std::string& name, ClassFactory factory);
  // The same for a class T: made from the Symbol when T takes one in its
  // constructor (`explicit T(const qf::Symbol&)`, passed on to MovieClip or
  // Sprite), else by its default constructor, drawn in code.
  template <class T> bool registerClass(const std::string& name) {
    static_assert(std::is_base_of_v<DisplayObject, T>, "a symbol's class is a display object");
    return registerClass(name, [](const Symbol& symbol) -> DisplayObject::Ptr {
      if constexpr (std::is_constructible_v<T, const Symbol&>)
        return std::make_shared<T>(symbol);
      else
        return std::make_shared<T>();
    });
  }
  // Whether a class of a running domain is registered under the name.
  bool hasClass(const std::string& name) const;
  // The picture of a bitmap symbol, shared by all its instances (clone it
  // before drawing into it); null for other names.
  std::shared_ptr<BitmapData> bitmap(const std::string& name) const;
  // The bytes of a sound or data entry by its name (shared, not copied).
  std::optional<SharedBytes> media(const std::string& name) const;
  std::vector<std::string> mediaNames() const;
  // Font families the library registered.
  std::vector<std::string> fontFamilies() const;

  double frameRate() const;
  int width() const;
  int height() const;
  // The symbol that stands for the whole module (the `root` attribute), or empty.
  const std::string& rootSymbol() const;

  // Every clip this library creates from now on (placed ones too) gets its
  // named scripts from `binder`, before its first frame runs. The binder is
  // code of the domain current here and is dropped when that domain stops.
  void setScriptBinder(ScriptBinder binder);

  struct Impl;

private:
  explicit SymbolLibrary(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The archive for a library: `files` maps archive paths to contents and holds
// "library.xml". The description is checked as load() checks it, and every
// file it refers to must be present; files it does not refer to are left out
// (their names go to `unused`). Entries are sorted and carry fixed times, so
// the same input gives the same bytes. Null, with the reason, on failure.
std::optional<std::vector<std::uint8_t>> packSymbolLibrary(const std::map<std::string, std::vector<std::uint8_t>>& files,
                                                           std::string* error,
                                                           std::vector<std::string>* unused = nullptr);
// The same for a folder holding library.xml and its media.
std::optional<std::vector<std::uint8_t>> packSymbolLibraryFolder(const std::filesystem::path& dir, std::string* error,
                                                                 std::vector<std::string>* unused = nullptr);

} // namespace qf
