// Symbol libraries (data modules and the libraries code modules embed): the
// archive, its library.xml and its media; every symbol that loads is made.
#include "qf/symbol_library.hpp"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto library = qf::SymbolLibrary::load(std::vector<std::uint8_t>(data, data + size), &error);
  if (!library) return 0;
  for (const std::string& name : library->names()) library->create(name);
  return 0;
}
