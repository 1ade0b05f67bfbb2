// The checksums behind the device-id hash, against the formats' reference values.
#include "services/bridges/checksums.hpp"
#include "services/bridges/device_id.hpp"

#include <gtest/gtest.h>

#include <string>

using services::Adler;
using services::CRC32;

namespace {

std::uint32_t crcOf(const std::string& text) {
  CRC32 crc;
  crc.writeString(text);
  return crc.getValue();
}

qf::Bytes bytesOf(const std::string& text) { return qf::Bytes(text.begin(), text.end()); }

// RFC 1950's definition, one byte at a time with the modulo at each step.
std::uint32_t plainAdler(const qf::Bytes& bytes) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

TEST(ChecksumTest, CrcAndAdlerGiveTheReferenceValues) {
  struct Case {
    const char* text;
    std::uint32_t crc, adler;
  } cases[] = {
      {"", 0x00000000, 0x00000001},
      {"a", 0xE8B7BE43, 0x00620062},
      {"abc", 0x352441C2, 0x024D0127},
      {"123456789", 0xCBF43926, 0x091E01DE},
      {"Wikipedia", 0xADAAC02E, 0x11E60398},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339, 0x5BDC0FDA},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(crcOf(c.text), c.crc) << c.text;
    EXPECT_EQ(Adler::stringChecksum(c.text), c.adler) << c.text;
    EXPECT_EQ(Adler::checkSum(bytesOf(c.text)), c.adler) << c.text;
  }
}

TEST(ChecksumTest, CrcRunsOnOverPiecesUntilReset) {
  CRC32 crc;
  crc.writeString("1234");
  crc.update(bytesOf("56789"));
  EXPECT_EQ(crc.getValue(), 0xCBF43926u);
  crc.reset();
  EXPECT_EQ(crc.getValue(), 0u);
  crc.writeString("abc");
  EXPECT_EQ(crc.getValue(), 0x352441C2u);
}

TEST(ChecksumTest, TextsCountTheirUtf8Bytes) {
  CRC32 crc;
  crc.update({0xC3, 0xA9});
  EXPECT_EQ(crcOf("\xC3\xA9"), crc.getValue());
  EXPECT_EQ(Adler::stringChecksum("\xC3\xA9"), plainAdler({0xC3, 0xA9}));
  // Bytes above 127 must not be sign-extended: é's bytes sum to 0x16C + 1.
  EXPECT_EQ(Adler::stringChecksum("\xC3\xA9") & 0xFFFF, 0x16Du);
}

TEST(ChecksumTest, AdlerStaysExactOverLongRunsOfHighBytes) {
  // Large enough for the sums to overflow 32 bits if reduced too late.
  qf::Bytes bytes(100000, 0xFF);
  EXPECT_EQ(Adler::checkSum(bytes), plainAdler(bytes));
}

TEST(ChecksumTest, AdlerOverAStretchIsClampedToTheBytesPresent) {
  qf::Bytes bytes = bytesOf("xxWikipediayy");
  struct Case {
    std::size_t index, length;
    const char* over;
  } cases[] = {
      {2, 9, "Wikipedia"},
      {2, 0, "Wikipediayy"},      // 0: to the end
      {11, 50, "yy"},             // longer than what is left
      {13, 4, ""},                // at the end
      {40, 0, ""},                // past the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(Adler::checkSum(bytes, c.index, c.length), Adler::stringChecksum(c.over)) << c.index << "+" << c.length;
}

TEST(ChecksumTest, DeviceIdHashIsBothChecksumsInPaddedUpperCaseHex) {
  EXPECT_EQ(services::hashDeviceId("abc"), "352441C2-024D0127");
  EXPECT_EQ(services::hashDeviceId(""), "00000000-00000001");
  EXPECT_EQ(services::hashDeviceId("a"), "E8B7BE43-00620062");
}

} // namespace
