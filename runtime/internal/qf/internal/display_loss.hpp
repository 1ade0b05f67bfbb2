#pragma once
// A run whose display goes away ends cleanly, as a lost display is no fault of the run.
namespace qf {

// Exit code of a run that lost its display.
constexpr int DISPLAY_LOST_EXIT = 4;

// From now on a broken connection to the X server ends the run: a line in
// the log and on the error output, every store flushed, the trace closed,
// exit code DISPLAY_LOST_EXIT. Does nothing where the window is not on X.
void watchDisplayConnection();

} // namespace qf
