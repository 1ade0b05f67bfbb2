/*
 * Each class hands its type name and two flags to Event and adds its own data. Positions, key
 * codes and the focus event's related object are given at construction, while modifier keys, the
 * wheel delta and the button state start at neutral defaults and are filled in by the sender
 * before dispatch. Mouse events leave bubbling to the sender; keyboard and focus events fix it to
 * true.
 */
#pragma once
// Pointer and keyboard events.
#include "qf/events.hpp"

#include <cstdint>

namespace qf {

// A forward declaration is enough here, since the events only hold pointers to it.
class InteractiveObject;

class MouseEvent : public Event {
public:
  static constexpr const char* CLICK = "click";
  static constexpr const char* DOUBLE_CLICK = "doubleClick";
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* MOUSE_OVER = "mouseOver";
  static constexpr const char* MOUSE_OUT = "mouseOut";
  static constexpr const char* ROLL_OVER = "rollOver";
  static constexpr const char* ROLL_OUT = "rollOut";
  static constexpr const char* MOUSE_WHEEL = "mouseWheel";

  MouseEvent(std::string type, bool bubbles, double stageX, double stageY, double localX, double localY)
      : Event(std::move(type), bubbles, false), stageX(stageX), stageY(stageY), localX(localX), localY(localY) {}
  // Both pairs are stored as given; neither is derived from the other, so changing one leaves the
  // other as it was.
  double stageX, stageY, localX, localY;
  int delta = 0;
  bool buttonDown = false;
  bool ctrlKey = false, shiftKey = false, altKey = false;
  // For over and out: the object the pointer left or entered.
  InteractiveObject* relatedObject = nullptr;
};

// Key codes of the keys the application reacts to.
namespace key {
// NUMBER_0 and A equal the ASCII codes of '0' and 'A'.
constexpr std::uint32_t BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ESCAPE = 27, SPACE = 32,
                        PAGE_UP = 33, PAGE_DOWN = 34, END = 35, HOME = 36, LEFT = 37, UP = 38, RIGHT = 39,
                        DOWN = 40, DELETE = 46, NUMBER_0 = 48, A = 65, F1 = 112;
// The device back key; Escape on a desktop.
constexpr std::uint32_t BACK = 16777238;
// This is 2^24 + 18, so a key code does not fit in 16 bits.
constexpr std::uint32_t MENU = 16777234;
} // namespace key

class KeyboardEvent : public Event {
public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";
  KeyboardEvent(std::string type, std::uint32_t keyCode, std::uint32_t charCode)
      : Event(std::move(type), true, true), keyCode(keyCode), charCode(charCode) {}
  std::uint32_t keyCode, charCode;
  bool ctrlKey = false, shiftKey = false, altKey = false;
};

class FocusEvent : public Event {
public:
  static constexpr const char* FOCUS_IN = "focusIn";
  static constexpr const char* FOCUS_OUT = "focusOut";
  FocusEvent(std::string type, InteractiveObject* related) : Event(std::move(type), true, false), relatedObject(related) {}
  // A plain pointer the event does not own: it keeps nothing alive and must not be used after the
  // object is gone.
  InteractiveObject* relatedObject;
};

} // namespace qf
