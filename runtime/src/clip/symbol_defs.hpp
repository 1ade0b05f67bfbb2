#pragma once
// What a library knows about each symbol, and how it makes instances.
#include "qf/graphics.hpp"
#include "qf/movie_clip.hpp"
#include "qf/text.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {
class BitmapData;
}

namespace qf::clip {

struct SymbolDef {
  virtual ~SymbolDef() = default;
  virtual DisplayObject::Ptr create() const = 0;
  // How many objects one instance can make at most, nested ones included.
  std::size_t cost = 1;
};

struct ShapeDef : SymbolDef {
  Graphics graphics;
  DisplayObject::Ptr create() const override;
};

struct BitmapDef : SymbolDef {
  std::shared_ptr<BitmapData> data;
  bool smoothing = false;
  DisplayObject::Ptr create() const override;
};

struct TextDef : SymbolDef {
  TextFormat format;
  bool multiline = false, wordWrap = false, selectable = true, input = false, embedFonts = false;
  AutoSize autoSize = AutoSize::None;
  std::optional<double> width, height;
  int maxChars = 0;
  std::string text;
  DisplayObject::Ptr create() const override;
};

struct SpriteDef : SymbolDef {
  std::vector<Placement> children;
  DisplayObject::Ptr create() const override;
};

// What all clips of one library share: the script binder code set later.
struct LibraryShared {
  Callback<const std::string&, MovieClip&, Callback<>&> binder;
};

struct ClipDef : SymbolDef {
  std::shared_ptr<const Timeline> timeline;
  bool button = false;
  std::shared_ptr<LibraryShared> shared;
  DisplayObject::Ptr create() const override;
};

} // namespace qf::clip
