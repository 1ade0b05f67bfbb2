#include "daily_file_rules.hpp"

#include "md5.hpp"

#include "qf/files.hpp"
#include "qf/percent_encoding.hpp"

#include <algorithm>
#include <array>
#include <fstream>

namespace services::daily_files {
namespace {

// ASCII only, whatever the locale says of other bytes.
bool isAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isHexDigit(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), text.end() - std::ptrdiff_t(ending.size()),
                    [](char ours, char theirs) { return ours == asciiLower(theirs); });
}

bool startsWith(const qf::Bytes& bytes, std::string_view prefix, std::size_t at = 0) {
  if (bytes.size() < at + prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), bytes.begin() + std::ptrdiff_t(at),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

struct Ending {
  std::string_view text;
  DataKind kind;
};

// Layouts are the packed symbol libraries of data modules (.qfm is also the
// ending of code modules: their content tells them apart).
constexpr std::array<Ending, 10> ENDINGS{{{".qfm", DataKind::Layout},
                                          {".dat", DataKind::Layout},
                                          {".png", DataKind::Picture},
                                          {".jpg", DataKind::Picture},
                                          {".jpeg", DataKind::Picture},
                                          {".gif", DataKind::Picture},
                                          {".xml", DataKind::Xml},
                                          {".ogg", DataKind::Sound},
                                          {".mp3", DataKind::Sound},
                                          {".wav", DataKind::Sound}}};

bool looksLikeXml(const qf::Bytes& bytes) {
  std::size_t i = startsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
  return i < bytes.size() && bytes[i] == '<';
}

bool looksLikeMp3(const qf::Bytes& bytes) {
  return startsWith(bytes, "ID3") || (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0);
}

} // namespace

bool isFlatName(std::string_view name) {
  if (name.empty() || name.size() > MAX_NAME_LENGTH || name.starts_with("..")) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return isAsciiAlnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

std::optional<DataKind> dataKindOf(std::string_view name) {
  for (const Ending& e : ENDINGS)
    if (name.size() > e.text.size() && endsWithIgnoringCase(name, e.text)) return e.kind;
  return std::nullopt;
}

bool isDigest(std::string_view tag) {
  return tag.size() == 32 &&
         std::all_of(tag.begin(), tag.end(), [](char c) { return isHexDigit(static_cast<unsigned char>(c)); });
}

bool digestMatches(const qf::Bytes& bytes, std::string_view tag) {
  if (!isDigest(tag)) return false;
  std::string digest = md5Hex(bytes);
  return std::equal(digest.begin(), digest.end(), tag.begin(), tag.end(),
                    [](char ours, char theirs) { return ours == asciiLower(theirs); });
}

bool isCodeModule(const qf::Bytes& bytes) { return startsWith(bytes, "\x7F" "ELF"); }

bool packagedIsCodeModule(std::string_view name) {
  auto packaged = qf::Files::resolve(qf::Files::Root::Application, name);
  if (!packaged) return false;
  std::ifstream in(*packaged, std::ios::binary);
  qf::Bytes start(4);
  in.read(reinterpret_cast<char*>(start.data()), std::streamsize(start.size()));
  return in && isCodeModule(start);
}

bool contentFits(DataKind kind, const qf::Bytes& bytes) {
  if (isCodeModule(bytes)) return false;
  switch (kind) {
  case DataKind::Layout: return startsWith(bytes, "PK\x03\x04");
  case DataKind::Picture:
    return startsWith(bytes, "\x89PNG\r\n\x1A\n") || startsWith(bytes, "\xFF\xD8\xFF") || startsWith(bytes, "GIF87a") ||
           startsWith(bytes, "GIF89a");
  case DataKind::Xml: return looksLikeXml(bytes);
  case DataKind::Sound:
    return startsWith(bytes, "OggS") || (startsWith(bytes, "RIFF") && startsWith(bytes, "WAVE", 8)) ||
           looksLikeMp3(bytes);
  }
  return false;
}

std::optional<std::string> entryRefusal(std::string_view name, std::string_view md5, std::int64_t size) {
  if (!isFlatName(name)) return "not a flat name of letters, digits, '.', '_' and '-'";
  if (!dataKindOf(name)) return "not a data file (layout, picture, XML or sound)";
  if (!isDigest(md5)) return "no digest";
  if (size > MAX_FILE_BYTES) return "size over " + std::to_string(MAX_FILE_BYTES) + " bytes";
  return std::nullopt;
}

std::string percentEncoded(std::string_view text) { return qf::encodeURIComponent(text); }

} // namespace services::daily_files
