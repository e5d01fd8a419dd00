#ifndef TXT_WINDOW_ACTION_H
#define TXT_WINDOW_ACTION_H

// A key-labelled button on a window's bottom edge, such as ESC=Close: it
// emits "pressed" when its key (letters in either case) is pressed in the
// window or when it is clicked with the left button. The ready-made
// actions that close a window or select in it are the window's own
// (txt_window.h).

#include "txt_widget.h"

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

#endif
