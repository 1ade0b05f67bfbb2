/*
 * Builds the two button nodes and ties their pointer events to the shared cursor state: the hand
 * on entry, press and release, the normal state on leaving. ImageButton sends entry, release and
 * leaving through virtual methods that a subclass can extend, while MenuButton only sets the
 * cursor.
 */
#include "buttons.hpp"

#include "resource_manager.hpp"

#include "qf/bitmap.hpp"
#include "qf/input_events.hpp"
#include "qf/nine_slice.hpp"

namespace fallingblocks {

ImageButton::ImageButton(const ResourceManager& resources, Cursor cursor, int pictureId, int id,
                         std::shared_ptr<qf::Bitmap> picture)
    : cursor_(std::move(cursor)), id_(id) {
  if (!picture) picture = resources.getBitmap(pictureId);
  if (picture) addChild(picture);
  auto mouse = [](qf::Event& e) -> const qf::MouseEvent& { return *e.as<qf::MouseEvent>(); };
  on(qf::MouseEvent::ROLL_OVER, [this, mouse](qf::Event& e) { pointerEntered(mouse(e)); });
  on(qf::MouseEvent::ROLL_OUT, [this, mouse](qf::Event& e) { pointerLeft(mouse(e)); });
  // A press goes straight to pressed(), so an override of pointerEntered does not hear it; a
  // release below does reach the override and leaves over_ set.
  on(qf::MouseEvent::MOUSE_DOWN, [this](qf::Event&) { pressed(); });
  on(qf::MouseEvent::MOUSE_UP, [this, mouse](qf::Event& e) { pointerEntered(mouse(e)); });
}

void ImageButton::pressed() {
  cursor_.setState(Cursor::STATE_HAND);
  over_ = true;
}

// Entering with a button held is a press; entering without one shows the
// hand as well, so both come to the same.
void ImageButton::pointerEntered(const qf::MouseEvent&) { pressed(); }

void ImageButton::pointerLeft(const qf::MouseEvent&) {
  cursor_.setState(Cursor::STATE_NORMAL);
  over_ = false;
}

MenuButton::MenuButton(const LabelKit& kit, const ResourceManager& resources, Cursor cursor, const MenuButtonOptions& options)
    : cursor_(std::move(cursor)), id_(options.id), action_(options.action) {
  const LabelOptions caption{.font = options.font, .wrapWidth = options.width, .align = ALIGN_CENTER};
  label_ = options.text ? std::make_shared<Label>(kit, *options.text, caption)
                     : std::make_shared<Label>(kit, options.textId, options.language, caption);
  label_->setSmoothing(options.smooth);
  auto frame = resources.getBitmapData(options.framePicture);
  // Without a frame picture, a blank bitmap of 16 by 16 pixels, just the two borders each way,
  // stands in so that the nine slices still have a source.
  border_ = std::make_shared<qf::NineSlice>(frame ? frame : std::make_shared<qf::BitmapData>(2 * BORDER, 2 * BORDER),
                                            BORDER, true);
  // A caption 100 wide in a font 20 high gives a frame of 116 by 36.
  border_->setSize(label_->width() + 2 * BORDER, kit.fonts.get(options.font).getHeight() + 2 * BORDER);
  label_->x = BORDER;
  label_->y = BORDER;
  // The frame is added first so that the caption is drawn over it.
  addChild(border_);
  addChild(label_);
  buttonMode = true;
  // The button itself is then the target of pointer events, not its frame.
  mouseChildren = false;
  for (const char* type : {qf::MouseEvent::ROLL_OVER, qf::MouseEvent::MOUSE_DOWN, qf::MouseEvent::MOUSE_UP})
    on(type, [this](qf::Event&) { cursor_.setState(Cursor::STATE_HAND); });
  on(qf::MouseEvent::ROLL_OUT, [this](qf::Event&) { cursor_.setState(Cursor::STATE_NORMAL); });
}

} // namespace fallingblocks
