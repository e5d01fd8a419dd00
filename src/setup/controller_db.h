#ifndef CONTROLLER_DB_H
#define CONTROLLER_DB_H

// The controllers setup knows by name, each with a ready-made configuration
// that calibration loads when it recognises one.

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

// The settings loaded before every ready-made set: no axes, no buttons,
// virtual buttons 0-9 on physical buttons 0-9.
extern const joystick_config_t empty_defaults[];

#endif
