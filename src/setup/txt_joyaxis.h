#ifndef TXT_JOYAXIS_H
#define TXT_JOYAXIS_H

// A field showing which controller input drives one movement; Enter runs a
// short calibration dialogue that finds the input from what the user pushes.
// The values it stores are those of joystick_device.h's axis encoding.

#include <SDL.h>

#include "joystick_device.h"
#include "pelmytype.h"
#include "textscreen.h"

typedef enum
{
    JOYSTICK_AXIS_HORIZONTAL,
    JOYSTICK_AXIS_VERTICAL,
} txt_joystick_axis_direction_t;

typedef enum
{
    CONFIG_CENTER,
    CONFIG_STAGE1,
    CONFIG_STAGE2,
} txt_joystick_axis_stage_t;

// Called once after a completed dialogue.
typedef void (*txt_joystick_axis_callback_t)(void *user_data);

typedef struct
{
    txt_widget_t widget;
    int *axis;   // not owned
    int *invert; // not owned
    txt_joystick_axis_direction_t dir;

    // the open dialogue
    txt_window_t *config_window;
    txt_label_t *config_label;
    SDL_Joystick *joystick;
    boolean *bad_axis; // owned; axes off-centre at the start, null outside a dialogue
    int num_axes;      // entries of bad_axis
    txt_joystick_axis_stage_t config_stage;
    int config_button; // the button that confirms each step
    txt_joystick_axis_callback_t callback;
    void *callback_data;
} txt_joystick_axis_t;

extern const txt_widget_class_t txt_joystick_axis_class;

// A new field on the axis and invert variables, whose dialogue asks for a
// push up (vertical) or to the left (horizontal).
txt_joystick_axis_t *TXT_NewJoystickAxis(int *axis, int *invert, txt_joystick_axis_direction_t dir);

// Opens the dialogue on the configured controller (joystick_index). With
// using_button 0 or more the centring step is skipped and that button
// confirms the steps. callback (may be null) runs with callback_data once
// the dialogue completes, not when it is abandoned.
void TXT_ConfigureJoystickAxis(txt_joystick_axis_t *joystick_axis, int using_button,
                               txt_joystick_axis_callback_t callback, void *callback_data);

// A "Gamepad/Joystick calibration" window showing the label, which only an
// abort action closes; the controller's buttons answer it.
txt_window_t *NewCalibrationWindow(txt_label_t *label);

#endif
