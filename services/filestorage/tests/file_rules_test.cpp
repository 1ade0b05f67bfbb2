// What the daily update takes from its server: digests, names, kinds,
// contents and the list document.
#include "daily_file_list.hpp"
#include "daily_file_rules.hpp"
#include "md5.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace services;
using namespace services::daily_files;

namespace {

// Copies by the view's length, so zero bytes survive when the argument is a std::string; a bare
// literal ends at its first zero byte.
qf::Bytes bytesOf(std::string_view s) { return qf::Bytes(s.begin(), s.end()); }

TEST(Md5, MatchesTheReferenceDigestsAcrossBlockBoundaries) {
  struct Case {
    std::string text, digest;
  };
  // The last text has 62 bytes. With the one marker byte and the eight length bytes that makes 71,
  // more than a 64-byte block holds, so this case already needs a second block.
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
  };
  for (const Case& c : cases) EXPECT_EQ(md5Hex(bytesOf(c.text)), c.digest) << '"' << c.text << '"';
  // 80 bytes: a whole block, then a tail of 16 with the marker and the length.
  EXPECT_EQ(md5Hex(bytesOf("12345678901234567890123456789012345678901234567890123456789012345678901234567890")),
            "57edf4a22be3c955ac49da2e2107b67a");
  // 55 bytes still fit the marker and the length in their block, 56 do not; 64 fill it exactly.
  EXPECT_EQ(md5Hex(qf::Bytes(55, 'x')), "04364420e25c512fd958a70738aa8f72");
  // 55 + 1 + 8 is exactly 64, while 56 + 1 + 8 is 65, so here the length moves into a second
  // block.
  EXPECT_EQ(md5Hex(qf::Bytes(56, 'x')), "668a72d5ba17f08e62dabcafad6db14b");
  // The data leaves no room for padding, so the marker and the length stand in a block of their
  // own.
  EXPECT_EQ(md5Hex(qf::Bytes(64, 'a')), "014842d480b571495a4a0363793f7367");
}

TEST(DailyFileNames, OnlyFlatNamesOfTheSafeCharactersArePassed) {
  struct Case {
    std::string name;
    bool flat;
  };
  // A single leading dot and dots inside a name pass, but a name that starts with two dots does
  // not. MAX_NAME_LENGTH itself is still allowed. The last case passes its length of 6 because the
  // literal would otherwise be cut at the zero byte and only "x" would be tested.
  const Case cases[] = {
      {"combopicker.qfm", true}, {"level_01-b.xml", true}, {".hidden.png", true}, {"a..b.png", true},
      {"", false},           {"..png", false},       {"../x.png", false},    {"sub/x.png", false},
      {"sub\\x.png", false}, {"x.png\n", false},     {"x y.png", false},     {"x%2f.png", false},
      {"caf\xC3\xA9.png", false}, {std::string(MAX_NAME_LENGTH, 'a'), true}, {std::string(MAX_NAME_LENGTH + 1, 'a'), false},
      {std::string("x\0.png", 6), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isFlatName(c.name), c.flat) << '"' << c.name << '"';
}

TEST(DailyFileNames, DataKindsComeFromTheEndingAndNothingElseIsData) {
  EXPECT_EQ(dataKindOf("combopicker.qfm"), DataKind::Layout);
  EXPECT_EQ(dataKindOf("splash.dat"), DataKind::Layout);
  // Endings are compared without regard to case.
  EXPECT_EQ(dataKindOf("moregamesL.JPG"), DataKind::Picture);
  EXPECT_EQ(dataKindOf("ovr.xml"), DataKind::Xml);
  EXPECT_EQ(dataKindOf("chime.ogg"), DataKind::Sound);
  // Only the last ending counts, so the companions "x.png.md5" and "x.png.part" are no pictures. A
  // name that is nothing but an ending has no kind either, and a longer ending such as ".pngx"
  // does not match by its beginning.
  for (const char* name : {"libqfrt.so", "qfhost", "run.sh", ".png", "x.png.md5", "x.png.part", "x.pngx", "stores"})
    EXPECT_FALSE(dataKindOf(name)) << name;
}

TEST(DailyFileContent, EachKindMustLookLikeItselfAndCodeNeverFits) {
  // The literal is split after \x7F because the E of "ELF" is a hex digit and would be read as
  // part of the escape. The explicit length of 7 covers the bytes up to the zeros that are
  // appended.
  const std::string elf = std::string("\x7F" "ELF\x02\x01\x01", 7) + std::string(64, '\0');
  struct Case {
    DataKind kind;
    std::string content;
    bool fits;
  };
  // The opening bytes decide, so "PK\x03\x04" followed by any text passes as a layout. XML may
  // have a byte order mark and blanks before its first '<'. The WAVE case is given its length of
  // 16 because its size field holds zero bytes, and the kind name after that field must still be
  // there to be tested.
  const Case cases[] = {
      {DataKind::Layout, std::string("PK\x03\x04", 4) + "rest", true},
      {DataKind::Layout, elf, false},
      {DataKind::Layout, "<library/>", false},
      {DataKind::Picture, "\x89PNG\r\n\x1A\nIHDR", true},
      {DataKind::Picture, "\xFF\xD8\xFF\xE0", true},
      {DataKind::Picture, "GIF89a..", true},
      {DataKind::Picture, elf, false},
      {DataKind::Xml, "\xEF\xBB\xBF  \n<menu/>", true},
      {DataKind::Xml, "menu", false},
      {DataKind::Xml, elf, false},
      {DataKind::Sound, "OggS\0\x02", true},
      {DataKind::Sound, std::string("RIFF\x24\0\0\0WAVEfmt ", 16), true},
      {DataKind::Sound, "ID3\x03", true},
      {DataKind::Sound, "RIFF\x24\0\0\0AVI ", false},
      {DataKind::Sound, "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(contentFits(c.kind, bytesOf(c.content)), c.fits) << c.content;
}

// An empty result means the entry is accepted; otherwise it holds the reason. The value_or("")
// turns a missing refusal into empty text, where find gives npos, so the check fails instead of
// reading an empty optional.
TEST(DailyFileEntries, RefusalsNameWhatIsWrong) {
  // 32 hex digits in mixed case, which must be accepted as they are.
  const std::string digest = "0123456789abcdefABCDEF0123456789";
  EXPECT_FALSE(entryRefusal("a.png", digest, 10));
  // The size bound is inclusive: MAX_FILE_BYTES passes here and one byte more is refused below.
  EXPECT_FALSE(entryRefusal("a.png", digest, MAX_FILE_BYTES));
  EXPECT_NE(entryRefusal("../a.png", digest, 10).value_or("").find("flat name"), std::string::npos);
  EXPECT_NE(entryRefusal("game.so", digest, 10).value_or("").find("not a data file"), std::string::npos);
  EXPECT_NE(entryRefusal("a.png", "v2", 10).value_or("").find("no digest"), std::string::npos);
  // Dropping the first digit and adding a "g" keeps the length at 32, so only the check of the
  // characters can refuse this one.
  EXPECT_NE(entryRefusal("a.png", digest.substr(1) + "g", 10).value_or("").find("no digest"), std::string::npos);
  EXPECT_NE(entryRefusal("a.png", digest, MAX_FILE_BYTES + 1).value_or("").find("size over"), std::string::npos);
  // The digest from the list may be in capitals and still match.
  EXPECT_TRUE(digestMatches(bytesOf("abc"), "900150983CD24FB0D6963F7D28E17F72"));
  EXPECT_FALSE(digestMatches(bytesOf("abd"), "900150983cd24fb0d6963f7d28e17f72"));
}

TEST(DailyFileEntries, AddressesCarryNamesPercentEncoded) {
  EXPECT_EQ(percentEncoded("combo-picker_1.qfm~"), "combo-picker_1.qfm~");
  // A slash, question mark or hash left as it is would change how the address is split, and a bare
  // percent sign would read as an escape. Encoding goes byte by byte, so the two-byte letter at
  // the end becomes two escapes.
  EXPECT_EQ(percentEncoded("a b/c?d#e%f&\xC3\xA9"), "a%20b%2Fc%3Fd%23e%25f%26%C3%A9");
}

TEST(DailyFileList, EntriesInDocumentOrderWithTheirAttributes) {
  auto list = parseDailyFileList(R"(<?xml version="1.0"?>
    <files game="vrn"><note>ignored</note>
      <file name="b.xml" md5="tag-b" size="12" extra="x"/>
      <file name="a.png" md5="tag-a" size="not a number"/>
      <other name="c.png"/>
      <file name="d.ogg"/>
      <file name="e.ogg" md5="e" size="99999999999999999999999"/>
    </files>)");
  ASSERT_TRUE(list);
  // The note and other elements are skipped without ending the list, and an entry that lacks
  // attributes is still taken.
  ASSERT_EQ(list->entries.size(), 4u);
  EXPECT_EQ(list->entries[0].name, "b.xml");
  EXPECT_EQ(list->entries[0].md5, "tag-b");
  EXPECT_EQ(list->entries[0].size, 12);
  // A size that is no number reads as 0, the same as a missing one.
  EXPECT_EQ(list->entries[1].size, 0);
  EXPECT_EQ(list->entries[2].md5, "");
  EXPECT_EQ(list->entries[2].size, 0);
  // A number too large for 64 bits stops at the maximum instead of wrapping round, so it cannot
  // pass for a small size.
  EXPECT_EQ(list->entries[3].size, std::numeric_limits<std::int64_t>::max());
}

TEST(DailyFileList, DocumentTypesAndJunkAreRefusedAndNoEntityIsExpanded) {
  EXPECT_FALSE(parseDailyFileList(R"(<!DOCTYPE files [<!ENTITY big "xxxxxxxx">]>
    <files><file name="&big;.png" md5="m" size="1"/></files>)"));
  // A document type is refused even when it declares no entity and the rest of the document is
  // well formed.
  EXPECT_FALSE(parseDailyFileList(R"(<!DOCTYPE files SYSTEM "file:///etc/passwd"><files/>)"));
  EXPECT_FALSE(parseDailyFileList("this is not xml"));
  EXPECT_FALSE(parseDailyFileList(""));
  // The file element is never closed, so the whole document is refused rather than the entry
  // before the error being kept.
  EXPECT_FALSE(parseDailyFileList("<files><file name='a.png'></files>"));
  // An entity that no DTD declares stays as it was written; the five predefined ones are read.
  auto list = parseDailyFileList(R"(<files><file name="&ext;x.png" md5="&lt;m&gt;"/></files>)");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->entries.size(), 1u);
  EXPECT_EQ(list->entries[0].name, "&ext;x.png");
  EXPECT_EQ(list->entries[0].md5, "<m>");
}

TEST(DailyFileList, EntriesPastTheBoundAreCountedNotTaken) {
  std::string xml = "<files>";
  // Five more than the bound, numbered from 0, so that the names show which entries were kept.
  for (std::size_t i = 0; i < MAX_ENTRIES + 5; ++i) xml += "<file name=\"f" + std::to_string(i) + ".png\"/>";
  xml += "</files>";
  auto list = parseDailyFileList(xml);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->entries.size(), MAX_ENTRIES);
  EXPECT_EQ(list->dropped, 5u);
  // The first entries win: with a bound of 10, f0 to f9 would be kept and f10 to f14 only counted.
  EXPECT_EQ(list->entries.back().name, "f" + std::to_string(MAX_ENTRIES - 1) + ".png");
}

} // namespace
