#ifndef JOYSTICK_H
#define JOYSTICK_H

// The "Gamepad/Joystick configuration" window: the controller, its axes and
// its buttons.
//
// The gamepad settings with their binder and the device live in
// joystick_device, the known controllers in controller_db, and the
// calibration the window starts in joystick_calibration; users of the
// window get them with it.

#include "controller_db.h"
#include "joystick_calibration.h"
#include "joystick_device.h"

// Signal callback: opens the window.
void ConfigJoystick(void *widget, void *user_data);

#endif
