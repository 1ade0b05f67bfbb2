#pragma once
// What a library knows about each symbol, and how it makes instances.
#include "qf/graphics.hpp"
#include "qf/movie_clip.hpp"
#include "qf/symbol.hpp"
#include "qf/text.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {
class BitmapData;
class SvgPart;
}

namespace qf::clip {

// A registered class: given the symbol, it puts the new instance in its
// second argument (nothing once the domain that registered it stopped).
using ClassFactoryCallback = Callback<const Symbol&, DisplayObject::Ptr&>;

// What all symbols of one library share: code set after loading.
struct LibraryShared {
  Callback<const std::string&, MovieClip&, Callback<>&> binder;
  std::map<std::string, ClassFactoryCallback, std::less<>> classes;

  const ClassFactoryCallback* classFor(const std::string& name) const;
  // An instance made by a registered class, with its scripts bound.
  DisplayObject::Ptr build(const ClassFactoryCallback& factory, const Symbol& symbol) const;
  // Binds the clip's named scripts through the binder, if one is set.
  void bindScripts(MovieClip& clip) const;
};

struct SymbolDef {
  virtual ~SymbolDef() = default;
  // An instance: made by the class registered under the symbol's name if
  // there is one, else the plain object of the symbol's kind.
  DisplayObject::Ptr create() const;
  // Whether a class can be registered for the symbol: clips, buttons and sprites.
  virtual bool takesClass() const { return false; }

  // Empty, and `shared` null, for content placed inline.
  std::string name;
  std::shared_ptr<LibraryShared> shared;
  // How many objects one instance can make at most, nested ones included.
  std::size_t cost = 1;

protected:
  virtual DisplayObject::Ptr makePlain() const = 0;
  virtual Symbol describe() const { return Symbol(name); }
};

struct ShapeDef : SymbolDef {
  Graphics graphics;

protected:
  DisplayObject::Ptr makePlain() const override;
};

struct BitmapDef : SymbolDef {
  std::shared_ptr<BitmapData> data;
  bool smoothing = false;

protected:
  DisplayObject::Ptr makePlain() const override;
};

struct TextDef : SymbolDef {
  TextFormat format;
  bool multiline = false, wordWrap = false, selectable = true, input = false, embedFonts = false;
  AutoSize autoSize = AutoSize::None;
  std::optional<double> width, height;
  int maxChars = 0;
  std::string text;

protected:
  DisplayObject::Ptr makePlain() const override;
};

// Art drawn from an SVG document: all of it, or one element.
struct SvgDef : SymbolDef {
  std::shared_ptr<const SvgPart> part;

protected:
  DisplayObject::Ptr makePlain() const override;
};

// Clips, buttons and sprites: a timeline of placed children (one frame for a sprite).
struct TimelineDef : SymbolDef {
  enum class Kind { Clip, Button, Sprite };
  Kind kind = Kind::Clip;
  std::shared_ptr<const Timeline> timeline;
  bool takesClass() const override { return true; }

protected:
  DisplayObject::Ptr makePlain() const override;
  Symbol describe() const override;
};

// Makes the Symbol values that only the library hands out.
struct SymbolAccess {
  static Symbol fromLibrary(std::string name, std::shared_ptr<const Timeline> timeline, bool button);
};

// Makes a clip follow the pointer as a button: "_up", "_over" and "_down".
void actAsButton(MovieClip& clip);

} // namespace qf::clip
