// The SVG check of symbol libraries: any bytes as a document. librsvg reads
// the very bytes the check passed, through libxml2: what it passes must be
// read by libxml2 (with no network, as librsvg reads) not at all, or as the
// same elements, in the same nesting, with the same attributes as the check
// read them with pugixml.
#include "clip/svg_check.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string qualified(const xmlNs* ns, const xmlChar* name) {
  std::string local = reinterpret_cast<const char*>(name);
  return ns && ns->prefix ? reinterpret_cast<const char*>(ns->prefix) + (":" + local) : local;
}

// White space in values is read as spaces by one parser and not the other
// only where a character reference spells it; either way it is no reference.
std::string spaced(std::string v) {
  std::replace_if(v.begin(), v.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return v;
}

bool sameElement(pugi::xml_node p, xmlNode* x) {
  if (qualified(x->ns, x->name) != p.name()) return false;
  std::vector<std::pair<std::string, std::string>> fromPugi, fromLibxml;
  // Names of namespace declarations are left to namespaces by the check;
  // libxml2 keeps the declarations apart from the attributes, and takes
  // those it cannot read as one (xmlns:-x) for attributes that SVG has not.
  auto declaration = [](std::string_view name) { return name == "xmlns" || name.starts_with("xmlns:"); };
  for (pugi::xml_attribute a : p.attributes())
    if (!declaration(a.name())) fromPugi.emplace_back(a.name(), spaced(a.value()));
  for (xmlAttr* a = x->properties; a; a = a->next) {
    std::string name = qualified(a->ns, a->name);
    if (declaration(name)) continue;
    xmlChar* value = xmlNodeListGetString(x->doc, a->children, 1);
    fromLibxml.emplace_back(name, spaced(value ? reinterpret_cast<const char*>(value) : ""));
    xmlFree(value);
  }
  if (fromPugi != fromLibxml) return false;
  pugi::xml_node pc = p.first_child();
  xmlNode* xc = x->children;
  while (true) {
    while (pc && pc.type() != pugi::node_element) pc = pc.next_sibling();
    while (xc && xc->type != XML_ELEMENT_NODE) xc = xc->next;
    if (!pc || !xc) return !pc && !xc;
    if (!sameElement(pc, xc)) return false;
    pc = pc.next_sibling();
    xc = xc->next;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string refusal;
  if (!qf::clip::checkedSvg(std::span(data, size), &refusal)) return 0;
  pugi::xml_document p;
  if (!p.load_buffer(data, size, pugi::parse_default, pugi::encoding_utf8)) std::abort();
  xmlDoc* x = xmlReadMemory(reinterpret_cast<const char*>(data), int(size), nullptr, nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!x) return 0;
  bool same = sameElement(p.document_element(), xmlDocGetRootElement(x));
  xmlFreeDoc(x);
  if (!same) std::abort();
  return 0;
}
