#pragma once
// The file cache in application storage: downloaded copies of packaged data
// files (layouts, pictures, XML, sounds) that the daily update brought.
#include "services/filestorage/i_file_storage.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace services {

class FileStorage : public IFileStorage {
public:
  // The stored copy of the flat name of `filename` when it is a data file,
  // its content still matches the digest it was stored with, and the packaged
  // file of that name is no code module; otherwise `filename` unchanged.
  std::string getFilePath(const std::string& filename) override;

  // The folder the copies and their companions lie in: "files" in
  // application storage, apart from the stores and the other services' files.
  static std::filesystem::path getStorageDirectory();
  // The name with its first "/" and then its first "\" turned into "_".
  static std::string flatName(std::string_view name);
  // The version tag the stored copy of `name` came with; empty when there is none.
  static std::string storedTag(const std::string& name);
};

} // namespace services
