/*
 * Turns a descriptor path into loaded settings or a reason for refusal. The checks run from cheap
 * to specific: the path, the bytes, the XML, then the application id, and the first that fails
 * ends the reading. Each refusal goes through one helper that fills in the fault and returns no
 * settings.
 */
#include "descriptor_file.hpp"

#include "qf/files.hpp"

#include <algorithm>
#include <cctype>

namespace host {
namespace {

// True for empty text as well, so a file of zero bytes and one of spaces are refused alike. The
// unsigned char parameter matters, as std::isspace is undefined for negative values.
bool blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// The longest name a folder may have on Linux file systems (NAME_MAX).
constexpr std::size_t MAX_FOLDER_NAME = 255;

// The id names the application's storage folder, so it must stay one plain folder name.
bool usableAsFolderName(const std::string& id) {
  // Both dot names would pass the character test below, yet they mean the current and the parent
  // folder.
  if (id.empty() || id == "." || id == "..") return false;
  return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; });
}

// The fault may be null when the caller wants no reason.
std::optional<ALSettings> fail(DescriptorFault* fault, std::string message) {
  if (fault) fault->text = std::move(message);
  return std::nullopt;
}

} // namespace

std::filesystem::path defaultDescriptor(const std::filesystem::path& applicationFolder) {
  return applicationFolder / "descriptors" / "picker.xml";
}

std::optional<ALSettings> readDescriptor(const std::filesystem::path& file, DescriptorFault* fault) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return fail(fault, "no such file");
  if (std::filesystem::is_directory(file, ec)) return fail(fault, "is a folder, not a file");
  std::string why;
  auto bytes = qf::Files::readRegularFile(file, MAX_DESCRIPTOR_BYTES, &why);
  if (!bytes) {
    // Set for this failure only; a missing file or a folder leaves it false.
    if (fault) fault->unreadableFile = true;
    return fail(fault, why);
  }
  std::string text(bytes->begin(), bytes->end());
  if (blank(text)) return fail(fault, "is empty");
  std::string error;
  ALSettings settings;
  if (!settings.loadXML(text, &error)) return fail(fault, error);
  const std::string& id = settings.applicationId();
  if (id.empty()) return fail(fault, "names no application: its id element is missing or empty");
  if (id.size() > MAX_FOLDER_NAME)
    return fail(fault, "has an id of " + std::to_string(id.size()) + " characters; a folder name holds at most " +
                           std::to_string(MAX_FOLDER_NAME));
  if (!usableAsFolderName(id))
    return fail(fault, "has the id \"" + id + "\", which may hold only letters, digits, \".\", \"_\" and \"-\"");
  return settings;
}

} // namespace host
