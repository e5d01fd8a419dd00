#ifndef MAIN_LOOP_PUMP_H
#define MAIN_LOOP_PUMP_H

#include <functional>

// Runs the toolkit's main loop, with whatever wake function is
// installed, pass by pass until done() holds or max_passes have run; true
// when done() held. At the start of every pass, step() (when given) runs
// and then done() is asked, so that a test moves its clocks by one step a
// pass and sees every state the loop goes through. No pass waits for real
// time: each one wakes the next at once. A small window in the screen's
// corner takes the input meanwhile, so that nothing reaches the windows
// under it, and is closed again afterwards.
bool RunMainLoopUntil(const std::function<bool()> &done, int max_passes,
                      const std::function<void()> &step = nullptr);

// The same for a fixed number of passes.
void RunMainLoopFor(int passes, const std::function<void()> &step = nullptr);

#endif
