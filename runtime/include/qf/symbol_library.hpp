#pragma once
// Symbol libraries: the symbols, media and fonts of a data module, read from
// one zip archive (format: docs/symbol-library-format.md).
#include "qf/movie_clip.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {

class BitmapData;

class SymbolLibrary {
public:
  struct LoadOptions {
    // Off when a library is only checked (the packer).
    bool registerFonts = true;
  };
  // Null, with the reason in `error`, for a damaged archive or description.
  static std::shared_ptr<SymbolLibrary> load(const std::vector<std::uint8_t>& bytes, std::string* error);
  static std::shared_ptr<SymbolLibrary> load(const std::vector<std::uint8_t>& bytes, std::string* error,
                                             const LoadOptions& options);
  ~SymbolLibrary();
  SymbolLibrary(const SymbolLibrary&) = delete;
  SymbolLibrary& operator=(const SymbolLibrary&) = delete;

  // A new instance of the symbol: a MovieClip (clips and buttons), Sprite,
  // Shape, Bitmap or TextField; null for a name no symbol bears.
  DisplayObject::Ptr create(const std::string& name) const;
  template <class T> std::shared_ptr<T> createAs(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(create(name));
  }
  bool hasSymbol(const std::string& name) const;
  // Symbol names, sorted.
  std::vector<std::string> names() const;
  // The picture of a bitmap symbol, shared by all its instances (clone it
  // before drawing into it); null for other names.
  std::shared_ptr<BitmapData> bitmap(const std::string& name) const;
  // The bytes of a sound or data entry by its name.
  std::optional<std::vector<std::uint8_t>> media(const std::string& name) const;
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
