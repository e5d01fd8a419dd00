#ifndef TXT_WINDOW_ACTION_H
#define TXT_WINDOW_ACTION_H

// A key-labelled button on a window's bottom edge, such as ESC=Close: it
// emits "pressed" when its key (letters in either case) is pressed in the
// window or when it is clicked with the left button.

#include "txt_widget.h"

typedef struct txt_window_s txt_window_t;

typedef struct
{
    txt_widget_t widget;
    char *label;
    int key;
} txt_window_action_t;

extern const txt_widget_class_t txt_window_action_class;

// True when the key is the action's own (letters in either case).
bool TXT_WindowActionMatches(const txt_window_action_t *action, int key);

// A new action for the key code, with a copy of the label.
txt_window_action_t *TXT_NewWindowAction(int key, const char *label);

// Escape, "Close": closes the window.
txt_window_action_t *TXT_NewWindowEscapeAction(txt_window_t *window);

// Escape, "Abort": closes the window.
txt_window_action_t *TXT_NewWindowAbortAction(txt_window_t *window);

// Enter, "Select": gives the window's selected widget an Enter.
txt_window_action_t *TXT_NewWindowSelectAction(txt_window_t *window);

#endif
