// The SVG check of symbol libraries: any bytes as a document. What it
// passes must parse again as XML and pass again unchanged, so that librsvg
// reads the tree that was checked.
#include "clip/svg_check.hpp"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string refusal;
  auto checked = qf::clip::checkedSvg(std::span(data, size), &refusal);
  if (!checked) return 0;
  auto again = qf::clip::checkedSvg(std::span(reinterpret_cast<const std::uint8_t*>(checked->text.data()), checked->text.size()),
                                    &refusal);
  if (!again || again->text != checked->text) std::abort();
  return 0;
}
