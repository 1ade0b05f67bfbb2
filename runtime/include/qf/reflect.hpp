#pragma once
// Objects reached by member name across module boundaries: a class's statics,
// the host object that games call by name.
#include "qf/value.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qf {

class Reflective {
public:
  virtual ~Reflective();
  // A missing member reads as null and ignores writes (set then returns false).
  virtual Value get(std::string_view member) const;
  virtual bool set(std::string_view member, const Value& value);
  // Calling a missing method yields null.
  virtual Value call(std::string_view method, const List& args);
  virtual bool has(std::string_view member) const;
};

// A module's classes by qualified name ("com.example.Game"), with their statics.
class ClassRegistry {
public:
  void add(std::string qualifiedName, std::shared_ptr<Reflective> statics);
  std::shared_ptr<Reflective> find(std::string_view qualifiedName) const;
  bool has(std::string_view qualifiedName) const { return find(qualifiedName) != nullptr; }
  std::size_t size() const { return classes_.size(); }
  void clear() { classes_.clear(); }

private:
  std::map<std::string, std::shared_ptr<Reflective>, std::less<>> classes_;
};

// Wraps an object of the host that a module will call by name, so the
// host's code runs as host code (callbacks it makes belong to the host, not
// to the calling module).
std::shared_ptr<Reflective> asHostObject(std::shared_ptr<Reflective> target);

} // namespace qf
