#include "zip_archive.hpp"

#include "library_loader.hpp"

#include <zip.h>

#include <algorithm>

namespace qf::clip {
namespace {

// Archives with more entries than a data module could use are refused
// before anything is read.
constexpr zip_int64_t MAX_ENTRIES = 10000;

std::string describe(zip_error_t* e) { return zip_error_strerror(e); }

// Media files are stored as they are: a module's library is read on every
// load, and inflating its sounds and fonts cost more than the rest of the
// load together. Only the description, text that shrinks well, is deflated.
zip_int32_t compressionOf(const std::string& name) {
  return name == DESCRIPTION_ENTRY ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
}

std::uint32_t le(std::span<const std::uint8_t> a, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | a[at + std::size_t(i)];
  return v;
}

// Where a stored entry of `size` bytes lies in the archive, by its central
// record and local header; nothing unless both say so plainly (libzip has
// already checked the archive as a whole).
std::optional<std::span<const std::uint8_t>> storedBytesOf(std::span<const std::uint8_t> a, const std::string& name,
                                                           std::uint64_t size) {
  constexpr std::size_t END = 22, CENTRAL = 46, LOCAL = 30;
  if (a.size() < END) return std::nullopt;
  std::size_t end = a.size() - END;
  for (std::size_t back = 0; le(a, end, 4) != 0x06054b50; ++back, --end)
    if (end == 0 || back > 0xFFFF) return std::nullopt;
  std::size_t at = le(a, end + 16, 4), stop = std::size_t(at) + le(a, end + 12, 4);
  if (stop > end) return std::nullopt;
  while (at + CENTRAL <= stop && le(a, at, 4) == 0x02014b50) {
    std::size_t nameLength = le(a, at + 28, 2), next = at + CENTRAL + nameLength + le(a, at + 30, 2) + le(a, at + 32, 2);
    if (next > stop) return std::nullopt;
    if (nameLength == name.size() && std::equal(name.begin(), name.end(), a.begin() + std::ptrdiff_t(at + CENTRAL))) {
      if (le(a, at + 10, 2) != ZIP_CM_STORE || le(a, at + 20, 4) != size || le(a, at + 24, 4) != size)
        return std::nullopt;
      std::size_t local = le(a, at + 42, 4);
      if (local + LOCAL > a.size() || le(a, local, 4) != 0x04034b50) return std::nullopt;
      std::size_t data = local + LOCAL + le(a, local + 26, 2) + le(a, local + 28, 2);
      if (data > a.size() || a.size() - data < size) return std::nullopt;
      return a.subspan(data, std::size_t(size));
    }
    at = next;
  }
  return std::nullopt;
}

} // namespace

std::unique_ptr<ZipReader> ZipReader::open(std::span<const std::uint8_t> bytes, std::string* error) {
  // libzip takes no bytes for an archive without entries.
  if (bytes.empty()) {
    *error = "the data is empty";
    return nullptr;
  }
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
  if (!src) {
    *error = "the archive cannot be read: " + describe(&ze);
    zip_error_fini(&ze);
    return nullptr;
  }
  zip_t* zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
  if (!zip) {
    *error = "the data is not a readable zip archive: " + describe(&ze);
    zip_source_free(src);
    zip_error_fini(&ze);
    return nullptr;
  }
  zip_error_fini(&ze);
  if (zip_get_num_entries(zip, 0) > MAX_ENTRIES) {
    *error = "the archive holds more than " + std::to_string(MAX_ENTRIES) + " entries";
    zip_discard(zip);
    return nullptr;
  }
  return std::unique_ptr<ZipReader>(new ZipReader(zip, bytes));
}

ZipReader::~ZipReader() { zip_discard(zip_); }

bool ZipReader::has(const std::string& name) const { return zip_name_locate(zip_, name.c_str(), 0) >= 0; }

std::optional<std::vector<std::uint8_t>> ZipReader::read(const std::string& name, std::uint64_t limit,
                                                         std::string* error, Checksum checksum) const {
  zip_int64_t index = zip_name_locate(zip_, name.c_str(), 0);
  if (index < 0) {
    *error = "\"" + name + "\" is missing from the archive";
    return std::nullopt;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    *error = "\"" + name + "\" cannot be read: " + zip_strerror(zip_);
    return std::nullopt;
  }
  if (st.size > limit) {
    *error = "\"" + name + "\" is larger than " + std::to_string(limit) + " bytes";
    return std::nullopt;
  }
  bool stored = (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE;
  if (checksum == Checksum::SkipForStored && stored)
    if (auto lying = storedBytesOf(bytes_, name, st.size)) return std::vector<std::uint8_t>(lying->begin(), lying->end());
  zip_file_t* f = zip_fopen_index(zip_, zip_uint64_t(index), 0);
  if (!f) {
    *error = "\"" + name + "\" cannot be opened: " + zip_strerror(zip_);
    return std::nullopt;
  }
  std::vector<std::uint8_t> out(st.size);
  zip_int64_t got = out.empty() ? 0 : zip_fread(f, out.data(), out.size());
  // One more read reaches the end, where the checksum is verified.
  std::uint8_t extra;
  zip_int64_t more = got == zip_int64_t(out.size()) ? zip_fread(f, &extra, 1) : -1;
  if (got != zip_int64_t(out.size()) || more != 0) {
    *error = "\"" + name + "\" is damaged: " + zip_file_strerror(f);
    zip_fclose(f);
    return std::nullopt;
  }
  zip_fclose(f);
  return out;
}

std::optional<std::vector<std::uint8_t>> writeZip(const std::map<std::string, std::vector<std::uint8_t>>& entries,
                                                  std::string* error) {
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &ze);
  zip_t* zip = out ? zip_open_from_source(out, ZIP_TRUNCATE, &ze) : nullptr;
  if (!zip) {
    *error = "cannot start an archive: " + describe(&ze);
    if (out) zip_source_free(out);
    zip_error_fini(&ze);
    return std::nullopt;
  }
  zip_error_fini(&ze);
  zip_source_keep(out);
  auto fail = [&](const std::string& what) {
    *error = what + ": " + zip_strerror(zip);
    zip_discard(zip);
    zip_source_free(out);
    return std::nullopt;
  };
  // std::map iterates in name order.
  for (auto& [name, data] : entries) {
    zip_source_t* src = zip_source_buffer(zip, data.empty() ? nullptr : data.data(), data.size(), 0);
    zip_int64_t index = src ? zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (src) zip_source_free(src);
      return fail("cannot add \"" + name + "\"");
    }
    auto i = zip_uint64_t(index);
    // 1980-01-01 00:00, the earliest time a zip entry can carry.
    const zip_uint16_t dosTime = 0, dosDate = (1 << 5) | 1;
    if (zip_set_file_compression(zip, i, compressionOf(name), 9) != 0 ||
        zip_file_set_dostime(zip, i, dosTime, dosDate, 0) != 0 ||
        zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
      return fail("cannot set up \"" + name + "\"");
  }
  if (zip_close(zip) != 0) return fail("cannot write the archive");

  std::vector<std::uint8_t> bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  bool ok = zip_source_stat(out, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(out) == 0;
  if (ok) {
    bytes.resize(st.size);
    ok = zip_source_read(out, bytes.data(), bytes.size()) == zip_int64_t(bytes.size());
    zip_source_close(out);
  }
  zip_source_free(out);
  if (!ok) {
    *error = "cannot collect the written archive";
    return std::nullopt;
  }
  return bytes;
}

} // namespace qf::clip
