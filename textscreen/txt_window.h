#ifndef TXT_WINDOW_H
#define TXT_WINDOW_H

// A framed window on the desktop: a one-column table of widgets with an
// optional title bar, placed by an anchor cell and two alignments, with up
// to three actions on its bottom edge, optional key and mouse listeners
// that see input before the widgets, and an optional help page for F1.
// Creating a window puts it on top of the desktop; closing it emits
// "closed" and destroys it with everything in it.

#include "txt_table.h"
#include "txt_window_action.h"

// Where the help pages live; TXT_HELP_URL("setup-mouse") is the address of
// one page, a literal that outlives every window.
#define TXT_HELP_URL_BASE "https://www.pelmy.org/help/"
#define TXT_HELP_URL(page) TXT_HELP_URL_BASE page

typedef struct txt_window_s txt_window_t;

// Listeners return non-zero when they used the input.
typedef int (*TxtWindowKeyPress)(txt_window_t *window, int key, void *user_data);
typedef int (*TxtWindowMousePress)(txt_window_t *window, int x, int y, int b, void *user_data);

struct txt_window_s
{
    txt_table_t table; // the content, one column
    char *title;       // owned, may be null: no title bar
    txt_vert_align_t vert_align;
    txt_horiz_align_t horiz_align;
    int x, y;                 // the anchor cell
    txt_widget_t *actions[3]; // by txt_horiz_align_t; owned, may be null
    TxtWindowKeyPress key_listener;
    void *key_listener_data;
    TxtWindowMousePress mouse_listener;
    void *mouse_listener_data;
    int window_x, window_y; // the frame, as of the last layout
    unsigned int window_w, window_h;
    const char *help_url; // not owned, may be null
};

// A new window (title may be null), centred on the screen, topmost and
// focused, with ESC=Close on the left and ENTER=Select on the right.
txt_window_t *TXT_NewWindow(const char *title);

// Emits "closed", takes the window off the desktop and destroys it with its
// content and actions. The pointer is invalid afterwards.
void TXT_CloseWindow(txt_window_t *window);

// Escape, "Close": closes the window.
txt_window_action_t *TXT_NewWindowEscapeAction(txt_window_t *window);

// Escape, "Abort": closes the window.
txt_window_action_t *TXT_NewWindowAbortAction(txt_window_t *window);

// Enter, "Select": gives the window's selected widget an Enter.
txt_window_action_t *TXT_NewWindowSelectAction(txt_window_t *window);

// Replaces (and destroys) the action at the position; null leaves it empty.
void TXT_SetWindowAction(txt_window_t *window, txt_horiz_align_t position,
                         txt_window_action_t *action);

// Hangs the window from anchor cell (x, y) by the alignments.
void TXT_SetWindowPosition(txt_window_t *window, txt_horiz_align_t horiz_align,
                           txt_vert_align_t vert_align, int x, int y);

// Installs the key listener, which sees every key before the content.
void TXT_SetKeyListener(txt_window_t *window, TxtWindowKeyPress key_listener, void *user_data);

// Installs the mouse listener, which sees every press before the content.
void TXT_SetMouseListener(txt_window_t *window, TxtWindowMousePress mouse_listener,
                          void *user_data);

// The address F1 opens; the text must outlive the window.
void TXT_SetWindowHelpURL(txt_window_t *window, const char *help_url);

// Opens the address with the user's default handler; the result is ignored.
void TXT_OpenURL(const char *url);

// Opens the window's help address, if it has one.
void TXT_OpenWindowHelpURL(txt_window_t *window);

// Sizes and places the frame, the content and the actions.
void TXT_LayoutWindow(txt_window_t *window);

// Lays the window out and draws it.
void TXT_DrawWindow(txt_window_t *window);

// Routes a key code (mouse buttons included) through the window; 1 when
// something used it. Page Up and Page Down that nothing else used move the
// selection by a screen's height.
int TXT_WindowKeyPress(txt_window_t *window, int key);

// A new window with the title and one label holding the formatted message
// (at most 255 bytes), its lines wrapped so that the window fits on the
// screen; closed by Escape, and by Enter through the window's key listener
// (which a caller may replace with a listener of its own).
txt_window_t *TXT_MessageBox(const char *title, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

#endif
