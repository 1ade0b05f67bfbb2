/*
 * Implements the dynamic Value with its conversions, comparison and printing, plus the Object and
 * Function types it can hold. A Value keeps a List, Object or Bytes behind a shared pointer, so
 * copies of a Value see each other's changes. Object stores its members in insertion order in
 * entries_ and finds them through index_, which maps each key to its position; the two must stay
 * in step. A Function is tied to the Domain current at its creation and yields null once that
 * domain has stopped or gone.
 */
#include "qf/value.hpp"

#include "qf/domain.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qf {

// ---- Object ----

Value* Object::find(std::string_view key) {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

const Value* Object::find(std::string_view key) const { return const_cast<Object*>(this)->find(key); }

Value& Object::operator[](std::string_view key) {
  auto it = index_.lower_bound(key);
  if (it != index_.end() && it->first == key) return entries_[it->second].second;
  // Runs before entries_ grows, so its size is still the new member's position.
  index_.emplace_hint(it, std::string(key), entries_.size());
  entries_.emplace_back(std::string(key), Value());
  return entries_.back().second;
}

void Object::set(std::string_view key, Value v) { (*this)[key] = std::move(v); }

bool Object::erase(std::string_view key) {
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  std::size_t at = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + std::ptrdiff_t(at));
  // Erasing position 1 of four turns positions 2 and 3 into 1 and 2; without this shift index_
  // would point at the wrong members.
  for (auto& [k, position] : index_)
    if (position > at) --position;
  return true;
}

// Member order does not matter. Keys are unique, so equal sizes and a match for each key here rule
// out extra keys in o.
bool Object::operator==(const Object& o) const {
  if (size() != o.size()) return false;
  for (auto& [k, v] : entries_) {
    const Value* w = o.find(k);
    if (!w || !(*w == v)) return false;
  }
  return true;
}

// ---- Value ----

Value::Value(qf::List l) : v_(std::make_shared<qf::List>(std::move(l))) {}
Value::Value(qf::Object o) : v_(std::make_shared<qf::Object>(std::move(o))) {}
Value::Value(qf::Bytes b) : v_(std::make_shared<qf::Bytes>(std::move(b))) {}

// ---- Function ----

struct Function::Impl final : DomainBound {
  // hadDomain is read from domain, so domain must stay declared before it. It tells a function
  // made outside domains from one whose domain has since gone, as both leave the weak pointer
  // expired.
  explicit Impl(Body b) : body(std::move(b)), domain(Domain::current()), hadDomain(!domain.expired()) {}
  Body body;
  std::weak_ptr<Domain> domain;
  bool hadDomain;
  void releaseCode() override { body = nullptr; }
};

Function::Function(Body body, Made) : impl_(std::make_shared<Impl>(std::move(body))) {
  // Registering lets the domain drop the body through releaseCode even while Function handles
  // remain.
  if (auto d = impl_->domain.lock()) d->track(impl_);
}

Value Function::operator()(const List& args) const {
  Value result;
  if (!valid()) return result;
  // Holds the Impl in case the call destroys the last Function that refers to it, this one
  // included.
  auto keep = impl_;
  runInDomain(keep->domain, keep->hadDomain, [&] {
    if (keep->body) result = keep->body(args);
  });
  return result;
}

Value Function::operator()() const { return (*this)(List{}); }

bool Function::valid() const {
  if (!impl_ || !impl_->body) return false;
  if (!impl_->hadDomain) return true;
  auto d = impl_->domain.lock();
  return d && !d->stopped();
}

std::shared_ptr<Domain> Function::domain() const { return impl_ ? impl_->domain.lock() : nullptr; }

void Function::release() const {
  if (impl_) impl_->body = nullptr;
}

// ---- Value ----

bool Value::toFlag() const {
  switch (kind()) {
  case Kind::Null: return false;
  case Kind::Flag: return flag();
  case Kind::Number: return number() != 0 && !std::isnan(number());
  // Only empty text is false, so "0" and "false" are true.
  case Kind::Text: return !text().empty();
  default: return true;
  }
}

double Value::toNumber() const {
  switch (kind()) {
  case Kind::Null: return 0;
  case Kind::Flag: return flag() ? 1 : 0;
  case Kind::Number: return number();
  case Kind::Text: {
    const std::string& s = text();
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return 0; // empty or blank text counts as 0
    std::size_t e = s.find_last_not_of(" \t\r\n");
    std::string t = s.substr(b, e - b + 1);
    // "0x1F" gives 31. A bare "0x" is too short for this branch and ends as NaN below, where
    // parsing stops at the x.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
      char* end = nullptr;
      unsigned long long v = std::strtoull(t.c_str() + 2, &end, 16);
      return *end ? NAN : double(v);
    }
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // Leftover characters make the whole text NaN: "12abc" is not read as 12.
    return *end ? NAN : v;
  }
  default: return NAN;
  }
}

std::int32_t Value::toInt() const {
  double n = toNumber();
  if (!std::isfinite(n)) return 0;
  // Truncate toward zero, wrapping into 32 bits as integer coercion does.
  double t = std::trunc(n);
  // 4294967297 leaves 1. -1 leaves -1, becomes 4294967295 below and returns as -1; 2147483648
  // comes back as -2147483648.
  double m = std::fmod(t, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  auto u = static_cast<std::uint32_t>(m);
  return static_cast<std::int32_t>(u);
}

// Keeps null apart from the text "null", which toString alone cannot do.
std::optional<std::string> Value::toTextOrNull() const {
  if (isNull()) return std::nullopt;
  return toString();
}

std::string formatNumber(double n) {
  if (std::isnan(n)) return "NaN";
  if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
  // Also catches -0, which would otherwise print with its sign.
  if (n == 0) return "0";
  // Whole numbers below 1e21 print all their digits, at most 21 and a sign, so 32 bytes are
  // enough. 1e20 prints in full, while 1e21 goes on to the exponent form.
  if (std::trunc(n) == n && std::abs(n) < 1e21) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed, 0);
    return std::string(buf, r.ptr);
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  std::string s(buf, r.ptr);
  // "1e-07" -> "1e-7", "1e+21" stays.
  auto e = s.find('e');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e), exp = s.substr(e + 1);
    char sign = '+';
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
      sign = exp[0];
      exp.erase(0, 1);
    }
    exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size() - 1));
    s = mant + "e" + sign + exp;
  }
  return s;
}

std::string Value::toString() const {
  switch (kind()) {
  case Kind::Null: return "null";
  case Kind::Flag: return flag() ? "true" : "false";
  case Kind::Number: return formatNumber(number());
  case Kind::Text: return text();
  case Kind::List: {
    std::string out;
    for (std::size_t i = 0; i < list().size(); ++i) {
      if (i) out += ',';
      // A null element leaves its place empty: [1,null,2] gives "1,,2".
      if (!list()[i].isNull()) out += list()[i].toString();
    }
    return out;
  }
  case Kind::Object: return "[object Object]";
  case Kind::Function: return "function Function() {}";
  case Kind::Bytes: return std::string(bytes().begin(), bytes().end());
  case Kind::Opaque: return "[object]";
  }
  return {};
}

// A missing key, a null member and a Value that is no object all give null.
Value Value::get(std::string_view key) const {
  if (!isObject()) return {};
  const Value* v = object().find(key);
  return v ? *v : Value();
}

Value Value::at(std::size_t index) const {
  if (!isList() || index >= list().size()) return {};
  return list()[index];
}

bool Value::operator==(const Value& o) const {
  if (kind() != o.kind()) return false;
  switch (kind()) {
  case Kind::Null: return true;
  case Kind::Flag: return flag() == o.flag();
  // NaN differs from itself here, and 0 equals -0.
  case Kind::Number: return number() == o.number();
  case Kind::Text: return text() == o.text();
  case Kind::List: return list() == o.list();
  case Kind::Object: return object() == o.object();
  case Kind::Function: return function() == o.function();
  case Kind::Bytes: return bytes() == o.bytes();
  case Kind::Opaque: return opaque() == o.opaque();
  }
  return false;
}

namespace {
void quote(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: out += c;
    }
  }
  out += '"';
}
} // namespace

// Text is quoted, so "1" and 1 look different; null, flags and numbers fall through to toString.
std::string Value::debugString() const {
  std::string out;
  switch (kind()) {
  case Kind::Text: quote(out, text()); return out;
  case Kind::List:
    out = "[";
    for (std::size_t i = 0; i < list().size(); ++i) {
      if (i) out += ",";
      out += list()[i].debugString();
    }
    return out + "]";
  case Kind::Object: {
    out = "{";
    bool first = true;
    for (auto& [k, v] : object()) {
      if (!first) out += ",";
      first = false;
      quote(out, k);
      out += ":" + v.debugString();
    }
    return out + "}";
  }
  case Kind::Function: return "<function>";
  case Kind::Bytes: return "<bytes " + std::to_string(bytes().size()) + ">";
  case Kind::Opaque: return "<object>";
  default: return toString();
  }
}

} // namespace qf
