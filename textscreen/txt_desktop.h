#ifndef TXT_DESKTOP_H
#define TXT_DESKTOP_H

// The desktop behind the windows (a shaded background, a title line and a
// help indicator) and the toolkit's main loop. The windows it shows are
// those of the window stack (txt_window_stack.h), whose top is the active
// window with the focus and all input; what marks it for drawing is in
// txt_redraw.h.

#include "txt_redraw.h"
#include "txt_window.h"
#include "txt_window_stack.h"

// A function the main loop calls after each of its waits while it is
// installed. It returns how many ms the loop may wait at most before it
// calls it again; a negative figure waits for input or the watched file
// descriptor only.
typedef int (*TxtWakeCallback)(void *user_data);

// Sets the title shown on the desktop's top line and as the window title;
// it may be set before the screen starts (TXT_Init then applies it).
void TXT_SetDesktopTitle(const char *title);

// Draws the whole desktop with every window, bottom to top, and shows it.
void TXT_DrawDesktop(void);

// Hands every pending key code to the active window, and what it does not
// use to the desktop (F1 opens the help page). Stops at a pointer move.
void TXT_DispatchEvents(void);

// Takes input, redraws when something changed and sleeps until the next
// input, the wake function's time or its file descriptor becoming
// readable, until TXT_ExitMainLoop or the last window closes.
void TXT_GUIMainLoop(void);

// Ends the main loop after its current pass.
void TXT_ExitMainLoop(void);

// Installs the wake function, called after the next wait at once; its
// waits also end when fd (-1: none) becomes readable. A null callback
// removes it.
void TXT_SetWakeCallback(TxtWakeCallback callback, void *user_data, int fd);

// Closes every window, topmost first (each emits "closed"), and clears the
// title, the wake function and a pending end of the main loop: the
// desktop as the program started.
void TXT_ResetDesktop(void);

#endif
