#ifndef CONTROL_ROWS_H
#define CONTROL_ROWS_H

// The table of controls as the setup windows use it: the rows a part of a
// window shows for the game being configured, their captions, and taking
// a new binding away from the other controls of its conflict group.

#include <string>
#include <vector>

#include "m_controls.h"

// The controls that the part shows for the game being configured, in
// their order there.
std::vector<const control_t *> ShownControls(control_place_t place);

// The caption of the control in a window of the game being configured.
std::string WindowCaption(const control_t &control);

// Gives none to every other control of the variable's conflict group that
// holds the same value, and names the control it was taken from in the
// binding note, input being the description of the key or button.
void TakeFromOthers(const int *variable, int none, const char *input);

#endif
