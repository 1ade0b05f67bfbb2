#pragma once
// What the studio games' screen tests start from: the module's library packed
// from the build's library folder, as the build packs it, and storage of each
// test's own. Holds no studio class, so every module's copy of the kit can use it.
#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/symbol_library.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace studio_tests {

using Bytes = std::vector<std::uint8_t>;
using LibraryFiles = std::map<std::string, Bytes>;

// Every file below `dir` by its path inside it, as libpack reads the folder.
inline LibraryFiles libraryFiles(const std::filesystem::path& dir) {
  LibraryFiles files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[std::filesystem::relative(entry.path(), dir).generic_string()] = Bytes(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// The library packed from `files`, library.xml edited by `edit` first; null,
// and the test failed with the reason, when it does not pack or load.
inline std::shared_ptr<qf::SymbolLibrary> packLibrary(LibraryFiles files,
                                                      const std::function<void(std::string&)>& edit = {}) {
  std::string xml(files["library.xml"].begin(), files["library.xml"].end());
  if (edit) edit(xml);
  files["library.xml"] = Bytes(xml.begin(), xml.end());
  std::string error;
  auto packed = qf::packSymbolLibrary(files, &error);
  auto library = packed ? qf::SymbolLibrary::load(*packed, &error) : nullptr;
  if (!library) ADD_FAILURE() << error;
  return library;
}

inline std::shared_ptr<qf::SymbolLibrary> packLibraryFolder(const std::filesystem::path& dir,
                                                            const std::function<void(std::string&)>& edit = {}) {
  return packLibrary(libraryFiles(dir), edit);
}

// Every symbol and instance named `name` renamed, so that what binds it by name no longer finds it.
inline void rename(std::string& xml, const std::string& name) {
  for (auto at = xml.find("name=\"" + name + "\""); at != std::string::npos;
       at = xml.find("name=\"" + name + "\"", at + 1))
    xml.insert(at + 6 + name.size(), "_gone");
}

// An empty storage folder of the running test's own, named `prefix` and the
// test's name, with no local store left from an earlier test.
inline std::filesystem::path useFreshStorage(const std::string& prefix) {
  auto storage = std::filesystem::path(::testing::TempDir()) /
                 (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(storage);
  qf::Files::setStorageFolder(storage);
  qf::test_hooks::resetLocalStores();
  return storage;
}

} // namespace studio_tests
