#ifndef TXT_SCREEN_BACKEND_H
#define TXT_SCREEN_BACKEND_H

// A back end of the screen (the SDL window, the terminal): a constant table
// of operations, which the screen module (txt_screen.h) calls. The back
// ends include this table; it knows none of them.

#include "txt_main.h"

typedef struct
{
    // True when every key the toolkit knows can be reported, lone modifiers
    // and keypad keys included; a terminal cannot.
    bool reports_every_key;
    // True when the screen is a window on a display, where the desktop's
    // handler can show pages and folders; a terminal may have none.
    bool on_display;

    // Starts and stops showing the screen; start returns true on success.
    bool (*start)(void);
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
    // True when input waits to be taken; never blocks.
    bool (*input_pending)(void);
    // From now on the waits also end when fd (-1: none) becomes readable, in
    // the back end's own way of waiting. The descriptor stays the caller's,
    // and only the caller reads it.
    void (*watch_fd)(int fd);
    void (*set_input_mode)(txt_input_mode_t mode);
    bool (*get_modifier_state)(txt_modifier_t mod);
    void (*get_mouse_position)(int *x, int *y);

    // The clipboard (may be empty): a new C-heap string or null; true when
    // set.
    char *(*get_clipboard)(void);
    bool (*set_clipboard)(const char *text);
} txt_screen_backend_t;

#endif
