#ifndef JOYSTICK_CALIBRATION_H
#define JOYSTICK_CALIBRATION_H

// The calibration that the gamepad window's "Controller" button starts: it
// opens every connected controller, makes the one whose button is pressed
// the configured one, and loads its ready-made configuration when it is
// known, or else asks for its forward and turning axes. Also recognising a
// controller and loading a configuration set.

#include "controller_db.h"
#include "textscreen.h"
#include "txt_joyaxis.h"

// What a calibration works on, owned by the window that starts it.
typedef struct
{
    txt_button_t *joystick_button; // shows the controller
    txt_joystick_axis_t *x_axis_widget;
    txt_joystick_axis_t *y_axis_widget;
    txt_window_t *calibration_window; // while one is open
    int calibrate_button;             // the button pressed to start, -1 before
    // called when the calibration window has closed and its devices with it
    void (*closed)(void *user_data);
    void *closed_data;
} joystick_calibration_t;

// Signal callback of the "Controller" button; user_data is the window's
// joystick_calibration_t.
void CalibrateJoystick(void *widget, void *user_data);

// Shows the configured controller on the button: its name when it is
// connected, else what is wrong. Needs the subsystem running.
void SetJoystickButtonLabel(txt_button_t *joystick_button);

// The row of known_joysticks that the opened device at the index matches,
// or null.
const known_joystick_t *GetJoystickType(int index);

// As GetJoystickType, as a truth value; an unknown device is reported on
// standard output with a request to send in its details.
int IsKnownJoystick(int index);

// Applies the settings of a set in order through the configuration store.
// Button entries get virtual buttons 0, 1, 2 ... in their order; "joyb_speed"
// is skipped while always run is on.
void LoadConfigurationSet(const joystick_config_t *configs);

#endif
