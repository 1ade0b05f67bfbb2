#include "code_image.hpp"

#include "elf_check.hpp"
#include "qf/module.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <optional>

namespace qf {
namespace {
std::atomic<std::size_t> openImages{0};
std::atomic<std::uint64_t> nextImage{1};

// Memory files of closed images whose mapping stayed (something else still
// holds the object). Their descriptors stay open until the mapping goes, for
// the life of the process if it never does: dlopen knows a loaded object by
// its path, and a reused descriptor number would hand back the old module.
struct Lingering {
  int fd;
  std::string mappingName;
};
std::vector<Lingering> lingering;

void closeGoneLingering() {
  std::erase_if(lingering, [](const Lingering& l) {
    if (mappingPresent(l.mappingName)) return false;
    ::close(l.fd);
    return true;
  });
}

void linger(int fd, std::string mappingName) {
  lingering.push_back({fd, std::move(mappingName)});
}

// Whether the page at `address` is mapped: the cheap way to see that a
// closed object left, instead of reading the whole map of the process. A new
// mapping at the same place only ever makes it look present (the memory file
// then lingers a little longer), never gone.
bool pageMapped(const void* address) {
  long page = ::sysconf(_SC_PAGESIZE);
  auto start = reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t(page - 1);
  unsigned char resident;
  return ::mincore(reinterpret_cast<void*>(start), std::size_t(page), &resident) == 0 || errno != ENOMEM;
}

// elfRefusal of the memory file's own bytes.
std::optional<std::string> sealedRefusal(int fd, std::size_t size) {
  void* at = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  if (at == MAP_FAILED) return std::string("cannot read the module's memory file");
  auto refusal = elfRefusal({static_cast<const std::uint8_t*>(at), size});
  ::munmap(at, size);
  return refusal;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w <= 0) return false;
    data += w;
    n -= std::size_t(w);
  }
  return true;
}
} // namespace

bool mappingPresent(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos) return true;
  return false;
}

std::unique_ptr<CodeImage> CodeImage::open(std::span<const std::uint8_t> file, std::size_t loadedSize,
                                           const std::string& name, std::string* error) {
  auto fail = [&](const std::string& m) -> std::unique_ptr<CodeImage> {
    if (error) *error = m;
    return nullptr;
  };
  std::span<const std::uint8_t> bytes = file.first(std::min(loadedSize, file.size()));
  closeGoneLingering();
  std::unique_ptr<CodeImage> img(new CodeImage());
  // A unique name per load: it tells our mapping apart in /proc/self/maps.
  img->mappingName_ = "qfmod-" + std::to_string(::getpid()) + "-" + std::to_string(nextImage++) + "-" + name;
  img->fd_ = ::memfd_create(img->mappingName_.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (img->fd_ < 0) return fail("cannot create a memory file");
  if (!writeAll(img->fd_, bytes.data(), bytes.size())) return fail("cannot write the module into memory");
  // Sealed, then checked: what is checked is what dlopen opens, whatever
  // happens to the file meanwhile.
  if (::fcntl(img->fd_, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
    return fail("cannot seal the module's memory file");
  if (auto refusal = sealedRefusal(img->fd_, bytes.size())) return fail(*refusal);
  std::string path = "/proc/self/fd/" + std::to_string(img->fd_);
  img->handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!img->handle_) {
    const char* why = ::dlerror();
    return fail(std::string("not a loadable module: ") + (why ? why : "unknown reason"));
  }
  ++openImages;
  void* entry = ::dlsym(img->handle_, MODULE_ENTRY_SYMBOL);
  Dl_info info{};
  if (!entry || !::dladdr(entry, &info)) return fail("the module has no entry point");
  img->base_ = info.dli_fbase;
  return img;
}

CodeImage::~CodeImage() {
  if (handle_ || fd_ >= 0) close();
}

void* CodeImage::symbol(const char* name) const { return handle_ ? ::dlsym(handle_, name) : nullptr; }

bool CodeImage::contains(const void* address) const {
  if (!handle_) return false;
  Dl_info info{};
  return ::dladdr(address, &info) && info.dli_fbase == base_;
}

bool CodeImage::close() {
  const void* base = handle_ ? base_ : nullptr;
  if (handle_) {
    ::dlclose(handle_);
    handle_ = nullptr;
    --openImages;
  }
  bool gone = base ? !pageMapped(base) : !mappingPresent(mappingName_);
  if (fd_ >= 0) {
    if (gone) ::close(fd_);
    else linger(fd_, mappingName_);
    fd_ = -1;
  }
  closeGoneLingering();
  return gone;
}

std::size_t CodeImage::openCount() { return openImages; }

} // namespace qf
