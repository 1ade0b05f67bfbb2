#pragma once
// Log lines and the trace: one line per observable event, "<ms> <category> <text>".
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf::trace {

// Starts writing trace lines to `path` (truncating it); false when it cannot be opened.
bool openFile(const std::string& path);
void close();
// Whether anyone listens; callers skip building costly texts otherwise.
bool enabled();
// In the file, the text keeps to its line: a backslash is doubled, line
// breaks and tabs become \n, \r, \t and other control bytes \xNN (two hex
// digits). A Capture keeps the text as given.
void write(std::string_view category, std::string_view text);

// Collects trace lines in memory for the lifetime of the object (tests).
class Capture {
public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  struct Line {
    std::int64_t ms;
    std::string category, text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  std::vector<std::string> texts(std::string_view category) const;
  bool contains(std::string_view category, std::string_view text) const;
  void clear() { lines_.clear(); }

private:
  friend void write(std::string_view, std::string_view);
  std::vector<Line> lines_;
  Capture* previous_;
};

} // namespace qf::trace

namespace qf::log {
// Log lines (category "log"), debug lines ("debug") and errors ("error", also on stderr).
void info(std::string_view text);
void debug(std::string_view text);
void error(std::string_view text);
// Also echo info and debug lines on stderr.
void setEcho(bool on);
} // namespace qf::log
