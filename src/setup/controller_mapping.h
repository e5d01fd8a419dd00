#ifndef CONTROLLER_MAPPING_H
#define CONTROLLER_MAPPING_H

// Ready-made configurations for controllers outside the known table that
// SDL's own game controller database knows, built from SDL's mapping of
// their raw inputs.

#include <vector>

#include "controller_db.h"

// The set for the device at the index, ended by a null name: the left
// stick moves and strafes, the right stick turns and looks (the D-pad moves
// and turns when a stick is missing), and the face buttons, shoulders, back
// and start take the actions. Empty when SDL does not know the device as a
// game controller.
std::vector<joystick_config_t> ControllerMappingSet(int index);

#endif
