// The SVG check of symbol libraries: any bytes as a document. librsvg reads
// the very bytes the check passed, through libxml2: what libxml2 (with no
// network, as librsvg reads) reads of a document that passed, written out
// again, must pass too, or it saw elements or attributes the check did not.
#include "clip/svg_check.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string refusal;
  if (!qf::clip::checkedSvg(std::span(data, size), &refusal)) return 0;
  xmlDoc* doc = xmlReadMemory(reinterpret_cast<const char*>(data), int(size), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return 0;
  xmlChar* written = nullptr;
  int length = 0;
  xmlDocDumpMemoryEnc(doc, &written, &length, "UTF-8");
  xmlFreeDoc(doc);
  bool passes = qf::clip::checkedSvg(std::span(reinterpret_cast<const std::uint8_t*>(written), std::size_t(length)),
                                     &refusal)
                    .has_value();
  xmlFree(written);
  if (!passes) std::abort();
  return 0;
}
