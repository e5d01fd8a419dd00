#ifndef TXT_JOYBINPUT_H
#define TXT_JOYBINPUT_H

// A field showing the controller button of one game action; Enter waits
// for a press on the configured controller and binds that button, taking it
// away from the other actions unless Shift was held.

#include "textscreen.h"

typedef struct
{
    txt_widget_t widget;
    int *variable; // the action variable, not owned
    txt_window_t *prompt_window;
    int check_conflicts; // 1: the new button is cleared from the other actions
} txt_joystick_input_t;

extern const txt_widget_class_t txt_joystick_input_class;

// A new field on an action variable (one of joybfire and the others, which
// hold virtual buttons).
txt_joystick_input_t *TXT_NewJoystickInput(int *variable);

#endif
