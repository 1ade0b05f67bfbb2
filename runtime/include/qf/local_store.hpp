#pragma once
// A game's persistent key-value store, one per name and local path. Members
// are Values; flush writes them to one file under application storage.
//
// File layout (integers big-endian):
//   0  4  magic "QFLS"
//   4  2  format version (1)
//   6  4  payload length
//  10  4  CRC-32 (IEEE) of the payload
//  14  .. payload: the members as one AMF3 dynamic anonymous object
#include "qf/value.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

class LocalStore {
public:
  // The same object for the same name and path for the rest of the run. The
  // first call reads the file; a damaged file (or a folder or a link to
  // nothing in its place) reads as empty, is renamed to "<file>.damaged-<n>"
  // and is logged.
  static std::shared_ptr<LocalStore> get(const std::string& name, const std::string& localPath = "");
  // Flushes every store (the shell calls this at exit); false when any write failed.
  static bool flushAll();

  const std::string& name() const { return name_; }
  const std::string& localPath() const { return localPath_; }
  // "<storage>/stores/<name>[.<path>].store" with name and path escaped (every
  // byte outside [A-Za-z0-9_-] as %XX), so different stores never share a
  // file and no name reaches outside the folder.
  const std::filesystem::path& file() const { return file_; }

  // Lists, objects and bytes come back shared: changing them changes the store.
  Value value(std::string_view key) const;
  void set(std::string_view key, Value v);
  bool has(std::string_view key) const { return data_.has(key); }
  bool erase(std::string_view key);
  void clear();
  Object& data();
  const Object& data() const { return data_; }

  // Writes the members when they may differ from the file, else does
  // nothing. Once a list, object or bytes has been handed out to be changed
  // in place (value(), data()), every flush encodes the members to compare
  // them with the file. False (with an error logged) when they cannot be
  // encoded or written, in which case the file keeps its previous content.
  bool flush();

  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

private:
  LocalStore(std::string name, std::string localPath);
  void load();
  void keepAside(const std::string& what);
  // None when the members cannot be encoded (the error is logged).
  std::optional<Bytes> encodeFile() const;
  bool write(Bytes file);

  std::string name_, localPath_;
  std::filesystem::path file_;
  Object data_;
  Bytes written_; // the file as last read or written
  bool changed_ = false; // set, erase or clear since written_
  mutable bool lent_ = false; // a part of the members handed out, which may change unseen
};

} // namespace qf
