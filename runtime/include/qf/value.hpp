#pragma once
// The dynamic value that crosses the host protocol and fills local stores.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace qf {

class Value;
class Object;
class Domain;
using List = std::vector<Value>;
using Bytes = std::vector<std::uint8_t>;

// A callable value. Two Functions are equal only when they are the same
// function object; each remembers the code domain (module) that made it so
// the runtime can drop it when that module unloads.
class Function {
public:
  using Body = std::function<Value(const List& args)>;
  Function() = default;
  // A template rather than Function(Body): copying a Function then never asks
  // whether a Function converts to a Body, which needs Value to be complete.
  template <class F, std::enable_if_t<!std::is_same_v<std::decay_t<F>, Function>, int> = 0>
  explicit Function(F&& body) : Function(Body(std::forward<F>(body)), Made{}) {}
  Value operator()(const List& args) const;
  Value operator()() const;
  bool valid() const;
  std::shared_ptr<Domain> domain() const;
  bool operator==(const Function& o) const { return impl_ == o.impl_; }
  // Destroys the body now (its code may live in a module about to close).
  void release() const;

private:
  struct Made {};
  Function(Body body, Made);
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// An object of the program that travels through values untouched.
struct Opaque {
  std::shared_ptr<void> ptr;
  const std::type_info* type = nullptr;
  template <class T> static Opaque of(std::shared_ptr<T> p) { return {std::move(p), &typeid(T)}; }
  template <class T> std::shared_ptr<T> as() const {
    return type && *type == typeid(T) ? std::static_pointer_cast<T>(ptr) : nullptr;
  }
  bool operator==(const Opaque& o) const { return ptr == o.ptr; }
};

class Value {
public:
  enum class Kind { Null, Flag, Number, Text, List, Object, Function, Bytes, Opaque };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
  Value(T n) : v_(double(n)) {}
  Value(double n) : v_(n) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  // Made in the runtime library, not inline: the shared storage's control
  // block must not live in a module's code, since the host may keep a value
  // a module made after that module was unloaded.
  Value(qf::List l);
  Value(qf::Object o);
  Value(qf::Function f) : v_(std::move(f)) {}
  Value(qf::Bytes b);
  Value(qf::Opaque o) : v_(std::move(o)) {}

  Kind kind() const { return Kind(v_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  bool isFlag() const { return kind() == Kind::Flag; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isText() const { return kind() == Kind::Text; }
  bool isList() const { return kind() == Kind::List; }
  bool isObject() const { return kind() == Kind::Object; }
  bool isFunction() const { return kind() == Kind::Function; }
  bool isBytes() const { return kind() == Kind::Bytes; }
  bool isOpaque() const { return kind() == Kind::Opaque; }

  // Conversions as the protocol applies them: null is false for a flag result
  // and stays null for a text result; integer coercion truncates.
  bool toFlag() const;
  double toNumber() const;
  std::int32_t toInt() const;
  std::optional<std::string> toTextOrNull() const;
  // Text for display: null prints "null", numbers in shortest form.
  std::string toString() const;

  // Direct access; the checked forms throw std::bad_variant_access.
  const std::string& text() const { return std::get<std::string>(v_); }
  double number() const { return std::get<double>(v_); }
  bool flag() const { return std::get<bool>(v_); }
  qf::List& list() { return *std::get<std::shared_ptr<qf::List>>(v_); }
  const qf::List& list() const { return *std::get<std::shared_ptr<qf::List>>(v_); }
  qf::Object& object() { return *std::get<std::shared_ptr<qf::Object>>(v_); }
  const qf::Object& object() const { return *std::get<std::shared_ptr<qf::Object>>(v_); }
  qf::Bytes& bytes() { return *std::get<std::shared_ptr<qf::Bytes>>(v_); }
  const qf::Bytes& bytes() const { return *std::get<std::shared_ptr<qf::Bytes>>(v_); }
  const qf::Function& function() const { return std::get<qf::Function>(v_); }
  const qf::Opaque& opaque() const { return std::get<qf::Opaque>(v_); }

  // Member and element access that yields null when absent.
  Value get(std::string_view key) const;
  Value at(std::size_t index) const;

  // Lists, objects and bytes are shared by reference (as the protocol
  // expects); equality compares contents, functions and opaques by identity.
  bool operator==(const Value& o) const;

  // Compact, deterministic text of any value for traces and test messages.
  std::string debugString() const;

private:
  std::variant<std::monostate, bool, double, std::string, std::shared_ptr<qf::List>,
               std::shared_ptr<qf::Object>, qf::Function, std::shared_ptr<qf::Bytes>, qf::Opaque>
      v_;
};

// Ordered string-keyed members: the order of insertion is kept, so stores and
// traces are written in a stable order. Lookup goes through an index, so an
// object of many members (a large store) is built and read in n log n.
class Object {
public:
  Value* find(std::string_view key);
  const Value* find(std::string_view key) const;
  Value& operator[](std::string_view key);
  void set(std::string_view key, Value v);
  bool erase(std::string_view key);
  bool has(std::string_view key) const { return index_.find(key) != index_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool operator==(const Object& o) const;

private:
  std::vector<std::pair<std::string, Value>> entries_;
  std::map<std::string, std::size_t, std::less<>> index_; // key -> position in entries_
};

// Shortest text that reads back as the same number ("1", "0.1", "1e+21", "NaN").
std::string formatNumber(double n);

} // namespace qf
