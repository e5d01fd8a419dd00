#ifndef TXT_DESKTOP_H
#define TXT_DESKTOP_H

// The desktop behind the windows (a shaded background, a title line and a
// help indicator), the stack of open windows, whose top is the active
// window with the focus and all input, and the toolkit's main loop.

#include "txt_window.h"

// A function the main loop calls after each of its waits while it is
// installed. It returns how many ms the loop may wait at most before it
// calls it again; a negative figure waits for input or the watched file
// descriptor only.
typedef int (*TxtWakeCallback)(void *user_data);

// Gives or takes the keyboard focus of a window (and so of its content).
void TXT_SetWindowFocus(txt_window_t *window, int focused);

// Pushes the window on top of the stack: it becomes the active window and
// takes the focus from the one below.
void TXT_AddDesktopWindow(txt_window_t *window);

// Takes the window off the stack (the others keep their order); the new
// top window gets the focus.
void TXT_RemoveDesktopWindow(txt_window_t *window);

// The topmost window, or null when none is open.
txt_window_t *TXT_GetActiveWindow(void);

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

// Something on the screen changed: the main loop draws the desktop at its
// next pass. Widgets and windows call it as they change (TXT_WidgetChanged).
void TXT_MarkDesktopChanged(void);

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
