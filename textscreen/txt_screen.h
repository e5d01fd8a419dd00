#ifndef TXT_SCREEN_INTERFACE_H
#define TXT_SCREEN_INTERFACE_H

// The one screen of the toolkit, shown by a back end (the SDL window, the
// terminal: a table of operations, txt_screen_backend.h) chosen before
// TXT_Init. This module keeps the screen buffer and turns the screen and
// input operations of txt_main.h into calls of the back end, so that
// widgets, windows and applications never know which one runs.

#include "txt_blink.h"
#include "txt_main.h"
#include "txt_screen_backend.h"

// Chooses the back end that the next TXT_Init starts (null: the window).
void TXT_SetScreenBackend(const txt_screen_backend_t *backend);

// The back end chosen.
const txt_screen_backend_t *TXT_GetScreenBackend(void);

// True when the running screen reports every key (see reports_every_key).
bool TXT_ScreenReportsEveryKey(void);

// True when the desktop's handler can show a page or a folder to the user: the
// screen is a window, or a display is there beside the terminal.
bool TXT_CanOpenWithDesktop(void);

// Lets another program use the terminal: the screen is left until
// TXT_ResumeScreen draws it again. Nothing happens in a window.
void TXT_SuspendScreen(void);
void TXT_ResumeScreen(void);

// The clipboard's text (a new C-heap string), or null when there is none or
// the screen has no clipboard.
char *TXT_GetClipboardText(void);

// True when the text was put on the clipboard.
bool TXT_SetClipboardText(const char *text);

#endif
