#pragma once
// Turning an archive's library.xml and media into a library's symbols.
#include "qf/symbol_library.hpp"
#include "symbol_defs.hpp"
#include "zip_archive.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qf {

struct SymbolLibrary::Impl {
  std::map<std::string, std::shared_ptr<const clip::SymbolDef>> symbols;
  std::map<std::string, SharedBytes> media;
  std::vector<std::string> fontFamilies;
  // Its fonts stay registered while the library lives.
  std::vector<std::shared_ptr<const void>> fontUses;
  double frameRate = 30;
  int width = 1024, height = 600;
  std::string root;
  std::shared_ptr<clip::LibraryShared> shared = std::make_shared<clip::LibraryShared>();
};

namespace clip {

inline constexpr const char* DESCRIPTION_ENTRY = "library.xml";

// Throws LoadError with a message naming the place of the fault.
std::unique_ptr<SymbolLibrary::Impl> loadLibrary(const ZipReader& zip, const SymbolLibrary::LoadOptions& options);

// The archive paths that the `file` attributes of `xml` name; throws
// LoadError for XML that cannot be read or a path that may not be used.
std::vector<std::string> referencedFiles(const std::vector<std::uint8_t>& xml);

} // namespace clip
} // namespace qf
