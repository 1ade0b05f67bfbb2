/*
 * Decides whether a name is answered with its downloaded copy in the storage folder or with the
 * packaged file. getFilePath goes from cheap checks to costly ones, name, kind, presence and size,
 * before it reads the bytes and compares them with the tag beside them. Whichever check fails, the
 * caller gets back the name it passed in, not the flattened one.
 */
#include "services/filestorage/file_storage.hpp"

#include "daily_file_rules.hpp"
#include "stored_copy.hpp"

#include "qf/files.hpp"
#include "qf/log.hpp"

#include <system_error>

namespace services {
namespace fs = std::filesystem;
fs::path FileStorage::getStorageDirectory() { return qf::Files::folder(qf::Files::Root::Storage) / "files"; }

// Replaces the first of each kind of slash, so "sub/a.png" becomes "sub_a.png".
std::string FileStorage::flatName(std::string_view name) {
  std::string flat(name);
  for (char c : {'/', '\\'})
    if (auto at = flat.find(c); at != std::string::npos) flat[at] = '_';
  return flat;
}

std::string FileStorage::storedTag(const std::string& name) { return readCompanion(getStorageDirectory() / name); }

std::string FileStorage::getFilePath(const std::string& filename) {
  std::string flat = flatName(filename);
  auto kind = daily_files::dataKindOf(flat);
  if (!daily_files::isFlatName(flat) || !kind) return filename;
  fs::path stored = getStorageDirectory() / flat;
  std::error_code ec;
  if (!fs::is_regular_file(stored, ec)) return filename;
  if (fs::file_size(stored, ec) > std::uintmax_t(daily_files::MAX_FILE_BYTES) || ec) return filename;
  // Only the application folder supplies code: a name whose packaged file is
  // a code module is always answered with the packaged file.
  if (daily_files::packagedIsCodeModule(filename)) {
    qf::trace::write("files", "packaged code module " + filename + " is never replaced");
    return filename;
  }
  // Read and digested on each call, so a copy damaged after it was stored is noticed too.
  auto bytes = qf::Files::readBytes(stored);
  std::string tag = storedTag(flat);
  if (!bytes || !daily_files::digestMatches(*bytes, tag) || !daily_files::contentFits(*kind, *bytes)) {
    qf::trace::write("files", "stored " + flat + " does not match its digest, packaged file used");
    return filename;
  }
  qf::trace::write("files", "stored copy of " + flat + " used");
  return stored.string();
}

} // namespace services
