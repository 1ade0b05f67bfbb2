#pragma once
// A shared object opened from bytes: sealed memory file, dlopen, dlclose.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace qf {

class CodeImage {
public:
  // Opens the shared object in the leading `loadedSize` bytes of `file`
  // (what dlopen reads; see ElfLayout): a private copy of its own, so each
  // load has fresh statics and nothing can change the code once checked.
  // Null with `error` when the bytes cannot be opened as a shared object or
  // are refused (see elfRefusal).
  static std::unique_ptr<CodeImage> open(std::span<const std::uint8_t> file, std::size_t loadedSize,
                                         const std::string& name, std::string* error);
  ~CodeImage();
  CodeImage(const CodeImage&) = delete;
  CodeImage& operator=(const CodeImage&) = delete;

  void* symbol(const char* name) const;
  // Whether `address` lies in this image's code or data.
  bool contains(const void* address) const;
  // Unmaps the image; true when its mapping has left the process. While the
  // mapping stays, its memory file stays open (after this object is gone).
  bool close();
  const std::string& mappingName() const { return mappingName_; }
  static std::size_t openCount();

private:
  CodeImage() = default;
  void* handle_ = nullptr;
  int fd_ = -1;
  const void* base_ = nullptr;
  std::string mappingName_;
};

// Whether a mapping whose path contains `name` is in /proc/self/maps.
bool mappingPresent(const std::string& name);

} // namespace qf
