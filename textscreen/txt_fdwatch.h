#ifndef TXT_FDWATCH_H
#define TXT_FDWATCH_H

// A file descriptor whose readability ends the main loop's wait, as input
// does. SDL's event wait knows only its own sources, so a helper thread
// waits on the descriptor and wakes SDL's queue with an event of its own;
// the main thread alone reads the descriptor.

// Watches fd from now on (-1: nothing). The descriptor stays the caller's.
void TXT_WatchFd(int fd);

// The descriptor watched, or -1.
int TXT_WatchedFd(void);

// Before a wait: has the next readability of the descriptor wake it.
void TXT_ArmFdWatch(void);

// After a wait: removes the wake-ups from SDL's queue, so that no pass
// takes them for input.
void TXT_FlushFdWakeups(void);

#endif
