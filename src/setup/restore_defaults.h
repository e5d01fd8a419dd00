#ifndef RESTORE_DEFAULTS_H
#define RESTORE_DEFAULTS_H

// The "Restore defaults" button of a settings window: after a yes/no
// question it gives the settings the window shows their start values for
// the game being configured, and nothing else.

#include <vector>

#include "textscreen.h"

// Adds the button at the foot of the window. The settings are those its
// widgets edit, found when the user answers "Yes", and the program
// variables at the further addresses, which the window shows without a
// widget bound to them. The button emits "changed" after restoring.
txt_button_t *AddRestoreDefaults(txt_window_t *window,
                                 const std::vector<const void *> &more_variables = {});

#endif
