/*
 * Reads zip archives held in memory and builds new ones, with zlib doing only the inflating and
 * the checksums. Opening finds the end record from the back, walks the directory it points to and
 * checks each entry against its own header, leaving a map from names to positions and sizes.
 * Reading relies on those checks: it looks a name up, compares the declared size with the caller's
 * limit and only then touches the data. Writing fills two buffers side by side, entries in one and
 * their directory in the other, and joins them at the end.
 */
#include "zip_archive.hpp"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace qf::clip {
namespace {

// Archives with more entries than a data module could use are refused
// before anything is read.
constexpr std::size_t MAX_ENTRIES = 10000;

constexpr std::uint32_t LOCAL_SIGNATURE = 0x04034b50, CENTRAL_SIGNATURE = 0x02014b50, END_SIGNATURE = 0x06054b50;
// The sizes are those of the fixed parts of the records; names, extra fields and comments of
// varying length follow them. The comment limit is what a 16-bit length can express, and it bounds
// the backward search for the end record.
constexpr std::size_t LOCAL_SIZE = 30, CENTRAL_SIZE = 46, END_SIZE = 22, MAX_COMMENT = 0xFFFF;
constexpr std::uint16_t STORED = 0, DEFLATED = 8;
constexpr std::uint16_t FLAG_ENCRYPTED = 1, FLAG_UTF8_NAME = 1 << 11;

// Little-endian, taken from the highest byte down: 50 4b 05 06 gives 0x06054b50. The range is not
// checked here, so callers must compare sizes before they ask.
std::uint32_t le(std::span<const std::uint8_t> a, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | a[at + std::size_t(i)];
  return v;
}

// zlib takes its length as a uInt, so longer data goes in pieces of at most UINT_MAX bytes, each
// carrying on from the checksum so far. Empty data gives 0.
std::uint32_t crcOf(const std::uint8_t* data, std::size_t n) {
  uLong crc = crc32(0, nullptr, 0);
  while (n > 0) {
    auto chunk = uInt(std::min<std::size_t>(n, UINT_MAX));
    crc = crc32(crc, data, chunk);
    data += chunk;
    n -= chunk;
  }
  return std::uint32_t(crc);
}

// Raw deflate data of exactly `size` bytes once inflated, or nothing.
std::optional<std::vector<std::uint8_t>> inflated(std::span<const std::uint8_t> in, std::uint32_t size) {
  std::vector<std::uint8_t> out(std::max<std::uint32_t>(size, 1)); // zlib wants room even for nothing
  z_stream z{};
  // Negative window bits mean raw deflate, without the zlib header and trailer, which is how zip
  // entries hold it.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = uInt(in.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  // All input and all room are given at once, so one call has to reach the end of the stream.
  // Cut-off input or output beyond the room ends with another status, and a stream that stops
  // early is caught by the total. With a size of 0, a stream yielding one byte fits the spare byte
  // but still fails, as 1 is not 0.
  int status = inflate(&z, Z_FINISH);
  bool whole = status == Z_STREAM_END && z.total_out == size;
  inflateEnd(&z);
  if (!whole) return std::nullopt;
  out.resize(size);
  return out;
}

} // namespace

std::unique_ptr<ZipReader> ZipReader::open(std::span<const std::uint8_t> bytes, std::string* error,
                                           std::shared_ptr<const void> owner) {
  if (bytes.empty()) {
    *error = "the data is empty";
    return nullptr;
  }
  auto refuse = [&](const std::string& why) -> std::unique_ptr<ZipReader> {
    *error = "the data is not a readable zip archive: " + why;
    return nullptr;
  };
  // Without this the subtraction below would wrap around.
  if (bytes.size() < END_SIZE) return refuse("it is too short");
  // The end record, behind which only its own comment may follow.
  std::size_t end = bytes.size() - END_SIZE;
  // The signature can also turn up inside a comment, so a match counts only when its comment
  // length reaches exactly to the end of the data. In 100 bytes ending with a 5-byte comment, the
  // search starts at 78 and stops at 73, where 100 - 73 - 22 is 5.
  for (std::size_t back = 0;; ++back, --end) {
    if (le(bytes, end, 4) == END_SIGNATURE && le(bytes, end + 20, 2) == bytes.size() - end - END_SIZE) break;
    if (end == 0 || back == MAX_COMMENT) return refuse("it has no end record");
  }
  std::size_t count = le(bytes, end + 10, 2), directorySize = le(bytes, end + 12, 4);
  std::size_t at = le(bytes, end + 16, 4);
  if (le(bytes, end + 4, 2) != 0 || le(bytes, end + 6, 2) != 0 || le(bytes, end + 8, 2) != count)
    return refuse("archives in several parts are not read");
  // A field with all bits set is the ZIP64 sign that the real value is kept in another record.
  if (count == 0xFFFF || at == 0xFFFFFFFF || directorySize == 0xFFFFFFFF) return refuse("ZIP64 archives are not read");
  if (count > MAX_ENTRIES) {
    *error = "the archive holds more than " + std::to_string(MAX_ENTRIES) + " entries";
    return nullptr;
  }
  // The first comparison keeps the subtraction in the second from wrapping; the checks on entries
  // below follow the same order.
  if (at > end || directorySize > end - at) return refuse("its directory lies outside it");
  std::unique_ptr<ZipReader> reader(new ZipReader(bytes, std::move(owner)));
  // The walk moves `at`, while the start of the directory stays as the upper bound for every
  // entry's header and data.
  const std::size_t directoryAt = at, stop = at + directorySize;
  for (std::size_t i = 0; i < count; ++i) {
    if (stop - at < CENTRAL_SIZE || le(bytes, at, 4) != CENTRAL_SIGNATURE) return refuse("its directory is damaged");
    std::size_t nameLength = le(bytes, at + 28, 2);
    // The extra field and the comment are not used, but their lengths are needed to find the next
    // record.
    std::size_t record = CENTRAL_SIZE + nameLength + le(bytes, at + 30, 2) + le(bytes, at + 32, 2);
    if (stop - at < record) return refuse("its directory is damaged");
    Entry e{std::uint16_t(le(bytes, at + 8, 2)), std::uint16_t(le(bytes, at + 10, 2)), le(bytes, at + 16, 4),
            le(bytes, at + 20, 4), le(bytes, at + 24, 4), 0};
    std::string name(bytes.begin() + std::ptrdiff_t(at + CENTRAL_SIZE),
                     bytes.begin() + std::ptrdiff_t(at + CENTRAL_SIZE + nameLength));
    // The entry's own header must agree with the directory.
    std::size_t local = le(bytes, at + 42, 4);
    // The order matters: the position is proved to lie before the directory, with room for header
    // and name, before anything is read there, and the name lengths must agree before the names
    // are compared.
    if (local > directoryAt || directoryAt - local < LOCAL_SIZE + nameLength || le(bytes, local, 4) != LOCAL_SIGNATURE ||
        le(bytes, local + 26, 2) != nameLength ||
        !std::equal(name.begin(), name.end(), bytes.begin() + std::ptrdiff_t(local + LOCAL_SIZE)))
      return refuse("the header of \"" + name + "\" does not match the directory");
    // The extra field's length comes from the local header, since it may differ from the one in
    // the directory. A header at 0 with a 5-byte name and no extra field puts the data at 35.
    e.dataAt = local + LOCAL_SIZE + nameLength + le(bytes, local + 28, 2);
    if (e.dataAt > directoryAt || directoryAt - e.dataAt < e.compressedSize)
      return refuse("the data of \"" + name + "\" lies outside it");
    if (e.compressedSize == 0xFFFFFFFF || e.size == 0xFFFFFFFF) return refuse("ZIP64 archives are not read");
    // A name listed twice keeps its first entry, as emplace does not replace.
    reader->entries_.emplace(std::move(name), e);
    at += record;
  }
  return reader;
}

std::optional<SharedBytes> ZipReader::read(const std::string& name, std::uint64_t limit, std::string* error,
                                           Checksum checksum) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    *error = "\"" + name + "\" is missing from the archive";
    return std::nullopt;
  }
  const Entry& e = it->second;
  // The declared size is enough to hold the limit, because unpacking fails unless it yields
  // exactly that many bytes.
  if (e.size > limit) {
    *error = "\"" + name + "\" is larger than " + std::to_string(limit) + " bytes";
    return std::nullopt;
  }
  auto damaged = [&](const std::string& why) {
    *error = "\"" + name + "\" is damaged: " + why;
    return std::nullopt;
  };
  if (e.flags & FLAG_ENCRYPTED) return damaged("it is encrypted");
  std::span<const std::uint8_t> data = bytes_.subspan(e.dataAt, e.compressedSize);
  std::optional<SharedBytes> out;
  if (e.method == STORED) {
    if (e.compressedSize != e.size) return damaged("its sizes differ");
    if (owner_) out.emplace(owner_, data);
    else out.emplace(Bytes(data.begin(), data.end()));
    // Deflated entries do not come this way, so their checksum is compared whatever the caller
    // chose.
    if (checksum == Checksum::SkipForStored) return out;
  } else if (e.method == DEFLATED) {
    auto unpacked = inflated(data, e.size);
    if (!unpacked) return damaged("its compressed data is broken");
    out.emplace(std::move(*unpacked));
  } else {
    return damaged("compression method " + std::to_string(e.method) + " is not read");
  }
  if (crcOf(out->data(), out->size()) != e.crc) return damaged("CRC error");
  return out;
}

std::optional<std::vector<std::uint8_t>> writeZip(const std::map<std::string, std::vector<std::uint8_t>>& entries,
                                                  std::string* error) {
  std::vector<std::uint8_t> out, directory;
  // Lowest byte first, the counterpart of le().
  auto put = [](std::vector<std::uint8_t>& to, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) to.push_back(std::uint8_t(v >> (8 * i)));
  };
  if (entries.size() > MAX_ENTRIES) {
    *error = "cannot write more than " + std::to_string(MAX_ENTRIES) + " entries";
    return std::nullopt;
  }
  // std::map iterates in name order. Every entry is stored as it is: a
  // module's library is read on every load, and inflating its sounds and
  // fonts cost more than the rest of the load together, as did inflating
  // a description that places a game's every screen.
  for (auto& [name, data] : entries) {
    // Lengths of names have 16 bits, sizes and offsets 32, and the all-ones value of the latter is
    // kept free because it would announce ZIP64.
    if (name.size() > 0xFFFF || data.size() >= 0xFFFFFFFF || out.size() >= 0xFFFFFFFF) {
      *error = "cannot add \"" + name + "\"";
      return std::nullopt;
    }
    bool plainName = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::uint16_t flags = plainName ? 0 : FLAG_UTF8_NAME;
    auto offset = std::uint32_t(out.size());
    std::uint32_t crc = crcOf(data.data(), data.size());
    // Both records share most fields in the same order, so one pass writes the 30-byte local
    // header and the 46-byte directory record. The offset is taken before this loop, while `out`
    // still ends where the local header will start.
    for (std::vector<std::uint8_t>* to : {&out, &directory}) {
      bool central = to == &directory;
      put(*to, central ? CENTRAL_SIGNATURE : LOCAL_SIGNATURE, 4);
      if (central) put(*to, 3 << 8 | 20, 2); // made on Unix, by zip 2.0
      put(*to, 20, 2);
      put(*to, flags, 2);
      put(*to, STORED, 2);
      // 1980-01-01 00:00, the earliest time a zip entry can carry.
      put(*to, 0, 2);
      // A DOS date has the years since 1980 from bit 9, the month from bit 5 and the day below: 0,
      // 1 and 1 make 33.
      put(*to, 1 << 5 | 1, 2);
      put(*to, crc, 4);
      put(*to, std::uint32_t(data.size()), 4);
      put(*to, std::uint32_t(data.size()), 4);
      put(*to, std::uint32_t(name.size()), 2);
      put(*to, 0, 2);
      if (central) {
        put(*to, 0, 2);                  // comment
        put(*to, 0, 2);                  // disk
        put(*to, 0, 2);                  // internal attributes
        put(*to, 0100644u << 16, 4);     // a plain file, rw-r--r--
        put(*to, offset, 4);
      }
      to->insert(to->end(), name.begin(), name.end());
    }
    out.insert(out.end(), data.begin(), data.end());
  }
  if (out.size() + directory.size() >= 0xFFFFFFFF) {
    *error = "cannot write an archive this large";
    return std::nullopt;
  }
  auto directoryAt = std::uint32_t(out.size());
  out.insert(out.end(), directory.begin(), directory.end());
  put(out, END_SIGNATURE, 4);
  put(out, 0, 2);
  put(out, 0, 2);
  // The count goes in twice, for this part and for the whole archive; open() refuses an archive
  // where they differ. MAX_ENTRIES keeps it within 16 bits.
  put(out, std::uint32_t(entries.size()), 2);
  put(out, std::uint32_t(entries.size()), 2);
  put(out, std::uint32_t(directory.size()), 4);
  put(out, directoryAt, 4);
  put(out, 0, 2);
  return out;
}

} // namespace qf::clip
