/*
 * Plays a text script against a stage: pointer, keys, window changes, pictures and tree dumps.
 * load() turns the text into numbered commands and step() runs the next one; input commands then
 * turn the loop once so that their effects are handled. With a manual clock, advance, frames and
 * settle do their waiting inside the step. Otherwise they only set a goal, and the caller must
 * hold back the next step() until waiting() is false. A failed command leaves its message with the
 * script's line number.
 */
#include "qf/script_driver.hpp"

#include "qf/files.hpp"

#include "qf/application.hpp"
#include "qf/bitmap.hpp"
#include "qf/http.hpp"
#include "qf/internal/escape.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"
#include "qf/window.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

namespace qf {
namespace {

constexpr std::chrono::seconds SETTLE_LIMIT{120};

std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The whole string must be the number: an empty string, "12x", "+5" or a value too large for the
// type all fail.
bool parseInt(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseNumber(const std::string& s, double& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "10, 20.5" gives (10, 20.5). Without a comma, or with anything but a number on either side, the
// result is empty and the caller reads the text as a name.
std::optional<Point> parsePoint(const std::string& s) {
  auto comma = s.find(',');
  if (comma == std::string::npos) return std::nullopt;
  double x, y;
  if (!parseNumber(trim(s.substr(0, comma)), x) || !parseNumber(trim(s.substr(comma + 1)), y)) return std::nullopt;
  return Point{x, y};
}

struct KeySpec {
  std::uint32_t code, ch;
};

// Letters share the code of their capital and differ in the character: "a" gives code 65 with
// character 97, "A" gives 65 with 65. A character of 0 means that the key types nothing.
std::optional<KeySpec> keyByName(const std::string& name) {
  static const std::pair<const char*, KeySpec> named[] = {
      {"back", {key::BACK, 0}},       {"enter", {key::ENTER, 13}},       {"escape", {key::ESCAPE, 27}},
      {"space", {key::SPACE, ' '}},   {"backspace", {key::BACKSPACE, 8}}, {"left", {key::LEFT, 0}},
      {"right", {key::RIGHT, 0}},     {"up", {key::UP, 0}},               {"down", {key::DOWN, 0}},
      {"tab", {key::TAB, 9}},         {"delete", {key::DELETE, 127}},     {"menu", {key::MENU, 0}}};
  for (auto& [n, spec] : named)
    if (name == n) return spec;
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') return KeySpec{std::uint32_t(c - 'a' + 'A'), std::uint32_t(c)};
    if (c >= 'A' && c <= 'Z') return KeySpec{std::uint32_t(c), std::uint32_t(c)};
    if (c >= '0' && c <= '9') return KeySpec{std::uint32_t(c), std::uint32_t(c)};
  }
  return std::nullopt;
}

// appendEscaped() leaves quotation marks alone, so the text is escaped in pieces between them and
// each mark gets its backslash here.
std::string inQuotes(const std::string& s) {
  std::string out = "\"";
  std::size_t from = 0;
  for (std::size_t quote = s.find('"'); quote != std::string::npos; quote = s.find('"', from)) {
    internal::appendEscaped(out, std::string_view(s).substr(from, quote - from));
    out += "\\\"";
    from = quote + 1;
  }
  internal::appendEscaped(out, std::string_view(s).substr(from));
  return out + "\"";
}

// Writes one line per object, parents before children and hidden ones included, indented two
// spaces a level. Bounds are rounded to tenths, so 12.34 is written as 12.3 and tiny differences
// do not change a dump.
void dumpObject(const DisplayObject& d, int depth, std::string& out) {
  Rect b = d.getBounds(nullptr);
  char buf[160];
  std::snprintf(buf, sizeof buf, " %s,%s,%s,%s visible=%d alpha=%s", formatNumber(std::round(b.x * 10) / 10).c_str(),
                formatNumber(std::round(b.y * 10) / 10).c_str(), formatNumber(std::round(b.width * 10) / 10).c_str(),
                formatNumber(std::round(b.height * 10) / 10).c_str(), d.visible ? 1 : 0, formatNumber(d.alpha).c_str());
  out += std::string(std::size_t(depth) * 2, ' ') + std::to_string(depth) + " " + d.className() + " " +
         inQuotes(d.name) + buf;
  std::string text = d.dumpText();
  if (!text.empty()) out += " text=" + inQuotes(text);
  out += '\n';
  if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&d))
    for (auto& child : c->children()) dumpObject(*child, depth + 1, out);
}

} // namespace

// Checks only the command words; arguments are checked when a command runs, so a bad one fails at
// its step. Loading again starts from the first command of the new text.
bool ScriptDriver::load(const std::string& text, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  commands_.clear();
  next_ = 0;
  static const char* known[] = {"advance", "frames", "click", "down", "move", "up", "wheel", "key", "type",
                                "deactivate", "activate", "minimize", "restore", "resize", "settle", "shot", "dump",
                                "quit"};
  while (std::getline(in, line)) {
    ++n;
    // A # starts a comment anywhere in a line, even inside an argument: "type a#b" types only "a".
    auto hash = line.find('#');
    std::string body = trim(hash == std::string::npos ? line : line.substr(0, hash));
    if (body.empty()) continue;
    std::string word = body.substr(0, body.find(' '));
    bool ok = false;
    for (auto* k : known) ok = ok || word == k;
    if (!ok) {
      if (error) *error = "line " + std::to_string(n) + ": unknown command \"" + word + "\"";
      return false;
    }
    commands_.push_back({n, body});
  }
  return true;
}

bool ScriptDriver::loadFile(const std::string& path, std::string* error) {
  constexpr std::size_t MAX_SCRIPT_BYTES = 16 << 20;
  std::string why;
  auto bytes = Files::readRegularFile(path, MAX_SCRIPT_BYTES, &why);
  if (!bytes) {
    if (error) *error = "script " + path + ": " + why;
    return false;
  }
  return load(std::string(bytes->begin(), bytes->end()), error);
}

// Returns false so that a command can fail with a single return statement.
bool ScriptDriver::fail(const std::string& message) {
  failed_ = true;
  error_ = "line " + std::to_string(currentLine_) + ": " + message;
  return false;
}

// A negative goal means none. Time and frame goals need no clearing, as they stop holding once the
// clock or the frame count has reached them.
bool ScriptDriver::waiting() const {
  Loop& loop = Loop::instance();
  if (waitUntilMs_ >= 0 && loop.clock().nowMs() < waitUntilMs_) return true;
  if (waitUntilFrame_ >= 0 && loop.frameCount() < waitUntilFrame_) return true;
  if (settling_ && HttpRequest::pendingCount() > 0) return true;
  return false;
}

bool ScriptDriver::step() {
  if (done()) return false;
  // Settling has no goal of its own to run out, so it ends with the next step; otherwise later
  // requests would hold up commands that never asked to wait.
  settling_ = false;
  const Command& c = commands_[next_++];
  currentLine_ = c.line;
  return run(c.text);
}

std::optional<Point> ScriptDriver::resolveTarget(const std::string& target, std::string* error) const {
  if (auto p = parsePoint(target)) return p;
  DisplayObject::Ptr found;
  if (target.rfind("**/", 0) == 0) {
    found = stage_.findByName(target.substr(3), true);
  } else {
    const DisplayObjectContainer* at = &stage_;
    std::stringstream parts(target);
    std::string part;
    while (std::getline(parts, part, '.')) {
      // The path goes on below an object that has no children, so the target is unknown.
      if (!at) {
        found = nullptr;
        break;
      }
      found = at->getChildByName(part);
      if (!found) break;
      at = dynamic_cast<const DisplayObjectContainer*>(found.get());
    }
  }
  if (!found) {
    if (error) *error = "unknown target \"" + target + "\"";
    return std::nullopt;
  }
  Rect b = found->getBounds(nullptr);
  return Point{b.x + b.width / 2, b.y + b.height / 2};
}

std::string ScriptDriver::dumpTree() const {
  std::string out;
  dumpObject(stage_, 0, out);
  return out;
}

bool ScriptDriver::run(const std::string& line) {
  std::string word = line.substr(0, line.find(' '));
  std::string arg = line.size() > word.size() ? trim(line.substr(word.size())) : std::string();
  Loop& loop = Loop::instance();
  bool manual = loop.manualClock() != nullptr;
  auto point = [&](Point& p) {
    std::string err;
    auto r = resolveTarget(arg, &err);
    if (!r) return fail(err);
    p = *r;
    return true;
  };
  trace::write("script", line);

  if (word == "advance" || word == "frames") {
    long long n;
    if (!parseInt(arg, n) || n < 0) return fail("\"" + word + "\" needs a whole number, got \"" + arg + "\"");
    if (word == "advance") {
      // Compares with the time that is left instead of adding, since adding a huge number to the
      // clock could overflow.
      if (n > Loop::MAX_CLOCK_MS - loop.clock().nowMs())
        return fail("\"advance " + arg + "\" would take the clock past its end");
      if (manual) loop.advance(n);
      else waitUntilMs_ = loop.clock().nowMs() + n;
    } else {
      // Checked before the cast below, which would otherwise cut the number to some other count.
      if (n > std::numeric_limits<int>::max()) return fail("\"frames\" takes at most " +
                                                           std::to_string(std::numeric_limits<int>::max()) + " frames");
      if (manual) loop.runFrames(int(n));
      else waitUntilFrame_ = loop.frameCount() + n;
    }
    return true;
  }
  if (word == "click" || word == "down" || word == "move" || word == "up") {
    Point p;
    if (!point(p)) return false;
    if (word == "click") {
      // The pointer moves to the point before it presses, so the stage has its new position by
      // then.
      stage_.pointerMove(p);
      stage_.pointerPress(p);
      stage_.pointerRelease(p);
    } else if (word == "down") {
      stage_.pointerMove(p);
      stage_.pointerPress(p);
    } else if (word == "move") {
      stage_.pointerMove(p);
    } else {
      stage_.pointerRelease(p);
    }
    loop.runOnce();
    return true;
  }
  if (word == "wheel") {
    long long d;
    if (!parseInt(arg, d)) return fail("\"wheel\" needs a whole number, got \"" + arg + "\"");
    // Turns at the place where the pointer was last; a script moves it there first.
    stage_.wheel(stage_.pointer(), int(d));
    loop.runOnce();
    return true;
  }
  if (word == "key") {
    auto k = keyByName(arg);
    if (!k) return fail("unknown key \"" + arg + "\"");
    stage_.keyDown(k->code, k->ch);
    // Only printable characters are also sent as text: space (32) is, while enter (13), delete
    // (127) and the arrows (0) are not.
    if (k->ch >= 32 && k->ch < 127) stage_.textInput(std::string(1, char(k->ch)));
    stage_.keyUp(k->code, k->ch);
    loop.runOnce();
    return true;
  }
  if (word == "type") {
    for (char c : arg) {
      auto k = keyByName(std::string(1, c));
      // Characters without a named key use their own byte as the code, so "!" is sent as 33. The
      // loop turns once after the whole text, not after each character.
      std::uint32_t code = k ? k->code : std::uint32_t(static_cast<unsigned char>(c));
      stage_.keyDown(code, std::uint32_t(static_cast<unsigned char>(c)));
      stage_.textInput(std::string(1, c));
      stage_.keyUp(code, std::uint32_t(static_cast<unsigned char>(c)));
    }
    loop.runOnce();
    return true;
  }
  if (word == "deactivate" || word == "activate") {
    if (word == "deactivate") Application::instance().deactivate();
    else Application::instance().activate();
    loop.runOnce();
    return true;
  }
  if (word == "minimize" || word == "restore") {
    if (!arg.empty()) return fail("\"" + word + "\" takes nothing, got \"" + arg + "\"");
    // Without a window, the application is switched directly, so a script can still test losing
    // and regaining activity.
    if (window_) word == "minimize" ? window_->minimize() : window_->restore();
    else if (word == "minimize") Application::instance().deactivate();
    else Application::instance().activate();
    loop.runOnce();
    return true;
  }
  if (word == "resize") {
    auto x = arg.find('x');
    long long w = 0, h = 0;
    // Both sides must be bare whole numbers from 1 to 8192: "800x600" passes, "800 x 600" does
    // not.
    if (x == std::string::npos || !parseInt(arg.substr(0, x), w) || !parseInt(arg.substr(x + 1), h) || w < 1 ||
        h < 1 || w > 8192 || h > 8192)
      return fail("\"resize\" needs WxH in whole pixels, got \"" + arg + "\"");
    if (window_) window_->resize(stage_, int(w), int(h));
    else stage_.setWindowSize(int(w), int(h));
    loop.runOnce();
    return true;
  }
  if (word == "settle") {
    if (!arg.empty()) return fail("\"settle\" takes nothing, got \"" + arg + "\"");
    if (!manual) {
      settling_ = true;
      return true;
    }
    // A reply's handler may send again; each request ends within its own
    // timeout, so only an endless chain of them meets this limit.
    auto giveUp = std::chrono::steady_clock::now() + SETTLE_LIMIT;
    while (HttpRequest::pendingCount() > 0) {
      if (Loop::interrupted()) return true;
      if (std::chrono::steady_clock::now() > giveUp)
        return fail("\"settle\": requests still under way after " +
                    std::to_string(std::chrono::duration_cast<std::chrono::seconds>(SETTLE_LIMIT).count()) + " s");
      // Sleeps at most 50 ms at a time, so an interrupt or the time limit is noticed even when no
      // reply comes; the loop then turns to let handlers run.
      HttpRequest::waitForActivity(50);
      loop.runOnce();
    }
    return true;
  }
  if (word == "shot") {
    if (arg.empty()) return fail("\"shot\" needs a file name");
    if (!stage_.snapshot()->writePng(arg)) return fail("cannot write picture " + arg);
    return true;
  }
  if (word == "dump") {
    if (arg.empty()) return fail("\"dump\" needs a file name");
    std::ofstream out(arg);
    if (!out) return fail("cannot write dump " + arg);
    out << dumpTree();
    return true;
  }
  if (word == "quit") {
    Application::instance().exit(0);
    return true;
  }
  return fail("unknown command \"" + word + "\"");
}

} // namespace qf
