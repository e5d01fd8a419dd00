#ifndef TXT_FDWATCH_H
#define TXT_FDWATCH_H

// The window back end's watch of a file descriptor whose readability ends
// its wait, as input does. SDL's event wait knows only its own sources, so
// a helper thread waits on the descriptor and wakes SDL's queue with an
// event of its own; the main thread alone reads the descriptor.

// Watches fd from now on (-1: nothing). The descriptor stays the caller's.
void TXT_SDL_WatchFd(int fd);

// Before a wait: has the next readability of the descriptor wake it.
void TXT_SDL_ArmFdWatch(void);

// After a wait: removes the wake-ups from SDL's queue, so that no pass
// takes them for input.
void TXT_SDL_FlushFdWakeups(void);

#endif
