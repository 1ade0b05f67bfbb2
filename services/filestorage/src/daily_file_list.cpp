#include "daily_file_list.hpp"

#include "daily_file_rules.hpp"

#include <pugixml.hpp>

#include <charconv>
#include <limits>

namespace services {
namespace {

std::int64_t sizeOf(std::string_view text) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return std::numeric_limits<std::int64_t>::max();
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value > std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                          : std::int64_t(value);
}

} // namespace

std::optional<DailyFileList> parseDailyFileList(std::string_view xml) {
  pugi::xml_document doc;
  // Document types are parsed only to be refused: pugixml never reads a DTD
  // nor expands an entity beyond the five predefined ones.
  auto options = (pugi::parse_default | pugi::parse_doctype) & ~pugi::parse_pi;
  if (!doc.load_buffer(xml.data(), xml.size(), options)) return std::nullopt;
  for (pugi::xml_node node : doc.children())
    if (node.type() == pugi::node_doctype) return std::nullopt;
  pugi::xml_node root = doc.document_element();
  if (!root) return std::nullopt;
  DailyFileList list;
  for (pugi::xml_node file : root.children("file")) {
    if (list.entries.size() == daily_files::MAX_ENTRIES) {
      ++list.dropped;
      continue;
    }
    list.entries.push_back({file.attribute("name").value(), file.attribute("md5").value(),
                            sizeOf(file.attribute("size").value())});
  }
  return list;
}

} // namespace services
