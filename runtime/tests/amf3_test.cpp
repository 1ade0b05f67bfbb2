// The AMF3 codec against byte sequences other writers produce, and against damage.
#include "qf/amf3.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace qf;

namespace {

std::string hexOf(const Bytes& b) {
  static const char DIGITS[] = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t c : b) {
    if (!out.empty()) out += ' ';
    out += DIGITS[c >> 4];
    out += DIGITS[c & 15];
  }
  return out;
}

Bytes bytesOf(std::initializer_list<int> list) {
  Bytes b;
  for (int c : list) b.push_back(std::uint8_t(c));
  return b;
}

Value objectOf(std::initializer_list<std::pair<const char*, Value>> members) {
  Object o;
  for (auto& [k, v] : members) o.set(k, v);
  return o;
}

} // namespace

// The integer form holds 29 bits in two's complement, -268435456 to 268435455; other numbers, and
// -0, take marker 05 and the eight bytes of a double. Integers go in groups of seven bits, highest
// first, with the top bit set while more follow: 128 is 1 and 0, so 81 00. A fourth byte carries
// eight full bits.
TEST(Amf3, NumbersUseTheIntegerFormOnlyWhenWholeAndInRange) {
  struct Case {
    double n;
    const char* hex;
  } cases[] = {
      {0, "04 00"},
      {127, "04 7F"},
      {128, "04 81 00"},
      {16383, "04 FF 7F"},
      {16384, "04 81 80 00"},
      {2097152, "04 80 C0 80 00"},
      {268435455, "04 BF FF FF FF"},
      {-1, "04 FF FF FF FF"},
      {-268435456, "04 C0 80 80 00"},
      {268435456, "05 41 B0 00 00 00 00 00 00"},
      {-268435457, "05 C1 B0 00 00 01 00 00 00"},
      {0.5, "05 3F E0 00 00 00 00 00 00"},
      {-0.0, "05 80 00 00 00 00 00 00 00"},
      {INFINITY, "05 7F F0 00 00 00 00 00 00"},
  };
  for (auto& c : cases) {
    Bytes encoded = amf3::encode(c.n);
    EXPECT_EQ(hexOf(encoded), c.hex) << c.n;
    Value back = amf3::decode(encoded);
    EXPECT_EQ(back.number(), c.n) << c.hex;
    // -0.0 == 0.0, so the comparison above cannot see a lost sign.
    EXPECT_EQ(std::signbit(back.number()), std::signbit(c.n)) << c.hex;
  }
  EXPECT_TRUE(std::isnan(amf3::decode(amf3::encode(NAN)).number()));
}

TEST(Amf3, RepeatedStringsAndContainersAreWrittenOnceThenReferenced) {
  // Keys and values share one string table; the empty string is never referenced.
  Value shared = List{1};
  Value v = List{"ab", "ab", "", "", objectOf({{"ab", 1}}), objectOf({{"ab", 2}}), shared, shared};
  Bytes encoded = amf3::encode(v);
  // Lengths are shifted left with the low bit set for inline data: 8 elements give 11, the two
  // letters of "ab" give 05. References have the low bit clear: the outer list is object 0, the
  // two objects are 1 and 2 and [1] is 3, so its repeat is 06.
  EXPECT_EQ(hexOf(encoded), "09 11 01"                      // 8 elements, no associative part
                            " 06 05 61 62 06 00 06 01 06 01" // "ab", ref 0, "", ""
                            " 0A 0B 01 00 04 01 01"          // dynamic anonymous traits, key ref 0
                            " 0A 01 00 04 02 01"             // traits ref 0
                            " 09 03 01 04 01 09 06");        // [1], then object ref 3
  Value back = amf3::decode(encoded);
  EXPECT_EQ(back, v);
  EXPECT_EQ(&back.list()[6].list(), &back.list()[7].list()) << "a reference reads back as the same list";
}

TEST(Amf3, SavedGameRecordHasTheDocumentedLayout) {
  // A level-0 board: a 16-byte prefix, then cells, targets and generator state.
  List rows;
  for (int r = 0; r < 11; ++r) {
    List row;
    for (int c = 0; c < 24; ++c) row.emplace_back(1 + (r + c) % 3);
    rows.push_back(row);
  }
  Value cells = rows, targets = List{0, 88, 52, 35, -1, -1, -1, 0, 0};
  Bytes state(2504);
  for (std::size_t i = 0; i < state.size(); ++i) state[i] = std::uint8_t(i * 7);
  Value generator = state;

  // The prefix shows that encode appends to what is already there.
  Bytes record(16, 0xEE);
  for (const Value* v : {&cells, &targets, &generator}) amf3::encode(*v, record);
  // A row is 3 header bytes and 24 cells of 2, so 51; eleven rows and the outer header make 564.
  // The targets take 3 + 4 * 2 + 3 * 5 + 2 * 2 = 30, as each -1 needs five bytes. The state adds a
  // marker and two length bytes to its 2504.
  ASSERT_EQ(record.size(), 16u + 564 + 30 + 2507);
  EXPECT_EQ(hexOf(Bytes(record.begin() + 16, record.begin() + 24)), "09 17 01 09 31 01 04 01");
  EXPECT_EQ(hexOf(Bytes(record.begin() + 580, record.begin() + 600)),
            "09 13 01 04 00 04 58 04 34 04 23 04 FF FF FF FF 04 FF FF FF");
  // 2504 shifted left with the low bit set is 5009, or 39 * 128 + 17: A7, then 11.
  EXPECT_EQ(hexOf(Bytes(record.begin() + 610, record.begin() + 613)), "0C A7 11");

  std::size_t offset = 16;
  // Each decode starts at offset and moves it past the value read, so the calls must follow the
  // order of writing.
  EXPECT_EQ(amf3::decode(record, offset), cells);
  EXPECT_EQ(offset, 580u);
  EXPECT_EQ(amf3::decode(record, offset), targets);
  EXPECT_EQ(amf3::decode(record, offset), generator);
  EXPECT_EQ(offset, record.size());
}

TEST(Amf3, ReadsFormsThisWriterNeverProduces) {
  struct Case {
    Bytes input;
    const char* expected;
  } cases[] = {
      {bytesOf({0x00}), "null"},
      // Associative "k" = 7 plus dense [5].
      {bytesOf({0x09, 0x03, 0x03, 'k', 0x04, 0x07, 0x01, 0x04, 0x05}), R"({"0":5,"k":7})"},
      // Typed, sealed "x" and "y", then a second object through a traits reference.
      {bytesOf({0x09, 0x05, 0x01, 0x0A, 0x23, 0x05, 'P', 't', 0x03, 'x', 0x03, 'y', 0x04, 0x01, 0x04, 0x02, 0x0A,
                0x01, 0x04, 0x03, 0x04, 0x04}),
       R"([{"x":1,"y":2},{"x":3,"y":4}])"},
      // Dynamic and sealed members together.
      {bytesOf({0x0A, 0x1B, 0x01, 0x03, 'a', 0x02, 0x03, 'b', 0x03, 0x01}), R"({"a":false,"b":true})"},
      {bytesOf({0x08, 0x01, 0x42, 0x71, 0xF7, 0x1F, 0xB0, 0x45, 0x00, 0x00}), "1234567890000"},
      {bytesOf({0x0B, 0x07, '<', 'a', '>'}), R"("<a>")"},
  };
  // debugString quotes text and keeps member order, so it tells text from numbers and shows that
  // dense items come before associative ones.
  for (auto& c : cases) EXPECT_EQ(amf3::decode(c.input).debugString(), c.expected) << hexOf(c.input);
}

TEST(Amf3, DamagedInputIsRefusedWithTheFault) {
  Bytes tooDeep;
  // One array header more than MAX_DEPTH, each declaring a single element, with a null as the
  // innermost.
  for (int i = 0; i <= amf3::MAX_DEPTH; ++i) tooDeep.insert(tooDeep.end(), {0x09, 0x03, 0x01});
  tooDeep.push_back(0x01);
  // FF FF FF FF is the largest 29-bit value; without its flag bit it declares 268435455 items, far
  // more than the input holds. In 09 03 01 09 00 the list refers to itself before it is complete.
  struct Case {
    Bytes input;
    const char* fault;
  } cases[] = {
      {{}, "truncated"},
      {bytesOf({0x12}), "bad marker 0x12"},
      {bytesOf({0xFF}), "bad marker 0xff"},
      {bytesOf({0x0D, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}), "vectors"},
      {bytesOf({0x11, 0x01, 0x00}), "dictionaries"},
      {bytesOf({0x05, 0x00, 0x00}), "truncated"},
      {bytesOf({0x04, 0x80, 0x80}), "truncated"},
      {bytesOf({0x06, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}), "string of 268435455"},
      {bytesOf({0x0C, 0xFF, 0xFF, 0xFF, 0xFF}), "byte array of 268435455"},
      {bytesOf({0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), "array of 268435455"},
      {bytesOf({0x0A, 0xFF, 0xFF, 0xFF, 0xFB, 0x01}), "traits of 33554431"},
      {bytesOf({0x06, 0x00}), "string reference 0 beyond a table of 0"},
      {bytesOf({0x09, 0x05, 0x01, 0x06, 0x03, 'a', 0x06, 0x02}), "string reference 1 beyond a table of 1"},
      {bytesOf({0x09, 0x02}), "object reference 1 beyond a table of 0"},
      {bytesOf({0x0A, 0x05}), "traits reference 1 beyond a table of 0"},
      {bytesOf({0x09, 0x03, 0x01, 0x09, 0x00}), "enclosing value"},
      {bytesOf({0x0A, 0x07, 0x03, 'C'}), "externalizable object of class 'C'"},
      {bytesOf({0x0A, 0x13, 0x01, 0x01, 0x04, 0x01}), "sealed member without a name"},
      {tooDeep, "nested deeper than 256"},
      {bytesOf({0x01, 0x01}), "1 trailing bytes"},
  };
  for (auto& c : cases) {
    try {
      amf3::decode(c.input);
      // A decode that returns has to fail the test here, since the checks in the catch block would
      // not run.
      ADD_FAILURE() << "accepted " << hexOf(c.input);
    } catch (const amf3::DecodeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(Amf3, EveryTruncationOfAValidBufferIsRefused) {
  // Mixes forms whose reading can stop halfway: repeated strings, a double, a three-byte integer,
  // nested containers and a byte array.
  Value v = objectOf({{"name", "ab"},
                      {"again", "ab"},
                      {"n", 0.25},
                      {"big", 300000},
                      {"list", List{true, false, nullptr, objectOf({{"n", 1}})}},
                      {"bytes", Bytes{1, 2, 3}}});
  Bytes full = amf3::encode(v);
  ASSERT_EQ(amf3::decode(full), v);
  for (std::size_t n = 0; n < full.size(); ++n) {
    Bytes prefix(full.begin(), full.begin() + std::ptrdiff_t(n));
    std::size_t offset = 0;
    EXPECT_THROW(amf3::decode(prefix, offset), amf3::DecodeError) << n;
    // A failed decode must leave the caller's offset where it was.
    EXPECT_EQ(offset, 0u);
  }
}

TEST(Amf3, ValuesWithoutAnAmf3FormAreRefusedAndLeaveTheOutputAlone) {
  Value cyclic = List{1};
  // The copy shares the list, so the list now holds itself.
  cyclic.list().push_back(cyclic);
  Value tooDeep = List{};
  for (int i = 0; i <= amf3::MAX_DEPTH; ++i) tooDeep = List{tooDeep};
  // The third case fails only at the inner object, after valid content, so it checks that nothing
  // of that content stays in out. An empty key has no form because it marks the end of an object's
  // members.
  Value cases[] = {Function([](const List&) { return Value(); }), Opaque::of(std::make_shared<int>(1)),
                   List{1, objectOf({{"", 1}})}, cyclic, tooDeep};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Bytes out{0xAB};
    EXPECT_THROW(amf3::encode(cases[i], out), amf3::EncodeError) << "case " << i;
    EXPECT_EQ(out, Bytes{0xAB});
  }
  cyclic.list().clear(); // breaks the cycle so the list can be freed
}
