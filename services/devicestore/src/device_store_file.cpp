#include "device_store_file.hpp"

#include "services/json/json_values.hpp"

#include "qf/files.hpp"
#include "qf/log.hpp"
#include "qf/percent_encoding.hpp"

#include <cstdio>
#include <map>
#include <system_error>

namespace services::dso {
namespace {

// Escaped names longer than this are replaced by a hash, so that no id makes
// a file name the file system refuses.
constexpr std::size_t MAX_ESCAPED_NAME = 160;

// Keeps the copies alive for the run, as the cache of the run must.
std::map<std::string, std::shared_ptr<DeviceStoreFile>>& keptFiles() {
  static std::map<std::string, std::shared_ptr<DeviceStoreFile>> files;
  return files;
}

std::string escaped(const std::string& id) { return qf::percentEncode(id, "_-"); }

std::string fnv1a64Hex(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

} // namespace

std::shared_ptr<DeviceStoreFile> DeviceStoreFile::open(const std::string& deviceId, bool* first) {
  auto& kept = keptFiles();
  auto it = kept.find(deviceId);
  if (first) *first = it == kept.end();
  if (it != kept.end()) return it->second;
  auto file = std::make_shared<DeviceStoreFile>(deviceId);
  kept.emplace(deviceId, file);
  return file;
}

void DeviceStoreFile::forgetAll() { keptFiles().clear(); }

std::string DeviceStoreFile::fileNameFor(const std::string& deviceId) {
  // The prefixes keep the three kinds apart: no escaped id is "no-id", and
  // no escape begins "hash-".
  if (deviceId.empty() || deviceId == "unknown") return "no-id.json";
  std::string name = escaped(deviceId);
  if (name.size() > MAX_ESCAPED_NAME) return "hash-" + fnv1a64Hex(deviceId) + ".json";
  return "id-" + name + ".json";
}

std::filesystem::path DeviceStoreFile::pathFor(const std::string& deviceId) {
  return qf::Files::folder(qf::Files::Root::Storage) / "devicestore" / fileNameFor(deviceId);
}

DeviceStoreFile::DeviceStoreFile(std::string deviceId) : deviceId_(std::move(deviceId)), file_(pathFor(deviceId_)) {
  read();
}

void DeviceStoreFile::read() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  auto bytes = qf::Files::readBytes(file_);
  std::string why;
  std::optional<qf::Value> document;
  if (!bytes) why = "cannot be read";
  else document = parseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &why);
  if (document) {
    qf::Value owner = document->get("wenx"), data = document->get("data");
    // A hashed name may, however rarely, be another id's: its values are not ours.
    if (owner.isText() && owner.text() == deviceId_ && data.isObject()) {
      data_ = data.object();
      return;
    }
    why = "is not the device store of this device id";
  }
  // A damaged copy is kept aside for whoever wants to look, and the store starts empty.
  std::filesystem::path aside = file_;
  for (int n = 1;; ++n) {
    aside = file_.string() + ".damaged-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(file_, aside, ec);
  qf::log::error("device store " + file_.string() + " " + why + "; kept as " + aside.filename().string() +
                 ", starting empty");
}

bool DeviceStoreFile::write(std::int64_t minDiskSpace) {
  std::error_code ec;
  std::filesystem::path folder = file_.parent_path();
  if (minDiskSpace > 0) {
    std::filesystem::create_directories(folder, ec);
    auto space = std::filesystem::space(folder, ec);
    if (!ec && space.available < static_cast<std::uintmax_t>(minDiskSpace)) {
      qf::log::error("device store not written: " + std::to_string(space.available) + " bytes free, " +
                     std::to_string(minDiskSpace) + " asked for");
      return false;
    }
  }
  qf::Object document;
  document.set("wenx", deviceId_);
  document.set("data", qf::Value(data_));
  std::string text = toJson(qf::Value(std::move(document)));
  return qf::Files::writeBytesAtomically(file_, qf::Bytes(text.begin(), text.end()));
}

} // namespace services::dso
