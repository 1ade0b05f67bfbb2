/*
 * Draws a whole page in code, without an image file: a gradient, a row of coloured tiles and three
 * centred lines of text. The sprite's own graphics are drawn first and the text fields are then
 * added as its children. Everything is placed in fixed sizes, 1024 by 600 or 600 by 1024, and
 * fitting that to the screen is left to the caller. So is the tap: no listener is attached here.
 */
#include "more_games_picture.hpp"

#include "qf/filters.hpp"
#include "qf/graphics.hpp"
#include "qf/text.hpp"

namespace host {
namespace {


std::shared_ptr<qf::TextField> line(const std::string& text, double size, std::uint32_t colour, double width) {
  auto field = qf::make<qf::TextField>();
  field->selectable = false;
  // Keeps the words from taking the tap, which is meant for the picture that holds them.
  field->mouseEnabled = false;
  field->multiline = true;
  field->wordWrap = true;
  field->defaultTextFormat.font = "Comfortaa";
  field->defaultTextFormat.size = size;
  field->defaultTextFormat.bold = true;
  field->defaultTextFormat.color = colour;
  field->defaultTextFormat.align = qf::TextAlign::Center;
  field->setWidth(width);
  field->setText(text);
  return field;
}

// A row of the collection's colours as tiles, one per game.
void drawTiles(qf::Graphics& g, double centreX, double y) {
  // The number of colours, the 7 in the width and the loop's limit must change together.
  const std::uint32_t colours[] = {0xC2456B, 0x3B8FC4, 0xF2B84B, 0x3FA37A, 0x7B5CC4, 0xE8702E, 0x5AB4E0};
  const double size = 46, gap = 14, width = 7 * size + 6 * gap;
  for (int i = 0; i < 7; ++i) {
    // The row is 7 * 46 + 6 * 14 = 406 wide, so around a centre of 512 it runs from 309 to 715.
    double x = centreX - width / 2 + i * (size + gap);
    // Painted back to front: shadow, tile, highlight. Another order would hide the shine or put
    // the shadow over the tile.
    g.beginFill(0x000000, 0.25);
    g.drawRoundRect(x + 2, y + 5, size, size, 14);
    g.endFill();
    g.beginFill(colours[i]);
    g.drawRoundRect(x, y, size, size, 14);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.3);
    g.drawRoundRect(x + 5, y + 4, size - 10, size / 3, 10);
    g.endFill();
  }
}

} // namespace

std::shared_ptr<qf::Sprite> makeMoreGamesPicture(bool landscape, const qf::Rect& area) {
  // Only the position of the area is used; its width and height change nothing.
  const double width = landscape ? 1024 : 600, height = landscape ? 600 : 1024;
  auto picture = qf::make<qf::Sprite>();
  picture->name = landscape ? "moregamesL" : "moregamesP";
  picture->x = area.x;
  picture->y = area.y;
  picture->buttonMode = true;
  auto& g = picture->graphics();
  g.beginGradientFill(qf::verticalGradient(0x14464A, 0x0B2A2E, 0, 0, width, height));
  g.drawRect(0, 0, width, height);
  g.endFill();
  drawTiles(g, width / 2, height * 0.22);

  auto title = line("More Quillfern games", landscape ? 44 : 38, 0xF4EBD0, width - 80);
  title->x = 40;
  title->y = height * 0.36;
  title->setHeight(120);
  picture->addChild(title);
  auto body = line("The whole catalogue shows here when you are online.", 22, 0x7CCB8A, width - 120);
  body->x = 60;
  // Measured from the title's top: 216 and 296 in landscape, 368.64 and 478.64 in portrait.
  body->y = height * 0.36 + (landscape ? 80 : 110);
  body->setHeight(80);
  picture->addChild(body);
  auto back = line("Tap anywhere to go back", 20, 0xF2B84B, width - 120);
  back->x = 60;
  back->y = height * 0.78;
  back->setHeight(40);
  picture->addChild(back);
  return picture;
}

} // namespace host
