#include "symbol_defs.hpp"

#include "button_clip.hpp"
#include "qf/bitmap.hpp"
#include "timeline_state.hpp"

#include <algorithm>

namespace qf::clip {

DisplayObject::Ptr ShapeDef::create() const {
  auto s = make<Shape>();
  s->graphics() = graphics;
  return s;
}

DisplayObject::Ptr BitmapDef::create() const { return make<Bitmap>(data, PixelSnapping::Auto, smoothing); }

DisplayObject::Ptr TextDef::create() const {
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

DisplayObject::Ptr SpriteDef::create() const {
  auto s = make<Sprite>();
  // Children are kept sorted by depth at load.
  for (auto& p : children)
    if (auto child = instantiate(p, p.from)) s->addChild(child);
  return s;
}

DisplayObject::Ptr ClipDef::create() const {
  std::shared_ptr<MovieClip> clip =
      button ? std::make_shared<ButtonClip>(timeline) : std::make_shared<MovieClip>(timeline);
  if (shared->binder && !timeline->scriptNames.empty()) {
    clip->bindScripts([this](const std::string& scriptName, MovieClip& c) {
      Callback<> script;
      shared->binder(scriptName, c, script);
      return script;
    });
  }
  return clip;
}

} // namespace qf::clip
