// studiotable: holds a studio module's text table to the rules its kit
// relies on, at build time, and writes the source that compiles the table
// into the module.
//   studiotable TABLE.xml [--strict] [--emit OUT.cpp]
// Exit code 1 (every problem on a line of its own) when the table fails.
#include "studio/text_table.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

constexpr const char* kDelimiter = "qftable";

int usage() {
  std::cerr << "usage: studiotable TABLE.xml [--strict] [--emit OUT.cpp]\n";
  return 2;
}

bool writeIfChanged(const std::string& path, const std::string& text) {
  std::ifstream old(path, std::ios::binary);
  if (old) {
    std::string current((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (current == text) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

} // namespace

int main(int argc, char** argv) {
  std::string table, emit;
  studio_tool::TableRules rules;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--strict") rules.strict = true;
    else if (arg == "--emit" && i + 1 < argc) emit = argv[++i];
    else if (table.empty() && arg.rfind("--", 0) != 0) table = arg;
    else return usage();
  }
  if (table.empty()) return usage();
  std::ifstream in(table, std::ios::binary);
  if (!in) {
    std::cerr << table << ": cannot be read\n";
    return 1;
  }
  std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto problems = studio_tool::checkTextTable(xml, rules);
  if (xml.find(std::string(")") + kDelimiter + "\"") != std::string::npos)
    problems.push_back("the table holds the source's string delimiter");
  for (const auto& p : problems) std::cerr << table << ": " << p << "\n";
  if (!problems.empty()) return 1;
  if (emit.empty()) return 0;
  std::ostringstream src;
  src << "// Made by studiotable from " << table << ": the module's text table.\n"
      << "#include \"studio/my_config.hpp\"\n\n"
      << "namespace QF_STUDIO_NS {\n"
      << "const std::string_view MyConfig::xmlData = R\"" << kDelimiter << "(" << xml << ")" << kDelimiter << "\";\n"
      << "} // namespace QF_STUDIO_NS\n";
  if (!writeIfChanged(emit, src.str())) {
    std::cerr << emit << ": cannot be written\n";
    return 1;
  }
  return 0;
}
