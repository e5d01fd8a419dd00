#ifndef JOYSTICK_DEVICE_H
#define JOYSTICK_DEVICE_H

// The configured game controller: its settings, opening and closing it (and
// every connected device, for calibration) through SDL, finding it again by
// its GUID, and the map from the actions' virtual buttons to its physical
// buttons.
//
// Button bindings have two levels: each action variable (joybfire and the
// others) holds a virtual button 0-10 (or -1 for none), and
// joystick_physical_buttons maps each virtual button to a physical button of
// the controller. A joybspeed of 20 or more means always run and names no
// button; every rule here leaves it alone.
//
// Axis values: -1 none; 0-65535 an SDL axis; JOYSTICK_AXIS_BUTTONS + n +
// 256 * p two buttons acting as an axis (n the negative end, p the
// positive); JOYSTICK_AXIS_HAT + h + 256 * d a hat, d 1 for its horizontal
// and 2 for its vertical direction.

#include <SDL.h>

#include "m_controls.h"

constexpr int JOYSTICK_AXIS_BUTTONS = 65536;
constexpr int JOYSTICK_AXIS_HAT = 131072;
constexpr int JOYSTICK_HAT_HORIZONTAL = 1;
constexpr int JOYSTICK_HAT_VERTICAL = 2;

// The two-button axis of buttons n (negative) and p (positive).
constexpr int JoystickButtonAxis(int n, int p)
{
    return JOYSTICK_AXIS_BUTTONS | n | (p << 8);
}

// The axis of hat h in direction d (JOYSTICK_HAT_HORIZONTAL or _VERTICAL).
constexpr int JoystickHatAxis(int h, int d)
{
    return JOYSTICK_AXIS_HAT | h | (d << 8);
}

// A controller is in use.
extern int usejoystick;

// The controller's SDL GUID as 32 hexadecimal digits; empty when none is
// configured. A heap text owned by the configuration store.
extern char *joystick_guid;

// The controller's SDL device index, -1 for none.
extern int joystick_index;

// The axes of movement, in the axis encoding above, each with its invert
// flag.
extern int joystick_x_axis;
extern int joystick_x_invert;
extern int joystick_y_axis;
extern int joystick_y_invert;
extern int joystick_strafe_axis;
extern int joystick_strafe_invert;
extern int joystick_look_axis;
extern int joystick_look_invert;

// The physical button of each virtual button.
extern int joystick_physical_buttons[NUM_VIRTUAL_BUTTONS];

// Binds these settings; they are the same for every game.
void BindJoystickVariables(void);

// Start and stop SDL's joystick subsystem for this module; each does
// nothing when the subsystem is already in that state for it.
void InitJoystick(void);
void UnInitJoystick(void);

// Points joystick_index at the connected device whose GUID is
// joystick_guid; unchanged when none is. Needs the subsystem running.
void UpdateJoystickIndex(void);

// A controller is in use and its GUID is stored.
bool JoystickConfigured(void);

// The stored controller is connected at joystick_index. Needs the
// subsystem running.
bool ConfiguredJoystickConnected(void);

// For a prompt: starts SDL's joystick subsystem, with joystick events on,
// and opens the configured controller. Null, with the subsystem stopped
// again, when the subsystem cannot start or the controller cannot be
// opened; then the user is asked to configure one first. A device at
// joystick_index whose GUID is not the stored one does not count: the
// stored controller is unplugged, and another would get its bindings.
SDL_Joystick *OpenConfiguredJoystick(void);

// As OpenConfiguredJoystick, without a word when there is none.
SDL_Joystick *OpenJoystickIfConfigured(void);

// Closes what OpenConfiguredJoystick opened and stops the subsystem.
void CloseConfiguredJoystick(SDL_Joystick *joystick);

// Opens every connected device (starting the subsystem) with joystick
// events on: 1 when at least one opened, else 0 (the subsystem is left
// stopped again).
int OpenAllJoysticks(void);

// Closes what OpenAllJoysticks opened and stops the subsystem.
void CloseAllJoysticks(void);

// Closes what is still open of OpenAllJoysticks and InitJoystick: the
// devices and the subsystem as the program started.
void ResetJoystick(void);

// The device that OpenAllJoysticks opened at the index, or null.
SDL_Joystick *OpenedJoystick(int index);

// Makes the opened device with that SDL instance id the configured one
// (GUID and index); 0 when no opened device has it.
int SetJoystickGUID(int instance_id);

// joybspeed holding always run rather than a button.
bool IsAlwaysRun(const int *variable);

// The physical button of a virtual button; a number beyond the table is
// returned as it is.
int PhysicalForVirtualButton(int vbutton);

// Renumbers the virtual buttons so that every bound action uses its own
// canonical virtual button, keeping each action's physical button.
void CanonicalizeButtons(void);

// Unbinds every action whose virtual button is on physical button p; the
// binding note names each action other than the taker.
void ClearVariablesUsingButton(int physbutton, const int *taker);

// The canonical virtual button of an action variable (its row in the table
// of controls says which); a variable that is not an action is a fatal
// error.
int VirtualButtonForVariable(int *variable);

#endif
