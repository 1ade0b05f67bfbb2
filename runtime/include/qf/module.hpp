#pragma once
// The module-author kit: how a code module tells the loader what it holds.
//
// A module exports one C function, declared with QF_MODULE_ENTRY, that fills
// ModuleExports: its frame rate and authored size, a factory for its root
// object and its classes by qualified name. Its own symbol library, if any,
// is put into the file by the build (qf_add_module's LIBRARY) in a section
// the loader reads without mapping it as code. The loader calls the factory after the library is loaded,
// with the module's code domain current, so every callback the root's
// constructor makes belongs to the module.
#include "qf/display.hpp"
#include "qf/reflect.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qf {

class SymbolLibrary;

struct ModuleContext {
  std::string name;
  // The module's own library: the embedded one, or an empty one when it
  // embeds none. The module registers its symbols' classes here; they die
  // with this load of the module.
  std::shared_ptr<SymbolLibrary> library;
};

struct ModuleExports {
  static constexpr int ABI = 2;
  int abi = ABI;
  double frameRate = 30;
  int width = 1024, height = 600;
  std::function<DisplayObject::Ptr(const ModuleContext&)> createRoot;
  ClassRegistry classes;
};

using ModuleEntryFn = void (*)(ModuleExports&);
constexpr const char* MODULE_ENTRY_SYMBOL = "qf_module_entry";

} // namespace qf

#define QF_MODULE_ENTRY extern "C" __attribute__((visibility("default"))) void qf_module_entry(qf::ModuleExports& exports)
