#ifndef JOYSTICK_H
#define JOYSTICK_H

// The gamepad and joystick settings: the controller, its axes and its
// buttons, the calibration that identifies a controller by a button press,
// and the ready-made configurations of known controllers.
//
// Button bindings have two levels: each action variable (joybfire and the
// others) holds a virtual button 0-10 (or -1 for none), and
// joystick_physical_buttons maps each virtual button to a physical button of
// the controller. A joybspeed of 20 or more means always run and names no
// button; every rule here leaves it alone.

#include <SDL.h>

// How many virtual buttons the action variables can name.
constexpr int NUM_VIRTUAL_BUTTONS = 11;

// A controller is in use.
extern int usejoystick;

// The controller's SDL GUID as 32 hexadecimal digits; empty when none is
// configured. A heap text owned by the configuration store.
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

// The physical button of each virtual button.
extern int joystick_physical_buttons[NUM_VIRTUAL_BUTTONS];

// One setting of a ready-made configuration: a configuration key and its
// value. A configuration set is an array of them ended by a null name.
typedef struct
{
    const char *name;
    int value;
} joystick_config_t;

// A known controller: the name SDL reports (or a prefix ending in "*"), the
// counts of axes, buttons and hats SDL reports, and its configuration set.
typedef struct
{
    const char *name;
    int axes, buttons, hats;
    const joystick_config_t *configs;
} known_joystick_t;

constexpr int NUM_KNOWN_JOYSTICKS = 30;

// The known controllers, searched in order.
extern const known_joystick_t known_joysticks[NUM_KNOWN_JOYSTICKS];

// Binds this window's settings; they are the same for every game.
void BindJoystickVariables(void);

// Signal callback: opens the window.
void ConfigJoystick(void *widget, void *user_data);

// Start and stop SDL's joystick subsystem for this module; each does
// nothing when the subsystem is already in that state for it.
void InitJoystick(void);
void UnInitJoystick(void);

// Points joystick_index at the connected device whose GUID is
// joystick_guid; unchanged when none is. Needs the subsystem running.
void UpdateJoystickIndex(void);

// For a prompt: starts SDL's joystick subsystem, with joystick events on,
// and opens the configured controller. Null, with the subsystem stopped
// again, when the subsystem cannot start or the controller cannot be
// opened; then the user is asked to configure one first. A device at
// joystick_index whose GUID is not the stored one does not count: the
// stored controller is unplugged, and another would get its bindings.
SDL_Joystick *OpenConfiguredJoystick(void);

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

// Makes the opened device with that SDL instance id the configured one
// (GUID and index); 0 when no opened device has it.
int SetJoystickGUID(int instance_id);

// The row of known_joysticks that the opened device at the index matches,
// or null.
const known_joystick_t *GetJoystickType(int index);

// As GetJoystickType, as a truth value; an unknown device is reported on
// standard output with a request to send in its details.
int IsKnownJoystick(int index);

// Loads the neutral settings and then the set of the configured device,
// when it is opened and known.
void LoadKnownConfiguration(void);

// Applies the settings of a set in order through the configuration store.
// Button entries get virtual buttons 0, 1, 2 ... in their order; "joyb_speed"
// is skipped while always run is on.
void LoadConfigurationSet(const joystick_config_t *configs);

// The settings loaded before every ready-made set: no axes, no buttons,
// virtual buttons 0-9 on physical buttons 0-9.
extern const joystick_config_t empty_defaults[];

// The physical button of a virtual button; a number beyond the table is
// returned as it is.
int PhysicalForVirtualButton(int vbutton);

// Renumbers the virtual buttons so that every bound action uses its own
// position in the list of actions, keeping each action's physical button.
void CanonicalizeButtons(void);

// Unbinds every action whose virtual button is on physical button p; the
// binding note names each action other than the taker.
void ClearVariablesUsingButton(int physbutton, const int *taker);

// The position of an action variable in the list of actions (its canonical
// virtual button); a variable that is not an action is a fatal error.
int VirtualButtonForVariable(int *variable);

#endif
