#ifndef TXT_PADSTATE_H
#define TXT_PADSTATE_H

// A line of the gamepad window that shows the controller respond: the
// buttons held, by their numbers as the window shows them, and each
// configured axis as a small bar with its position. Empty without an open
// controller.

#include <string>

#include <SDL.h>

#include "textscreen.h"

typedef struct
{
    txt_widget_t widget;
    SDL_Joystick *const *joystick; // not owned: the window's open controller or null
} txt_pad_state_t;

extern const txt_widget_class_t txt_pad_state_class;

// A new line on the controller that *joystick holds while it is drawn.
txt_pad_state_t *TXT_NewPadState(SDL_Joystick *const *joystick);

// The line's text for the controller, at most width columns.
std::string TXT_PadStateText(SDL_Joystick *joystick, size_t width);

#endif
