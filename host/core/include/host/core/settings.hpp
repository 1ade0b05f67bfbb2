#pragma once
// The application's settings: short text keys read once from the descriptor.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class ALSettings {
public:
  // Reads the descriptor's text and replaces every setting, the application
  // id and the render mode. False, with `error` set and nothing replaced,
  // when the text is not well-formed XML with a root element.
  static bool loadXML(std::string_view descriptorXml, std::string* error = nullptr);

  // The value of `setting`, or none when the descriptor has no element for it.
  static std::optional<std::string> getSetting(std::string_view setting);
  // Presence alone switches most features on; an empty value counts.
  static bool has(std::string_view setting);
  // Flags are compared with their exact text ("true", "multi", "skip", ...).
  static bool is(std::string_view setting, std::string_view flag);
  // The value after the first "," of the first ";"-separated entry whose text
  // before its first "," is `sub`; none when absent or that entry has no ",".
  static std::optional<std::string> getSubSetting(std::string_view setting, std::string_view sub);

  // The descriptor written out again with every "xmlns" made "ns", every
  // "ns:aaa" made "ns" and every "aaa:" removed, ignoring letter case, so
  // lookups go by plain element names. Values are rewritten as well.
  // The text must be well-formed (loadXML checks that first).
  static std::string stripXMLNamespaces(std::string_view descriptorXml);

  static const std::string& applicationId();
  // The empty text when the descriptor names none.
  static const std::string& renderMode();
  // Every setting present, by key.
  static const std::map<std::string, std::string, std::less<>>& all();
};

} // namespace host
