#pragma once
// A storage folder and an application folder of the test's own, and files
// of each data kind to put in them.
#include "md5.hpp"
#include "stored_copy.hpp"

#include "services/filestorage/file_storage.hpp"

#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

// Contents that pass for their kind, told apart by `tag`.
inline std::string pictureBytes(const std::string& tag) { return "\x89PNG\r\n\x1A\n" + tag; }
inline std::string layoutBytes(const std::string& tag) { return std::string("PK\x03\x04", 4) + tag; }
inline std::string codeBytes() { return std::string("\x7F" "ELF\x02\x01\x01\0", 8) + std::string(56, '\0'); }
inline std::string digestOf(const std::string& content) {
  return services::md5Hex(qf::Bytes(content.begin(), content.end()));
}

class StorageTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::path root = fs::path(::testing::TempDir()) /
                    ("files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    storage = root / "storage";
    app = root / "app";
    fs::create_directories(app);
    qf::Files::setStorageFolder(storage);
    qf::Files::setApplicationFolder(app);
  }
  void TearDown() override { qf::test_hooks::resetFiles(); }

  fs::path folder() const { return services::FileStorage::getStorageDirectory(); }
  static void write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A copy as a completed download leaves it: the file and its tag.
  void store(const std::string& name, const std::string& content, const std::string& tag) {
    write(folder() / name, content);
    write(folder() / (name + ".md5"), tag);
  }
  void store(const std::string& name, const std::string& content) { store(name, content, digestOf(content)); }
  void package(const std::string& name, const std::string& content) { write(app / name, content); }

  // Every file under the storage folder with its content.
  std::map<std::string, std::string> storedFiles() const {
    std::map<std::string, std::string> out;
    if (!fs::exists(storage)) return out;
    for (auto& entry : fs::recursive_directory_iterator(storage))
      if (entry.is_regular_file()) out[fs::relative(entry.path(), storage).string()] = read(entry.path());
    return out;
  }

  fs::path storage, app;
};
