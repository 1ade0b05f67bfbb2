#pragma once
// The game's two buttons. Neither shows feedback of its own: they report
// the pointer state to the tracker, and their users listen for clicks.
#include "cursor.hpp"
#include "label.hpp"
#include "res_id.hpp"

#include "qf/display.hpp"

#include <memory>
#include <optional>
#include <string>

namespace qf {
class Bitmap;
class MouseEvent;
class NineSlice;
} // namespace qf

namespace fallingblocks {

class ResourceManager;

// A button of one picture, with an id and a flag for the pointer being
// over it or pressing it.
class ImageButton : public qf::Sprite {
public:
  // Shows `picture`, or else a new node of the picture `pictureId`.
  ImageButton(const ResourceManager& resources, Cursor cursor, int pictureId, int id = 0,
              std::shared_ptr<qf::Bitmap> picture = nullptr);
  const char* className() const override { return "ImageButton"; }
  bool isMouseOver() const { return over_; }
  int getId() const { return id_; }

protected:
  // Entry with a button held counts as a press; subclasses extend both.
  virtual void pointerEntered(const qf::MouseEvent& event);
  virtual void pointerLeft(const qf::MouseEvent& event);
  Cursor cursor_;

private:
  void pressed();
  int id_;
  bool over_ = false;
};

struct MenuButtonOptions {
  int id = 0;
  int textId = 0;
  int language = -1;
  int action = 0;
  int framePicture = ResID::PNG_MARCO_BOTON;
  int font = FONT_MAIN;
  // The caption is centred on a line at least this wide.
  int width = 100;
  bool smooth = false;
  // Shown in place of the text of `textId` when set.
  std::optional<std::string> text;
};

// A text button: a centred caption in a frame stretched by nine slices
// (8-pixel borders) to the caption's width and one font line, plus 8
// pixels on every side.
class MenuButton : public qf::Sprite {
public:
  static constexpr int BORDER = 8;
  MenuButton(const LabelKit& kit, const ResourceManager& resources, Cursor cursor, const MenuButtonOptions& options);
  const char* className() const override { return "MenuButton"; }
  int getId() const { return id_; }
  int getAction() const { return action_; }
  const std::shared_ptr<qf::NineSlice>& border() const { return border_; }
  const std::shared_ptr<Label>& label() const { return label_; }

private:
  Cursor cursor_;
  int id_, action_;
  std::shared_ptr<qf::NineSlice> border_;
  std::shared_ptr<Label> label_;
};

} // namespace fallingblocks
