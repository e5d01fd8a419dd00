#ifndef TXT_MOUSEINPUT_H
#define TXT_MOUSEINPUT_H

// The mouse button of a game control: shows the button and, on Enter or a
// left click, asks for a new one in a prompt that takes the next press of
// any button or turn of the wheel. Emits "set" after the prompt stored a
// button, unless Shift was held when the prompt opened. Backspace and
// Delete clear the button.

#include "textscreen.h"

typedef struct
{
    txt_widget_t widget;
    int *variable;       // the button number (mouse code - 256), -1 for none; not owned
    int check_conflicts; // the open prompt's button is to emit "set"
} txt_mouse_input_t;

extern const txt_widget_class_t txt_mouse_input_class;

// The name a mouse input shows for the button number ("(none)" below 0).
void TXT_GetMouseButtonDescription(int button, char *buf, size_t buf_len);

// A new mouse input on the control variable, which must outlive it.
txt_mouse_input_t *TXT_NewMouseInput(int *variable);

#endif
