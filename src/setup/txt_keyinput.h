#ifndef TXT_KEYINPUT_H
#define TXT_KEYINPUT_H

// The key of a game control: shows the key's name and, on Enter or a left
// click, asks for a new key in a prompt that reads keys by their physical
// position. Emits "set" after the prompt stored a key, unless Shift was held
// when the prompt opened. Backspace and Delete clear the key.

#include "textscreen.h"

typedef struct
{
    txt_widget_t widget;
    int *variable;       // the control's key code, 0 for none; not owned
    int check_conflicts; // the open prompt's key is to emit "set"
} txt_key_input_t;

extern const txt_widget_class_t txt_key_input_class;

// A new key input on the control variable, which must outlive it.
txt_key_input_t *TXT_NewKeyInput(int *variable);

#endif
