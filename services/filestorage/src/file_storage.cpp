// Stand-in until the file cache is built: nothing is ever downloaded, so the
// packaged name is always the answer.
#include "services/file_storage.hpp"

namespace services {

std::string FileStorage::getFilePath(const std::string& filename) { return filename; }

} // namespace services
