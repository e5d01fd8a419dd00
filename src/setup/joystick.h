#ifndef JOYSTICK_H
#define JOYSTICK_H

// The gamepad and joystick settings: axes, buttons and calibration.

// Binds this window's settings for the selected game and gives them the
// game's start values.
void BindJoystickVariables(void);

// Signal callback: opens the window.
void ConfigJoystick(void *widget, void *user_data);

#endif
