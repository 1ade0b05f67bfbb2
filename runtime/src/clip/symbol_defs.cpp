#include "symbol_defs.hpp"

#include "qf/bitmap.hpp"
#include "qf/domain.hpp"
#include "qf/log.hpp"
#include "render/svg_art.hpp"

namespace qf::clip {
namespace {

// A class whose construction makes its own symbol again would recurse
// without end; past this depth the instance is not made, and that is logged.
constexpr int MAX_CLASS_NESTING = 64;
int classNesting = 0;

} // namespace

const ClassFactoryCallback* LibraryShared::classFor(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto it = classes.find(name);
  if (it == classes.end() || !it->second) return nullptr;
  // The class of a module that stopped is gone with it.
  if (auto domain = it->second.domain(); domain && domain->stopped()) return nullptr;
  return &it->second;
}

DisplayObject::Ptr LibraryShared::build(const ClassFactoryCallback& factory, const Symbol& symbol) const {
  if (classNesting >= MAX_CLASS_NESTING) {
    log::error("the class of symbol \"" + symbol.name() + "\" makes symbols with classes " +
               std::to_string(MAX_CLASS_NESTING) + " levels deep; this instance was not made");
    return nullptr;
  }
  DisplayObject::Ptr out;
  ++classNesting;
  // The factory runs as code of its module; what it throws is that module's
  // uncaught error, and `out` stays empty.
  factory(symbol, out);
  --classNesting;
  if (auto* clip = dynamic_cast<MovieClip*>(out.get())) bindScripts(*clip);
  return out;
}

void LibraryShared::bindScripts(MovieClip& clip) const {
  if (!binder) return;
  clip.bindScripts([this](const std::string& scriptName, MovieClip& c) {
    Callback<> script;
    binder(scriptName, c, script);
    return script;
  });
}

DisplayObject::Ptr SymbolDef::create() const {
  if (shared)
    if (const ClassFactoryCallback* factory = shared->classFor(name)) return shared->build(*factory, describe());
  return makePlain();
}

DisplayObject::Ptr ShapeDef::makePlain() const {
  auto s = make<Shape>();
  s->graphics() = graphics;
  return s;
}

DisplayObject::Ptr BitmapDef::makePlain() const { return make<Bitmap>(data, PixelSnapping::Auto, smoothing); }

DisplayObject::Ptr SvgDef::makePlain() const { return make<SvgArt>(part); }

DisplayObject::Ptr TextDef::makePlain() const {
  auto t = make<TextField>();
  t->defaultTextFormat = format;
  t->multiline = multiline;
  t->wordWrap = wordWrap;
  t->selectable = selectable;
  t->embedFonts = embedFonts;
  t->maxChars = maxChars;
  if (input) t->type = TextFieldType::Input;
  if (width) t->setWidth(*width);
  if (height) t->setHeight(*height);
  t->autoSize = autoSize;
  t->setText(text);
  return t;
}

Symbol TimelineDef::describe() const { return SymbolAccess::fromLibrary(name, timeline, kind == Kind::Button); }

DisplayObject::Ptr TimelineDef::makePlain() const {
  if (kind == Kind::Sprite) return make<Sprite>(describe());
  auto clip = make<MovieClip>(describe());
  if (shared) shared->bindScripts(*clip);
  return clip;
}

} // namespace qf::clip
