/*
 * Packs a library description and the files it names into one archive, from a map in memory or
 * from a folder. The folder function lists the regular files, reads just the contents needed and
 * hands its map to the in-memory function, which picks the entries, zips them and loads the result
 * as a trial. A failure gives nullopt with the reason in `error`, which must not be null; `unused`
 * may be.
 */
#include "qf/symbol_library.hpp"

#include "library_loader.hpp"
#include "xml_reader.hpp"
#include "zip_archive.hpp"

#include <fstream>
#include <iterator>

namespace qf {

std::optional<std::vector<std::uint8_t>> packSymbolLibrary(const std::map<std::string, std::vector<std::uint8_t>>& files,
                                                           std::string* error, std::vector<std::string>* unused) {
  auto xml = files.find(clip::DESCRIPTION_ENTRY);
  if (xml == files.end()) {
    *error = "library.xml is missing";
    return std::nullopt;
  }
  std::map<std::string, std::vector<std::uint8_t>> entries;
  entries.insert(*xml);
  try {
    for (const std::string& path : clip::referencedFiles(xml->second)) {
      auto f = files.find(path);
      if (f == files.end()) {
        *error = "library.xml refers to \"" + path + "\", which does not exist";
        return std::nullopt;
      }
      // A path named more than once still gives one entry, as insert leaves an existing key alone.
      entries.insert(*f);
    }
  } catch (const clip::LoadError& e) {
    *error = e.what();
    return std::nullopt;
  }
  // Filled before zipping, so the list is there even if packing then fails. It comes in path
  // order.
  if (unused) {
    unused->clear();
    for (auto& [path, bytes] : files)
      if (!entries.count(path)) unused->push_back(path);
  }
  auto archive = clip::writeZip(entries, error);
  // The packed archive must load as the runtime will load it.
  if (archive && !SymbolLibrary::load(*archive, error, {.registerFonts = false})) return std::nullopt;
  return archive;
}

std::optional<std::vector<std::uint8_t>> packSymbolLibraryFolder(const std::filesystem::path& dir, std::string* error,
                                                                 std::vector<std::string>* unused) {
  namespace fs = std::filesystem;
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Relative to `dir` with forward slashes on every platform, to match the paths in library.xml:
    // art/img/a.png under art becomes img/a.png.
    std::string path = it->path().lexically_relative(dir).generic_string();
    // Only what library.xml refers to is read; the rest are names for `unused`.
    files[path];
  }
  if (ec) {
    *error = "cannot list " + dir.string() + ": " + ec.message();
    return std::nullopt;
  }
  auto readInto = [&](const std::string& path) {
    std::ifstream in(dir / path, std::ios::binary);
    if (in) files[path].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad()) {
      *error = "cannot read " + (dir / path).string();
      return false;
    }
    return true;
  };
  if (!files.count(clip::DESCRIPTION_ENTRY)) {
    *error = (dir / clip::DESCRIPTION_ENTRY).string() + " does not exist";
    return std::nullopt;
  }
  if (!readInto(clip::DESCRIPTION_ENTRY)) return std::nullopt;
  try {
    // A path with no file is passed over here; packSymbolLibrary reports it.
    for (const std::string& path : clip::referencedFiles(files[clip::DESCRIPTION_ENTRY]))
      if (files.count(path) && !readInto(path)) return std::nullopt;
  } catch (const clip::LoadError& e) {
    *error = e.what();
    return std::nullopt;
  }
  return packSymbolLibrary(files, error, unused);
}

} // namespace qf
