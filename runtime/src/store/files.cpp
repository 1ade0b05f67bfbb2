#include "qf/files.hpp"

#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qf {
namespace fs = std::filesystem;

namespace {

struct Settings {
  std::string applicationId = "quillfern";
  fs::path application, storage, documents;
};

Settings& settings() {
  static Settings s;
  return s;
}

fs::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  std::error_code ec;
  return fs::current_path(ec);
}

// XDG base directories count only when absolute; anything else is ignored.
std::optional<fs::path> xdgVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

fs::path programFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : exe.parent_path();
}

// Reads the entry the way xdg-user-dir does, without starting a shell for it:
// XDG_DOCUMENTS_DIR="$HOME/..." or an absolute path.
std::optional<fs::path> userDirsDocuments() {
  fs::path config = xdgVariable("XDG_CONFIG_HOME").value_or(homeFolder() / ".config");
  std::ifstream in(config / "user-dirs.dirs");
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (auto quote = value.rfind('"'); quote != std::string::npos) value.erase(quote);
    if (value.rfind("$HOME", 0) == 0) return homeFolder() / fs::path(value.substr(5)).relative_path();
    if (!value.empty() && value[0] == '/') return fs::path(value);
  }
  return std::nullopt;
}

bool writeFailed(const fs::path& file, std::string_view step, int err) {
  log::error("cannot write " + file.string() + ": " + std::string(step) + ": " + std::strerror(err));
  return false;
}

bool writeAll(int fd, const Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += std::size_t(n);
  }
  return true;
}

// A descriptor closed at the end of its scope.
struct OwnedFd {
  int fd;
  ~OwnedFd() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads `fd` to its end into a buffer sized for `sizeHint` bytes and one
// more, so a file of that size ends without a second allocation; one that
// grows while it is read, or reports no size (/proc), is read on. None when
// a read fails, or when more than `maxBytes` arrive (`tooLong` then set).
std::optional<Bytes> readToEnd(int fd, std::size_t sizeHint, std::size_t maxBytes, bool* tooLong) {
  Bytes bytes(std::min(sizeHint, maxBytes) + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (done > maxBytes) {
        *tooLong = true;
        return std::nullopt;
      }
      bytes.resize(std::min(std::max<std::size_t>(bytes.size() * 2, 65536), maxBytes + 1));
    }
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += std::size_t(n);
  }
  bytes.resize(done);
  return bytes;
}

// Holds flock on a folder for one scope. The folder, not the file, is locked:
// the file is replaced by every write, and a lock file would be one more name
// in the folder.
class FolderLock {
public:
  explicit FolderLock(int dir) : dir_(dir) {
    int r;
    do r = ::flock(dir_, LOCK_EX);
    while (r != 0 && errno == EINTR);
    held_ = r == 0;
  }
  ~FolderLock() {
    if (held_) ::flock(dir_, LOCK_UN);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return held_; }

private:
  int dir_;
  bool held_ = false;
};

void removeStagedFiles(const fs::path& folder, const fs::path& file) {
  std::string staged = Files::temporaryFor(file).filename().string();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name == staged || name.rfind(staged + ".", 0) == 0) fs::remove(entry.path(), ec);
  }
}

// A name no other writer uses, created here and now (O_EXCL): the descriptor,
// or -1 with errno set.
int createStagingFile(const fs::path& file, fs::path& temp) {
  static std::uint64_t counter = 0;
  for (int attempt = 0;; ++attempt) {
    temp = Files::temporaryFor(file);
    temp += "." + std::to_string(::getpid()) + "." + std::to_string(++counter);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST || attempt == 100) return fd;
  }
}

} // namespace

void Files::setApplicationId(std::string id) { settings().applicationId = std::move(id); }
const std::string& Files::applicationId() { return settings().applicationId; }
void Files::setApplicationFolder(fs::path folder) { settings().application = std::move(folder); }
void Files::setStorageFolder(fs::path folder) { settings().storage = std::move(folder); }
void Files::setDocumentsFolder(fs::path folder) { settings().documents = std::move(folder); }
void test_hooks::resetFiles() { settings() = Settings{}; }

fs::path Files::folder(Root root) {
  const Settings& s = settings();
  switch (root) {
  case Root::Application: return s.application.empty() ? programFolder() : s.application;
  case Root::Storage:
    if (!s.storage.empty()) return s.storage;
    return xdgVariable("XDG_DATA_HOME").value_or(homeFolder() / ".local" / "share") / s.applicationId;
  case Root::Documents:
    if (!s.documents.empty()) return s.documents;
    return userDirsDocuments().value_or(homeFolder() / "Documents");
  }
  return {};
}

std::optional<fs::path> Files::resolve(Root root, std::string_view relative) {
  if (relative.find('\0') != std::string_view::npos) return std::nullopt;
  fs::path path(relative);
  if (path.has_root_path()) return std::nullopt;
  for (const fs::path& part : path)
    if (part == "..") return std::nullopt;
  return (folder(root) / path).lexically_normal();
}

std::optional<Bytes> Files::readBytes(const fs::path& file) {
  OwnedFd f{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) return std::nullopt;
  // Sized once from the file: a module is megabytes.
  struct stat st {};
  std::size_t size = ::fstat(f.fd, &st) == 0 && S_ISREG(st.st_mode) ? std::size_t(st.st_size) : 0;
  bool tooLong = false;
  return readToEnd(f.fd, size, std::numeric_limits<std::size_t>::max() - 1, &tooLong);
}

std::optional<Bytes> Files::readRegularFile(const fs::path& file, std::size_t maxBytes, std::string* why) {
  auto refuse = [&](std::string reason) -> std::optional<Bytes> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // Non-blocking, so opening a FIFO with no writer returns at once.
  OwnedFd f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (f.fd < 0) return refuse(errno == ENOENT ? "no such file" : "cannot be read (" + std::string(std::strerror(errno)) + ")");
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return refuse("cannot be read (" + std::string(std::strerror(errno)) + ")");
  if (S_ISDIR(st.st_mode)) return refuse("is a folder, not a file");
  if (!S_ISREG(st.st_mode)) return refuse("is not a regular file");
  auto tooLarge = [&] { return refuse("is larger than " + std::to_string(maxBytes) + " bytes"); };
  if (std::uint64_t(st.st_size) > maxBytes) return tooLarge();
  // A file that grew since it was sized is read on, never past the limit.
  bool tooLong = false;
  auto bytes = readToEnd(f.fd, std::size_t(st.st_size), maxBytes, &tooLong);
  if (tooLong) return tooLarge();
  if (!bytes) return refuse("cannot be read (" + std::string(std::strerror(errno)) + ")");
  return bytes;
}

fs::path Files::temporaryFor(const fs::path& file) { return fs::path(file) += ".tmp"; }

bool Files::writeBytesAtomically(const fs::path& file, const Bytes& bytes) {
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return writeFailed(file, "creating " + folder.string(), ec.value());

  OwnedFd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0) return writeFailed(file, "opening " + folder.string(), errno);
  FolderLock lock(dir.fd);
  if (!lock.held()) return writeFailed(file, "locking " + folder.string(), errno);
  // Only a writer holding the lock stages a file, so whatever is staged now
  // was left by a crash.
  removeStagedFiles(folder, file);
  fs::path temp;
  int fd = createStagingFile(file, temp);
  if (fd < 0) return writeFailed(file, "creating " + temp.string(), errno);
  bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  if (!written) {
    ::unlink(temp.c_str());
    return writeFailed(file, "writing " + temp.string(), err);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    err = errno;
    ::unlink(temp.c_str());
    return writeFailed(file, "renaming " + temp.string(), err);
  }
  // The rename lasts only once the folder itself reaches the disk. Some file
  // systems cannot sync a folder (EINVAL); the rename is then as durable as
  // they make it.
  if (::fsync(dir.fd) != 0 && errno != EINVAL) return writeFailed(file, "syncing " + folder.string(), errno);
  return true;
}

} // namespace qf
