// studiotable: holds a studio module's text table to the rules its kit
// relies on, at build time, and writes the source that compiles the table
// into the module.
//   studiotable TABLE.xml [--strict] [--emit OUT.cpp]
// Exit code 1 (every problem on a line of its own) when the table fails.
#include "studio/text_table.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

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
  for (const auto& p : problems) std::cerr << table << ": " << p << "\n";
  if (!problems.empty()) return 1;
  if (emit.empty()) return 0;
  // As bytes: compilers need not take string literals of this length.
  std::ostringstream src;
  src << "// Made by studiotable from " << std::filesystem::path(table).filename().string() << ": the module's text table.\n"
      << "#include \"studio/my_config.hpp\"\n\n"
      << "namespace QF_STUDIO_NS {\n"
      << "namespace {\n"
      << "constexpr unsigned char kTable[] = {";
  for (std::size_t i = 0; i < xml.size(); ++i) {
    if (i % 20 == 0) src << "\n   ";
    src << " " << unsigned(static_cast<unsigned char>(xml[i])) << ",";
  }
  src << "\n};\n"
      << "} // namespace\n"
      << "const std::string_view MyConfig::xmlData(reinterpret_cast<const char*>(kTable), sizeof kTable);\n"
      << "} // namespace QF_STUDIO_NS\n";
  if (!writeIfChanged(emit, src.str())) {
    std::cerr << emit << ": cannot be written\n";
    return 1;
  }
  return 0;
}
