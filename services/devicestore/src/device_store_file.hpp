#pragma once
// The device store's local copy: one map per device id, shared by every
// store object of that id within the run, kept on disk as one JSON document
// {"wenx": <device id>, "data": {...}} under application storage.
#include "qf/value.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace services::dso {

class DeviceStoreFile {
public:
  // The copy of `deviceId`; the first call of a run reads it from the disk
  // (`first` tells which), later ones share it.
  static std::shared_ptr<DeviceStoreFile> open(const std::string& deviceId, bool* first = nullptr);
  // Forgets every copy without writing it (tests).
  static void forgetAll();

  // The file's name: device ids come from the device, so they are escaped
  // (and hashed when long) rather than used as a path; "" and "unknown",
  // the ids of a device without one, share a fixed name.
  static std::string fileNameFor(const std::string& deviceId);
  // "<storage>/devicestore/<fileNameFor(id)>".
  static std::filesystem::path pathFor(const std::string& deviceId);

  qf::Object& data() { return data_; }
  // Writes the document atomically; false (logged) when the folder has less
  // than `minDiskSpace` bytes free or the write fails: the file then keeps
  // its previous content.
  bool write(std::int64_t minDiskSpace = 0);

  explicit DeviceStoreFile(std::string deviceId);

private:
  void read();

  std::string deviceId_;
  std::filesystem::path file_;
  qf::Object data_;
};

} // namespace services::dso
