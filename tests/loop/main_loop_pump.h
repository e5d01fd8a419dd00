#ifndef MAIN_LOOP_PUMP_H
#define MAIN_LOOP_PUMP_H

#include <functional>

// Runs the toolkit's main loop, with whatever periodic callback is
// installed, until done() holds (asked every few milliseconds) or
// timeout_ms have passed; true when done() held. A small window in the
// screen's corner takes the input meanwhile, so that nothing reaches the
// windows under it, and is closed again afterwards.
bool RunMainLoopUntil(const std::function<bool()> &done, int timeout_ms);

// The same for a fixed time.
void RunMainLoopFor(int ms);

#endif
