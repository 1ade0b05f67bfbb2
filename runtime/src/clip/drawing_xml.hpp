#pragma once
// Vector drawing elements of library.xml (fills, gradients, lines, shapes, paths).
#include "xml_reader.hpp"

#include "qf/graphics.hpp"

#include <functional>
#include <memory>
#include <string>

namespace qf {
class BitmapData;
}

namespace qf::clip {

// The picture of a bitmap symbol named by `element`'s attribute; throws when there is none.
using BitmapLookup = std::function<std::shared_ptr<BitmapData>(const Element& element, const std::string& name)>;

// Records every drawing child of `node`, in order, into `g`.
void readDrawing(pugi::xml_node node, const XmlText& text, Graphics& g, const BitmapLookup& bitmapOf);

} // namespace qf::clip
