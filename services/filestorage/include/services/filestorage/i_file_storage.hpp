#pragma once
// Where a packaged file is read from.
#include <string>

namespace services {

class IFileStorage {
public:
  virtual ~IFileStorage() = default;
  // The downloaded copy's path in application storage when one exists, else the name.
  virtual std::string getFilePath(const std::string& filename) = 0;
};

} // namespace services
