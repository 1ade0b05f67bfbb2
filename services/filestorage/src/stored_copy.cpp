/*
 * Replaces a stored file and its tag so that a reader does not meet a half-written one. Both are
 * written in full to part files and synced, then renamed into place, the file before its tag, and
 * last the folder is synced. Errors travel as optional strings: no value means success, and a text
 * is the reason for the failure.
 */
#include "stored_copy.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace services {
namespace fs = std::filesystem;
namespace {

constexpr std::uintmax_t MAX_TAG_BYTES = 256;

fs::path partOf(const fs::path& file) { return fs::path(file) += ".part"; }

std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

std::optional<std::string> writeWhole(const fs::path& file, const qf::Bytes& bytes) {
  // O_TRUNC discards what an interrupted run left in the part file, and O_NOFOLLOW makes the open
  // fail if a symbolic link has that name.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return errnoText("cannot open " + file.filename().string());
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than offered, so the loop goes on from `done`; one interrupted
    // by a signal is simply repeated.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The text is made before the close, which could change errno.
      std::string why = errnoText("cannot write " + file.filename().string());
      ::close(fd);
      return why;
    }
    done += std::size_t(n);
  }
  // On the disk before the rename makes it the copy in use.
  bool synced = ::fsync(fd) == 0;
  std::string why = synced ? "" : errnoText("cannot sync " + file.filename().string());
  // The descriptor is closed in either case, but a failed sync keeps its own message.
  if (::close(fd) != 0 && synced) why = errnoText("cannot close " + file.filename().string());
  if (!why.empty()) return why;
  std::error_code ec;
  auto written = fs::file_size(file, ec);
  if (ec || written != bytes.size())
    return file.filename().string() + " holds " + (ec ? std::string("nothing readable") : std::to_string(written)) +
           " bytes of " + std::to_string(bytes.size());
  return std::nullopt;
}

// Makes the renames themselves last through a crash. It is a best effort: a folder that can't be
// opened is no failure.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::optional<std::string> renameOver(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return "cannot put " + to.filename().string() + " in place: " + ec.message();
  return std::nullopt;
}

} // namespace

fs::path companionOf(const fs::path& file) { return fs::path(file) += ".md5"; }

std::string readCompanion(const fs::path& file) {
  fs::path companion = companionOf(file);
  std::error_code ec;
  // The size is tested before reading, so a huge companion is never loaded.
  if (!fs::is_regular_file(companion, ec) || fs::file_size(companion, ec) > MAX_TAG_BYTES || ec) return {};
  std::ifstream in(companion, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> replaceStoredCopy(const fs::path& file, const qf::Bytes& bytes, const std::string& tag) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return "cannot make the storage folder: " + ec.message();
  fs::path companion = companionOf(file);
  const fs::path parts[] = {partOf(file), partOf(companion)};
  auto fail = [&](std::string why) -> std::optional<std::string> {
    // Harmless for a part already renamed or never written: removing a missing file is no error.
    for (const fs::path& part : parts) fs::remove(part, ec);
    return why;
  };
  if (auto why = writeWhole(parts[0], bytes)) return fail(*why);
  if (auto why = writeWhole(parts[1], qf::Bytes(tag.begin(), tag.end()))) return fail(*why);
  // Known before the first rename: once the file is in place there is no going back.
  if (fs::exists(fs::symlink_status(companion, ec)) && !fs::is_regular_file(fs::symlink_status(companion, ec)))
    return fail(companion.filename().string() + " is taken by something other than a file");
  if (auto why = renameOver(parts[0], file)) return fail(*why);
  auto why = renameOver(parts[1], companion);
  // Done even when the second rename failed, because the first has already changed the folder.
  syncFolder(file.parent_path());
  if (why) return fail(*why);
  return std::nullopt;
}

} // namespace services
