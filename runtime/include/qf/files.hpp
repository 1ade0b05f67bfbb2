#pragma once
// The three folders a run may touch, and the only way names that come from
// games or downloads are turned into paths inside them.
#include "qf/value.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

class Files {
public:
  enum class Root { Application, Storage, Documents };

  // Names the application's storage folder; set before anything is stored.
  static void setApplicationId(std::string id);
  static const std::string& applicationId();

  // Overrides from the command line (--app-dir, --storage, --documents);
  // an empty path goes back to the default.
  static void setApplicationFolder(std::filesystem::path folder);
  static void setStorageFolder(std::filesystem::path folder);
  static void setDocumentsFolder(std::filesystem::path folder);

  // Application: the folder of the running program. Storage:
  // $XDG_DATA_HOME/<applicationId>, else ~/.local/share/<applicationId>.
  // Documents: the XDG documents folder of user-dirs.dirs, else ~/Documents.
  static std::filesystem::path folder(Root root);

  // `relative` inside `root`, or none when it is absolute, holds a ".."
  // component or a NUL byte. The check is on the text alone: links already
  // in a folder were put there by its owner and are followed.
  static std::optional<std::filesystem::path> resolve(Root root, std::string_view relative);

  // The whole file, or none when it cannot be read.
  static std::optional<Bytes> readBytes(const std::filesystem::path& file);
  // A file named from outside (the command line): read only when it is a
  // regular file of at most `maxBytes`, never waiting on a pipe or a device.
  // None, with `why` saying what it is instead, otherwise.
  static std::optional<Bytes> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                              std::string* why);
  // Replaces `file` so that a crash leaves either the old or the new content:
  // a temporary file of its own beside it, fsync, rename, fsync of the folder.
  // Writers in other processes (a second copy of the application) are kept
  // apart by an advisory lock on the folder, so the last rename wins and none
  // writes into another's file. Missing folders are created. False (with an
  // error logged) when it fails.
  static bool writeBytesAtomically(const std::filesystem::path& file, const Bytes& bytes);
  // The start of the names writeBytesAtomically stages `file` under; a crash
  // may leave such a file behind, and the next write of `file` removes it.
  static std::filesystem::path temporaryFor(const std::filesystem::path& file);
};

} // namespace qf
