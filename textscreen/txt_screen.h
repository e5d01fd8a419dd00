#ifndef TXT_SCREEN_INTERFACE_H
#define TXT_SCREEN_INTERFACE_H

// The one screen interface of the toolkit: a back end (the SDL window, the
// terminal) is a constant table of operations, chosen before TXT_Init.
// This module keeps the screen buffer and the blink clock and turns the
// screen and input operations of txt_main.h into calls of the back end, so
// that widgets, windows and applications never know which one runs.

#include <cstdint>

#include "txt_main.h"

typedef struct
{
    // 1 when every key the toolkit knows can be reported, lone modifiers and
    // keypad keys included; a terminal cannot.
    int reports_every_key;
    // 1 when the screen is a window on a display, where the desktop's handler
    // can show pages and folders; a terminal may have none.
    int on_display;

    // Starts and stops showing the screen; start returns 1 on success.
    int (*start)(void);
    void (*stop)(void);
    // Shows the cells of columns x1 to x2 - 1 of rows y1 to y2 - 1 of the
    // screen buffer that changed since they were last shown.
    void (*present)(const unsigned char *screen, int x1, int y1, int x2, int y2);
    void (*set_color)(txt_color_t color, int r, int g, int b);
    // The title, also before the start (a window opens with it).
    void (*set_title)(const char *title);
    // Leaves the screen to another program and takes it back, drawn anew
    // (may be empty: a window stays where it is).
    void (*suspend)(void);
    void (*resume)(void);

    // The next key code, or -1; never blocks.
    int (*get_char)(void);
    // Waits for input or the watched descriptor to become readable, at most
    // timeout ms (0: no limit).
    void (*wait)(int timeout);
    // 1 when input waits to be taken; never blocks.
    int (*input_pending)(void);
    // From now on the waits also end when fd (-1: none) becomes readable, in
    // the back end's own way of waiting. The descriptor stays the caller's,
    // and only the caller reads it.
    void (*watch_fd)(int fd);
    void (*set_input_mode)(txt_input_mode_t mode);
    int (*get_modifier_state)(txt_modifier_t mod);
    void (*get_mouse_position)(int *x, int *y);

    // The clipboard (may be empty): a new C-heap string or null; 1 when set.
    char *(*get_clipboard)(void);
    int (*set_clipboard)(const char *text);
} txt_screen_backend_t;

// Chooses the back end that the next TXT_Init starts (null: the window).
void TXT_SetScreenBackend(const txt_screen_backend_t *backend);

// The back end chosen.
const txt_screen_backend_t *TXT_GetScreenBackend(void);

// 1 when the running screen reports every key (see reports_every_key).
int TXT_ScreenReportsEveryKey(void);

// 1 when the desktop's handler can show a page or a folder to the user: the
// screen is a window, or a display is there beside the terminal.
int TXT_CanOpenWithDesktop(void);

// Lets another program use the terminal: the screen is left until
// TXT_ResumeScreen draws it again. Nothing happens in a window.
void TXT_SuspendScreen(void);
void TXT_ResumeScreen(void);

// The clipboard's text (a new C-heap string), or null when there is none or
// the screen has no clipboard.
char *TXT_GetClipboardText(void);

// 1 when the text was put on the clipboard.
int TXT_SetClipboardText(const char *text);

// Blinking characters show in every other period of this many milliseconds
// (the odd ones).
#define TXT_BLINK_PERIOD 250

// Milliseconds for the blink phase. TXT_SetTickSource replaces the clock
// (null restores SDL_GetTicks), so that blinking can be shown at a chosen
// moment; waiting always uses real time.
typedef uint32_t (*txt_tick_source_t)(void);
void TXT_SetTickSource(txt_tick_source_t source);
uint32_t TXT_GetTicks(void);

// The look of a cell at the moment ticks: the character in the low byte,
// then the foreground and background as they are drawn (a blinking
// character takes its background's colour in the even blink periods).
uint16_t TXT_CellLook(unsigned char c, unsigned char attr, uint32_t ticks);

#endif
