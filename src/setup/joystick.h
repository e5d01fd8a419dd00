#ifndef JOYSTICK_H
#define JOYSTICK_H

// The gamepad and joystick settings: axes, buttons and calibration.

// How many virtual buttons the action variables can name.
constexpr int NUM_VIRTUAL_BUTTONS = 11;

// A controller is in use.
extern int usejoystick;

// The controller's SDL GUID as 32 hexadecimal digits; empty or null when
// none is configured. A heap text owned by the configuration store.
extern char *joystick_guid;

// The controller's SDL device index, -1 for none.
extern int joystick_index;

// The axes of movement, in the axis encoding of the axis widget
// (txt_joyaxis.h), each with its invert flag.
extern int joystick_x_axis;
extern int joystick_x_invert;
extern int joystick_y_axis;
extern int joystick_y_invert;
extern int joystick_strafe_axis;
extern int joystick_strafe_invert;
extern int joystick_look_axis;
extern int joystick_look_invert;

// The physical button of each virtual button that the action variables
// (joybfire and the others) hold.
extern int joystick_physical_buttons[NUM_VIRTUAL_BUTTONS];

// Binds this window's settings; they are the same for every game.
void BindJoystickVariables(void);

// Signal callback: opens the window.
void ConfigJoystick(void *widget, void *user_data);

#endif
