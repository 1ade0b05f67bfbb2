/*
 * Builds a nearly opaque white cover with a centred caption and calls onTap at each click. It is
 * returned without a parent, so placing and removing it is up to the caller.
 */
#include "resume_cover.hpp"

#include "qf/graphics.hpp"
#include "qf/input_events.hpp"
#include "qf/text.hpp"

namespace host {

std::shared_ptr<qf::Sprite> makeResumeCover(const std::string& orientation, std::function<void()> onTap) {
  // Any text other than "landscape" gives the upright 600 by 1024.
  bool landscape = orientation == "landscape";
  double width = landscape ? 1024 : 600, height = landscape ? 600 : 1024;
  auto cover = qf::make<qf::Sprite>();
  cover->name = "resumeOverlaySprite";
  cover->graphics().beginFill(0xFFFFFF, 0.9);
  cover->graphics().drawRect(0, 0, width, height);
  cover->graphics().endFill();

  auto text = qf::make<qf::TextField>();
  text->name = "resumeText";
  text->selectable = false;
  // Lets a click on the caption count as one on the cover.
  text->mouseEnabled = false;
  text->defaultTextFormat.font = "Arial";
  text->defaultTextFormat.size = 18;
  text->defaultTextFormat.align = qf::TextAlign::Center;
  text->setWidth(150);
  text->setText("Tap to resume");
  text->setHeight(26);
  // In landscape this gives x = (1024 - 150) / 2 = 437 and y = 290.
  text->x = (width - 150) / 2;
  text->y = height / 2 - 10;
  cover->addChild(text);

  qf::Domain::Scope hostCode(nullptr);
  cover->on(qf::MouseEvent::CLICK, [onTap = std::move(onTap)](qf::Event&) { onTap(); });
  return cover;
}

} // namespace host
