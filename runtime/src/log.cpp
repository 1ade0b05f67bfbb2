/*
 * Sends log messages to a trace file, to the innermost Capture and to stderr. The log functions go
 * through emit, which writes the trace and then prints errors always, other messages only while
 * echo is on.
 */
#include "qf/log.hpp"

#include "qf/internal/escape.hpp"
#include "qf/loop.hpp"

#include <cstdio>
#include <iostream>

namespace qf::trace {
namespace {
using internal::appendEscaped;
std::FILE* file = nullptr;
Capture* capture = nullptr;

} // namespace

bool openFile(const std::string& path) {
  close();
  file = std::fopen(path.c_str(), "w");
  return file != nullptr;
}

void close() {
  if (file) std::fclose(file);
  file = nullptr;
}

bool enabled() { return file || capture; }

void write(std::string_view category, std::string_view text) {
  if (!enabled()) return;
  // Time comes from the loop's clock, so under a manual clock the stamps follow that clock.
  std::int64_t ms = Loop::instance().clock().nowMs();
  // Captured text stays raw; only the file gets escapes, which keep each entry on one line.
  if (capture) capture->lines_.push_back({ms, std::string(category), std::string(text)});
  if (file) {
    std::string line = std::to_string(ms);
    line += ' ';
    appendEscaped(line, category);
    line += ' ';
    appendEscaped(line, text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file);
    // Flushed per line, so the entries written so far survive a crash of the process.
    std::fflush(file);
  }
}

// Captures nest like a stack and must end in reverse order; an outer one receives nothing
// meanwhile.
Capture::Capture() : previous_(capture) { capture = this; }
Capture::~Capture() { capture = previous_; }

std::vector<std::string> Capture::texts(std::string_view category) const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.category == category) out.push_back(l.text);
  return out;
}

bool Capture::contains(std::string_view category, std::string_view text) const {
  for (auto& l : lines_)
    if (l.category == category && l.text.find(text) != std::string::npos) return true;
  return false;
}

} // namespace qf::trace

namespace qf::log {
namespace {
bool echo = false;
void emit(std::string_view category, std::string_view text, bool toStderr) {
  trace::write(category, text);
  if (toStderr) std::cerr << category << ": " << text << '\n';
}
} // namespace

void info(std::string_view text) { emit("log", text, echo); }
void debug(std::string_view text) { emit("debug", text, echo); }
void error(std::string_view text) { emit("error", text, true); }
void setEcho(bool on) { echo = on; }

} // namespace qf::log
