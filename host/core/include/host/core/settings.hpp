#pragma once
// The application's settings: short text keys read once from the descriptor.
// The run loads them once and hands them, read-only, to every part that reads one.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class ALSettings {
public:
  // No settings, no application id, no render mode.
  ALSettings() = default;

  // Reads the descriptor's text and replaces every setting, the application
  // id and the render mode. False, with `error` set and nothing replaced,
  // when the text is not well-formed XML with a root element.
  bool loadXML(std::string_view descriptorXml, std::string* error = nullptr);

  // The value of `setting`, or none when the descriptor has no element for it.
  std::optional<std::string> getSetting(std::string_view setting) const;
  // Presence alone switches most features on; an empty value counts.
  bool has(std::string_view setting) const;
  // Flags are compared with their exact text ("true", "multi", "skip", ...).
  bool is(std::string_view setting, std::string_view flag) const;
  // The value after the first "," of the first ";"-separated entry whose text
  // before its first "," is `sub`; none when absent or that entry has no ",".
  std::optional<std::string> getSubSetting(std::string_view setting, std::string_view sub) const;

  // The descriptor written out again with every "xmlns" made "ns", every
  // "ns:aaa" made "ns" and every "aaa:" removed, ignoring letter case, so
  // lookups go by plain element names. Values are rewritten as well.
  // The text must be well-formed (loadXML checks that first).
  static std::string stripXMLNamespaces(std::string_view descriptorXml);

  const std::string& applicationId() const { return applicationId_; }
  // The empty text when the descriptor names none.
  const std::string& renderMode() const { return renderMode_; }
  // Every setting present, by key.
  const std::map<std::string, std::string, std::less<>>& all() const { return settings_; }

private:
  std::map<std::string, std::string, std::less<>> settings_;
  std::string applicationId_, renderMode_;
};

} // namespace host
