#ifndef TXT_WINDOW_STACK_H
#define TXT_WINDOW_STACK_H

// The stack of open windows, bottom to top: the top one is the active
// window, which has the focus and receives all input. A window enters it
// when it is created and leaves it when it is closed; the desktop draws the
// windows from the bottom up and hands input to the top one.

#include <span>

typedef struct txt_window_s txt_window_t;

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

// The open windows, bottom to top; valid until a window opens or closes.
std::span<txt_window_t *const> TXT_DesktopWindows(void);

#endif
