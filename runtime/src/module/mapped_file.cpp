/*
 * Maps a regular file read-only and returns its bytes with an owner that unmaps them when the last
 * reference goes.
 */
#include "mapped_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qf {

std::optional<SharedBytes> mapFile(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::size_t size = std::size_t(st.st_size);
  // mmap rejects a length of zero, so an empty file is answered with empty bytes instead of a
  // failure.
  if (size == 0) {
    ::close(fd);
    return SharedBytes(Bytes{});
  }
  // The mapping stays valid after its descriptor is closed.
  void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (at == MAP_FAILED) return std::nullopt;
  std::shared_ptr<const void> mapping(at, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
  return SharedBytes(std::move(mapping), {static_cast<const std::uint8_t*>(at), size});
}

} // namespace qf
