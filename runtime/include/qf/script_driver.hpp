#pragma once
// Drives a run from a script: time, frames, pointer and keys, lifecycle,
// pictures and dumps of the stage. One command a line; "#" starts a comment.
#include "qf/geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qf {

class Stage;
class DisplayObject;
class Window;

class ScriptDriver {
public:
  // "resize", "minimize" and "restore" act on `window` when there is one.
  explicit ScriptDriver(Stage& stage, Window* window = nullptr) : stage_(stage), window_(window) {}
  // Parses the whole script; false and `error` ("line N: ...") on a bad command.
  bool load(const std::string& text, std::string* error);
  bool loadFile(const std::string& path, std::string* error);
  // Runs the next command; false when done or stopped by an error (see error()).
  bool step();
  bool done() const { return next_ >= commands_.size() || failed_; }
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  // Runs one command line now.
  bool run(const std::string& line);
  // On the real clock, "advance" and "frames" wait for time to pass, and
  // "settle" for every HTTP request in flight to be answered: the caller
  // keeps the loop running until this turns false. On the manual clock
  // "settle" runs the loop's turns itself, time standing still.
  bool waiting() const;

  // Where a target ("X,Y", "a.b.c" from the stage, or "**/NAME") points, in stage coordinates.
  std::optional<Point> resolveTarget(const std::string& target, std::string* error) const;
  // One line per object: depth, class, name, stage bounds, visible, alpha, text.
  std::string dumpTree() const;

private:
  bool fail(const std::string& message);
  Stage& stage_;
  Window* window_;
  struct Command {
    int line;
    std::string text;
  };
  std::vector<Command> commands_;
  std::size_t next_ = 0;
  bool failed_ = false;
  std::string error_;
  int currentLine_ = 0;
  std::int64_t waitUntilMs_ = -1;
  std::int64_t waitUntilFrame_ = -1;
  bool settling_ = false;
};

} // namespace qf
