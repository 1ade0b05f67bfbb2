/*
 * Keeps named sets of members in memory, each backed by one checksummed file. A store is loaded
 * when it is first asked for and then shared by every caller using the same name and path. Changes
 * stay in memory until a flush, which encodes the whole store and replaces the file only if the
 * bytes differ from those last known. A path that holds something other than a readable store is
 * moved aside, and the store starts empty.
 */
#include "qf/local_store.hpp"

#include "qf/internal/test_hooks.hpp"
#include "qf/amf3.hpp"
#include "qf/internal/store_file.hpp"
#include "qf/files.hpp"
#include "qf/log.hpp"
#include "qf/percent_encoding.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <utility>

namespace qf {
namespace fs = std::filesystem;

namespace {

constexpr std::array<std::uint8_t, 4> MAGIC = {'Q', 'F', 'L', 'S'};
constexpr std::uint16_t VERSION = 1;
// Four bytes of magic, two of version, four of payload length and four of checksum. encodeFile
// writes them in this order, and read looks for them at offsets 0, 4, 6 and 10.
constexpr std::size_t HEADER_SIZE = 14;

using Cache = std::map<std::pair<std::string, std::string>, std::shared_ptr<LocalStore>>;
Cache& cache() {
  static Cache stores;
  return stores;
}

// The table for the reflected CRC-32, computed at compile time. Each entry is the effect of
// shifting one byte through eight steps: entry 128 reaches 1 after seven shifts, and the eighth
// gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> CRC_TABLE = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}();

void putBigEndian(Bytes& out, std::uint32_t n, int size) {
  for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) out.push_back(std::uint8_t(n >> shift));
}

// Does not check bounds; the caller must know that at + size lies within the input. A size above 4
// would push the first bytes out of the result.
std::uint32_t bigEndian(const Bytes& in, std::size_t at, int size) {
  std::uint32_t n = 0;
  for (int i = 0; i < size; ++i) n = n << 8 | in[at + i];
  return n;
}

std::string escaped(const std::string& s) { return qf::percentEncode(s, "_-"); }

// '.' is always escaped, so it separates name and path without ambiguity,
// and the escaped text can hold no '/' or "..".
fs::path fileFor(const std::string& name, const std::string& localPath) {
  // Name "a" with path "b" gives a.b.store, and without a path a.store.
  std::string file = escaped(name);
  if (!localPath.empty()) file += "." + escaped(localPath);
  return Files::folder(Files::Root::Storage) / "stores" / (file + ".store");
}

} // namespace

// The AMF3 reader catches most damage, but not a flipped bit inside a text or
// a number; the checksum does.
std::uint32_t store_file::checksum(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) c = CRC_TABLE[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The size test has to come first, as the later ones index into the header. Every rejection is an
// exception whose text load puts in its log message.
Object store_file::read(const Bytes& file) {
  if (file.size() < HEADER_SIZE) throw std::runtime_error("shorter than its header");
  if (!std::equal(MAGIC.begin(), MAGIC.end(), file.begin())) throw std::runtime_error("not a store file");
  if (auto version = bigEndian(file, 4, 2); version != VERSION)
    throw std::runtime_error("unknown format version " + std::to_string(version));
  std::size_t length = bigEndian(file, 6, 4);
  std::size_t present = file.size() - HEADER_SIZE;
  // The match must be exact, so a cut-off file and one with extra bytes at the end are both
  // refused.
  if (length != present)
    throw std::runtime_error("payload of " + std::to_string(length) + " bytes, " + std::to_string(present) +
                             " present");
  if (store_file::checksum(file.data() + HEADER_SIZE, length) != bigEndian(file, 10, 4))
    throw std::runtime_error("checksum mismatch");
  Value members = amf3::decode(Bytes(file.begin() + HEADER_SIZE, file.end()));
  if (!members.isObject()) throw std::runtime_error("payload is not an object");
  return std::move(members.object());
}

std::shared_ptr<LocalStore> LocalStore::get(const std::string& name, const std::string& localPath) {
  // A missing key creates an empty slot, which is filled through the reference. Later calls find
  // it filled and do not load again.
  auto& slot = cache()[{name, localPath}];
  if (!slot) {
    slot.reset(new LocalStore(name, localPath));
    slot->load();
  }
  return slot;
}

bool LocalStore::flushAll() {
  bool ok = true;
  // flush stands left of && so that it runs for the remaining stores even after one has failed.
  for (auto& [key, store] : cache()) ok = store->flush() && ok;
  return ok;
}

void test_hooks::resetLocalStores() { cache().clear(); }

// The parameters are moved from, so the path is built from the members; name_ and localPath_ must
// therefore be declared before file_. The storage folder is looked up here, and changing it later
// does not move this store.
LocalStore::LocalStore(std::string name, std::string localPath)
    : name_(std::move(name)), localPath_(std::move(localPath)), file_(fileFor(name_, localPath_)) {}

Value LocalStore::value(std::string_view key) const {
  const Value* v = data_.find(key);
  if (!v) return Value();
  // The caller could alter a list, object or byte array it was handed without going through set.
  // From then on flush compares encodings instead of trusting changed_.
  if (v->isList() || v->isObject() || v->isBytes()) lent_ = true;
  return *v;
}

void LocalStore::set(std::string_view key, Value v) {
  data_.set(key, std::move(v));
  changed_ = true;
}

bool LocalStore::erase(std::string_view key) {
  bool erased = data_.erase(key);
  changed_ = changed_ || erased;
  return erased;
}

void LocalStore::clear() {
  data_ = Object{};
  changed_ = true;
}

Object& LocalStore::data() {
  lent_ = true;
  return data_;
}

bool LocalStore::flush() {
  // flush does not clear lent_, because whoever received a value may still hold it and change it
  // later.
  if (!changed_ && !lent_) return true;
  auto file = encodeFile();
  if (!file) return false;
  // Setting a key to the value it already had therefore writes nothing. If the write fails,
  // changed_ keeps its value and the next flush tries again.
  if (*file != written_ && !write(std::move(*file))) return false;
  changed_ = false;
  return true;
}

void LocalStore::load() {
  // A store that never held anything has nothing to write at exit.
  written_ = *encodeFile();
  std::error_code ec;
  // Looks at the link itself, so a link to nothing counts as present and reaches the checks below.
  fs::file_status own = fs::symlink_status(file_, ec);
  if (!fs::exists(own)) return;
  // Whatever is not a file to read (a folder, a link to nothing, a pipe) would
  // make every flush fail, or read as empty without a word: it goes aside too.
  fs::file_status target = fs::status(file_, ec);
  if (fs::is_directory(target)) return keepAside("is a folder");
  if (!fs::exists(target)) return keepAside("is a link to nothing");
  if (!fs::is_regular_file(target)) return keepAside("is not a regular file");
  auto bytes = Files::readBytes(file_);
  if (!bytes) {
    log::error("store " + name_ + ": cannot read " + file_.string() + ", starting empty");
    return;
  }
  try {
    data_ = store_file::read(*bytes);
    // Remembering the bytes as read lets a flush without real changes skip the write. After
    // damage, written_ still holds the encoding of an empty store.
    written_ = std::move(*bytes);
  } catch (const std::exception& e) {
    keepAside("is damaged (" + std::string(e.what()) + ")");
  }
}

// The damaged file stays for whoever wants to look at it; the next flush
// must not overwrite it.
void LocalStore::keepAside(const std::string& what) {
  std::error_code ec;
  fs::path aside;
  for (int n = 1;; ++n) {
    aside = fs::path(file_) += ".damaged-" + std::to_string(n);
    // Testing the link itself makes a dangling link count as a taken name. The first free number
    // is used, so earlier copies are not replaced.
    if (!fs::exists(fs::symlink_status(aside, ec))) break;
  }
  fs::rename(file_, aside, ec);
  std::string where = ec ? "could not be moved aside (" + ec.message() + ")" : "kept as " + aside.string();
  log::error("store " + name_ + ": " + file_.string() + " " + what + "; " + where + ", starting empty");
}

// Builds the complete file in memory. An empty store has the payload 0A 0B 01 01, so its length
// field is 4 and the file is 18 bytes. A value that AMF3 cannot hold is logged and gives none.
std::optional<Bytes> LocalStore::encodeFile() const {
  Bytes payload;
  try {
    payload = amf3::encode(Value(data_));
  } catch (const amf3::EncodeError& e) {
    log::error("store " + name_ + ": cannot flush: " + e.what());
    return std::nullopt;
  }
  Bytes file(MAGIC.begin(), MAGIC.end());
  putBigEndian(file, VERSION, 2);
  putBigEndian(file, std::uint32_t(payload.size()), 4);
  putBigEndian(file, store_file::checksum(payload.data(), payload.size()), 4);
  file.insert(file.end(), payload.begin(), payload.end());
  return file;
}

bool LocalStore::write(Bytes file) {
  if (!Files::writeBytesAtomically(file_, file)) return false;
  // Updated only after the file was replaced, so that a failed write does not pass for a stored
  // one.
  written_ = std::move(file);
  trace::write("store", "flush " + name_ + " " + std::to_string(written_.size()) + " bytes");
  return true;
}

} // namespace qf
