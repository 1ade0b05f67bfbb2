#pragma once
// The file cache in application storage and its daily update.
#include "services/i_file_storage.hpp"

namespace services {

class FileStorage : public IFileStorage {
public:
  std::string getFilePath(const std::string& filename) override;
};

} // namespace services
