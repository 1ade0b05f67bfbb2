/*
 * Turns a Value tree into AMF3 bytes and back. Writer and Reader walk the tree recursively, one
 * marker byte opening each value, and both number strings and object-like values in order of first
 * appearance, so that a repeat shrinks to an index. The two numberings must stay in step: a change
 * to what one side enters in a table, or when, needs the same change on the other. An encode or
 * decode call starts with empty tables, so indexes do not carry over from one value to the next.
 */
#include "qf/amf3.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qf::amf3 {
namespace {

// The type byte in front of each value. Writer produces null, the booleans, integer, double,
// string, array, object and byte array; Reader also accepts undefined, both XML kinds and dates,
// and rejects vectors and dictionaries by name.
enum Marker : std::uint8_t {
  UNDEFINED = 0x00,
  NULL_VALUE = 0x01,
  FALSE_VALUE = 0x02,
  TRUE_VALUE = 0x03,
  INTEGER = 0x04,
  DOUBLE = 0x05,
  STRING = 0x06,
  XML_DOCUMENT = 0x07,
  DATE = 0x08,
  ARRAY = 0x09,
  OBJECT = 0x0A,
  XML = 0x0B,
  BYTE_ARRAY = 0x0C,
  VECTOR_INT = 0x0D,
  VECTOR_UINT = 0x0E,
  VECTOR_DOUBLE = 0x0F,
  VECTOR_OBJECT = 0x10,
  DICTIONARY = 0x11,
};

// An integer has 29 bits in two's complement, so it spans -268435456 to 268435455. Numbers outside
// that go out as doubles.
constexpr std::int32_t INTEGER_MIN = -(1 << 28);
constexpr std::int32_t INTEGER_MAX = (1 << 28) - 1;
// Inline lengths and counts share the U29 with a flag bit.
constexpr std::size_t INLINE_MAX = (1u << 28) - 1;
// The one traits block this writer produces: inline, dynamic, no sealed members.
constexpr std::uint32_t ANONYMOUS_DYNAMIC_TRAITS = 0x0B;

// Callers pass a single marker byte, so the text is four characters, such as 0x11, and fits the
// buffer with its terminator.
std::string hex(unsigned n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02x", n);
  return buf;
}

// Objects are recognised by address, so the tree being written must stay alive and unmoved until
// the Writer is done.
class Writer {
public:
  explicit Writer(Bytes& out) : out_(out) {}

  void value(const Value& v, int depth) {
    // The outermost value has depth 0. Reader applies the same limit, so nesting accepted here is
    // also accepted when read back.
    if (depth > MAX_DEPTH) throw EncodeError("AMF3: value nested deeper than " + std::to_string(MAX_DEPTH));
    switch (v.kind()) {
    case Value::Kind::Null: out_.push_back(NULL_VALUE); break;
    case Value::Kind::Flag: out_.push_back(v.flag() ? TRUE_VALUE : FALSE_VALUE); break;
    case Value::Kind::Number: number(v.number()); break;
    case Value::Kind::Text:
      out_.push_back(STRING);
      string(v.text());
      break;
    case Value::Kind::List: list(v.list(), depth); break;
    case Value::Kind::Object: object(v.object(), depth); break;
    case Value::Kind::Bytes: bytes(v.bytes()); break;
    case Value::Kind::Function: throw EncodeError("AMF3: a function cannot be written");
    case Value::Kind::Opaque: throw EncodeError("AMF3: an opaque object cannot be written");
    }
  }

private:
  // Big-endian groups of seven bits, the high bit of a byte meaning that more follow. 300 becomes
  // 0x82 0x2C: 300 >> 7 is 2, plus the flag, then the low bits 44. Callers must keep n below 2^29.
  void u29(std::uint32_t n) {
    if (n < 0x80) {
      out_.push_back(std::uint8_t(n));
    } else if (n < 0x4000) {
      out_.insert(out_.end(), {std::uint8_t(n >> 7 | 0x80), std::uint8_t(n & 0x7F)});
    } else if (n < 0x200000) {
      out_.insert(out_.end(), {std::uint8_t(n >> 14 | 0x80), std::uint8_t(n >> 7 | 0x80), std::uint8_t(n & 0x7F)});
    } else {
      // The fourth byte has no flag and carries eight bits, which makes 7 + 7 + 7 + 8 = 29.
      out_.insert(out_.end(), {std::uint8_t(n >> 22 | 0x80), std::uint8_t(n >> 15 | 0x80),
                               std::uint8_t(n >> 8 | 0x80), std::uint8_t(n)});
    }
  }

  void inlineHeader(std::size_t count, const char* what) {
    if (count > INLINE_MAX) throw EncodeError(std::string("AMF3: ") + what + " too long to write");
    // The low bit 1 marks content that follows inline, where 0 would mark a table index. A count
    // of 3 is written as 7.
    u29(std::uint32_t(count << 1 | 1));
  }

  void number(double n) {
    // -0 goes out as a double so that it reads back as -0.
    bool integral = std::isfinite(n) && n == std::trunc(n) && n >= INTEGER_MIN && n <= INTEGER_MAX &&
                    !(n == 0 && std::signbit(n));
    if (integral) {
      out_.push_back(INTEGER);
      // The range test above keeps the cast defined. Masking keeps the low 29 bits: -1 becomes
      // 0x1FFFFFFF, which Reader turns back by subtracting 0x20000000.
      u29(std::uint32_t(std::int32_t(n)) & 0x1FFFFFFF);
      return;
    }
    out_.push_back(DOUBLE);
    auto bits = std::bit_cast<std::uint64_t>(n);
    // Most significant byte first, whatever the byte order of the machine.
    for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(std::uint8_t(bits >> shift));
  }

  // The empty string is never entered in the table: it is always written inline.
  void string(const std::string& s) {
    if (!s.empty()) {
      // The new index is the table size before insertion, so the first string gets 0. Its next
      // appearance is then the single byte 0x00.
      auto [it, added] = strings_.try_emplace(s, std::uint32_t(strings_.size()));
      if (!added) return u29(it->second << 1);
    }
    inlineHeader(s.size(), "string");
    out_.insert(out_.end(), s.begin(), s.end());
  }

  // Writes a reference when `identity` was written before; otherwise enters it
  // in the table and returns false so the caller writes it out.
  bool referenced(const void* identity) {
    // Lists, objects and byte arrays share this one table. Entering the identity before its
    // children are written gives a parent a lower index than its children, as Reader expects.
    auto [it, added] = objects_.try_emplace(identity, std::uint32_t(objects_.size()));
    if (added) return false;
    // An identity still in open_ is an ancestor of the current value. One that is finished, such
    // as the same list held by two members, is fine and becomes a reference.
    if (open_.count(identity)) throw EncodeError("AMF3: a value that contains itself cannot be written");
    u29(it->second << 1);
    return true;
  }

  void list(const List& l, int depth) {
    out_.push_back(ARRAY);
    if (referenced(&l)) return;
    open_.insert(&l);
    inlineHeader(l.size(), "list");
    // The empty string closes the associative part, which a list does not have. The list [1, 2] is
    // written as 09 05 01 04 01 04 02.
    string("");
    for (const Value& e : l) value(e, depth + 1);
    open_.erase(&l);
  }

  void object(const Object& o, int depth) {
    out_.push_back(OBJECT);
    if (referenced(&o)) return;
    open_.insert(&o);
    if (anonymousTraitsWritten_) {
      u29(0 << 2 | 1); // traits reference 0, written by the first object
    } else {
      // Every object here has the same traits, so a flag is enough to remember them. Without a
      // table of its own, {"a": 1} as the first object is 0A 0B 01 03 61 04 01 01, and a later
      // object has 01 in place of 0B 01.
      u29(ANONYMOUS_DYNAMIC_TRAITS);
      string("");
      anonymousTraitsWritten_ = true;
    }
    for (const auto& [key, member] : o) {
      // An empty key would read back as the end of the members.
      if (key.empty()) throw EncodeError("AMF3: an object member with an empty name cannot be written");
      string(key);
      value(member, depth + 1);
    }
    // An empty key, the byte 0x01, ends the members.
    string("");
    open_.erase(&o);
  }

  void bytes(const Bytes& b) {
    out_.push_back(BYTE_ARRAY);
    // Nothing is added to open_, since a byte array has no children that could lead back to it.
    if (referenced(&b)) return;
    inlineHeader(b.size(), "byte array");
    out_.insert(out_.end(), b.begin(), b.end());
  }

  Bytes& out_;
  std::unordered_map<std::string, std::uint32_t> strings_;
  std::unordered_map<const void*, std::uint32_t> objects_;
  // The lists and objects whose contents are being written right now.
  std::unordered_set<const void*> open_;
  bool anonymousTraitsWritten_ = false;
};

// Keeps pos_ at or below the size of data_: the constructor checks the start, and take is the one
// place that advances it. That is why remaining cannot wrap around.
class Reader {
public:
  Reader(const Bytes& data, std::size_t offset) : data_(data), pos_(offset) {
    if (offset > data.size()) fail("offset beyond the end");
  }

  std::size_t offset() const { return pos_; }

  Value value(int depth) {
    if (depth > MAX_DEPTH) fail("value nested deeper than " + std::to_string(MAX_DEPTH));
    // Kept so that an error about the marker names the marker's own byte, not the one after it.
    std::size_t at = pos_;
    std::uint8_t marker = byte();
    switch (marker) {
    case UNDEFINED:
    // Undefined and null both become null, so the difference is lost on reading.
    case NULL_VALUE: return nullptr;
    case FALSE_VALUE: return false;
    case TRUE_VALUE: return true;
    case INTEGER: {
      std::uint32_t n = u29();
      // Bit 28 is the sign. 0x1FFFFFFF has it set and gives 0x1FFFFFFF - 0x20000000 = -1.
      return n & 0x10000000 ? std::int32_t(n) - 0x20000000 : std::int32_t(n);
    }
    case DOUBLE: return float64();
    case STRING: return string();
    case XML_DOCUMENT:
    case XML: return text();
    case DATE: return date();
    case ARRAY: return array(depth);
    case OBJECT: return object(depth);
    case BYTE_ARRAY: return byteArray();
    case VECTOR_INT:
    case VECTOR_UINT:
    case VECTOR_DOUBLE:
    case VECTOR_OBJECT: failAt(at, "vectors (marker " + hex(marker) + ") are not supported");
    case DICTIONARY: failAt(at, "dictionaries (marker " + hex(marker) + ") are not supported");
    default: failAt(at, "bad marker " + hex(marker));
    }
  }

private:
  [[noreturn]] void failAt(std::size_t at, const std::string& what) const {
    throw DecodeError("AMF3: " + what + " at byte " + std::to_string(at));
  }
  [[noreturn]] void fail(const std::string& what) const { failAt(pos_, what); }

  std::size_t remaining() const { return data_.size() - pos_; }

  // The pointer goes into the caller's buffer. The bounds are checked before pos_ moves, so a
  // failure reports where the missing bytes should have begun.
  const std::uint8_t* take(std::size_t n) {
    if (n > remaining())
      fail("truncated: " + std::to_string(n) + " bytes needed, " + std::to_string(remaining()) + " left");
    const std::uint8_t* p = data_.data() + pos_;
    pos_ += n;
    return p;
  }

  std::uint8_t byte() { return *take(1); }

  std::uint32_t u29() {
    std::uint32_t n = 0;
    for (int i = 0; i < 3; ++i) {
      std::uint8_t b = byte();
      n = n << 7 | (b & 0x7F);
      if (!(b & 0x80)) return n;
    }
    // Three bytes with the flag set have given 21 bits; the fourth adds all eight of its own, high
    // bit included.
    return n << 8 | byte();
  }

  double float64() {
    const std::uint8_t* p = take(8);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | p[i];
    return std::bit_cast<double>(bits);
  }

  // Every element or member takes at least one byte, so a count above the
  // bytes left is damage, caught before anything is allocated for it.
  std::size_t count(std::uint32_t n, const char* what) {
    if (n > remaining())
      fail(std::string(what) + " of " + std::to_string(n) + " claimed with " + std::to_string(remaining()) +
           " bytes left");
    return n;
  }

  std::string string() {
    std::size_t at = pos_;
    std::uint32_t header = u29();
    if (!(header & 1)) {
      std::uint32_t index = header >> 1;
      if (index >= strings_.size())
        failAt(at, "string reference " + std::to_string(index) + " beyond a table of " +
                       std::to_string(strings_.size()));
      return strings_[index];
    }
    std::size_t length = count(header >> 1, "string");
    const std::uint8_t* p = take(length);
    std::string s(reinterpret_cast<const char*>(p), length);
    // Only non-empty inline strings are numbered, just as Writer does it. Entering an empty one
    // would shift every later index.
    if (!s.empty()) strings_.push_back(s);
    return s;
  }

  // A header of an object-table kind that is a reference gives the value it
  // names; an inline header gives none.
  std::optional<Value> reference(std::uint32_t header, std::size_t at) {
    if (header & 1) return std::nullopt;
    std::uint32_t index = header >> 1;
    if (index >= objects_.size())
      failAt(at, "object reference " + std::to_string(index) + " beyond a table of " +
                     std::to_string(objects_.size()));
    // Values are trees here: a value that contains itself could not be compared or freed.
    if (!finished_[index]) failAt(at, "object reference " + std::to_string(index) + " to an enclosing value");
    return objects_[index];
  }

  // Claims the next index before any children are read, because values are numbered by where they
  // start: in [[1], [2]] the outer list is 0 and the inner ones are 1 and 2. Until finish is
  // called, a reference to the index is refused.
  std::size_t enter(Value v) {
    objects_.push_back(std::move(v));
    finished_.push_back(false);
    return objects_.size() - 1;
  }

  Value finish(std::size_t index) {
    finished_[index] = true;
    return objects_[index];
  }

  // XML text takes an index among the objects, not among the strings, although it comes back as a
  // plain string.
  Value text() {
    std::size_t at = pos_;
    std::uint32_t header = u29();
    if (auto r = reference(header, at)) return *r;
    std::size_t length = count(header >> 1, "XML text");
    const std::uint8_t* p = take(length);
    return finish(enter(std::string(reinterpret_cast<const char*>(p), length)));
  }

  // A date becomes a plain number. It still occupies an object index, so that later references
  // count correctly.
  Value date() {
    std::size_t at = pos_;
    std::uint32_t header = u29();
    if (auto r = reference(header, at)) return *r;
    return finish(enter(float64()));
  }

  Value byteArray() {
    std::size_t at = pos_;
    std::uint32_t header = u29();
    if (auto r = reference(header, at)) return *r;
    std::size_t length = count(header >> 1, "byte array");
    const std::uint8_t* p = take(length);
    return finish(enter(Bytes(p, p + length)));
  }

  // The associative members come before the dense elements in the stream. If the first key is
  // empty there are none, and the result is a list; otherwise it is an object whose dense elements
  // get the names "0", "1" and so on.
  Value array(int depth) {
    std::size_t at = pos_;
    std::uint32_t header = u29();
    if (auto r = reference(header, at)) return *r;
    std::size_t dense = count(header >> 1, "array");
    std::string key = string();
    if (key.empty()) {
      Value result = List{};
      std::size_t index = enter(result);
      for (std::size_t i = 0; i < dense; ++i) result.list().push_back(value(depth + 1));
      // The returned value is the table's entry, not the local one. This relies on copies of a
      // Value sharing the list that was filled through result.
      return finish(index);
    }
    Value result = Object{};
    std::size_t index = enter(result);
    // Members are held back so that the dense elements are set first, while the stream is still
    // read in its own order, which the table indexes depend on.
    std::vector<std::pair<std::string, Value>> associative;
    for (; !key.empty(); key = string()) {
      Value member = value(depth + 1);
      associative.emplace_back(std::move(key), std::move(member));
    }
    Object& o = result.object();
    for (std::size_t i = 0; i < dense; ++i) o.set(std::to_string(i), value(depth + 1));
    for (auto& [k, v] : associative) o.set(k, std::move(v));
    return finish(index);
  }

  struct Traits {
    bool dynamic = false;
    std::vector<std::string> sealed;
  };

  // The header's low bits are flags: bit 1 for inline traits, bit 2 for externalizable, bit 3 for
  // dynamic, with the sealed count above them. 0x13 means inline, not dynamic, one sealed name.
  // With bit 1 clear, the bits from 2 up are an index.
  const Traits& traits(std::uint32_t header, std::size_t at) {
    if (!(header & 2)) {
      std::uint32_t index = header >> 2;
      if (index >= traits_.size())
        failAt(at, "traits reference " + std::to_string(index) + " beyond a table of " +
                       std::to_string(traits_.size()));
      return traits_[index];
    }
    if (header & 4) failAt(at, "externalizable object of class '" + string() + "' cannot be read");
    Traits t;
    t.dynamic = header & 8;
    std::size_t sealed = count(header >> 4, "traits");
    string(); // The class name: typed objects read back as plain objects.
    for (std::size_t i = 0; i < sealed; ++i) {
      t.sealed.push_back(string());
      // Such a member could never be written back: the empty name ends the dynamic members.
      if (t.sealed.back().empty()) fail("sealed member without a name");
    }
    traits_.push_back(std::move(t));
    return traits_.back();
  }

  Value object(int depth) {
    std::size_t at = pos_;
    std::uint32_t header = u29();
    if (auto r = reference(header, at)) return *r;
    // Copied: reading members may grow the traits table.
    Traits t = traits(header, at);
    Value result = Object{};
    std::size_t index = enter(result);
    Object& o = result.object();
    // Sealed values come without names, in the order the traits list them; dynamic members follow
    // as key and value pairs.
    for (const std::string& name : t.sealed) o.set(name, value(depth + 1));
    if (t.dynamic)
      for (std::string key = string(); !key.empty(); key = string()) o.set(key, value(depth + 1));
    return finish(index);
  }

  const Bytes& data_;
  std::size_t pos_;
  std::vector<std::string> strings_;
  std::vector<Value> objects_;
  // Runs parallel to objects_: true once the value at that index is complete.
  std::vector<bool> finished_;
  std::vector<Traits> traits_;
};

} // namespace

void encode(const Value& v, Bytes& out) {
  // Written aside so that a value that cannot be written leaves `out` as it was.
  Bytes encoded;
  Writer(encoded).value(v, 0);
  out.insert(out.end(), encoded.begin(), encoded.end());
}

Bytes encode(const Value& v) {
  Bytes out;
  // Writing straight into the result is enough here, since an exception discards it.
  Writer(out).value(v, 0);
  return out;
}

Value decode(const Bytes& data, std::size_t& offset) {
  Reader reader(data, offset);
  Value v = reader.value(0);
  // Reached only on success, so a failed decode leaves the caller's offset unchanged. Otherwise it
  // points just past the value, ready for the next one.
  offset = reader.offset();
  return v;
}

Value decode(const Bytes& data) {
  std::size_t offset = 0;
  Value v = decode(data, offset);
  if (offset != data.size())
    throw DecodeError("AMF3: " + std::to_string(data.size() - offset) + " trailing bytes after the value at byte " +
                      std::to_string(offset));
  return v;
}

} // namespace qf::amf3
