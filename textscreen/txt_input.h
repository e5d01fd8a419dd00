#ifndef TXT_INPUT_H
#define TXT_INPUT_H

// The window's input: SDL's events as key codes (the window back end's
// input operations, which txt_main.h's TXT_GetChar, TXT_Sleep and the
// others reach through the screen interface), and the key names.

#include "txt_main.h"

// The key code of the key at the physical position scancode (an SDL
// scancode); 0 for a key without one.
int TXT_TranslateScancode(int scancode);

// The window back end's input operations (see txt_screen_backend_t).
int TXT_SDL_GetChar(void);
void TXT_SDL_Wait(int timeout);
bool TXT_SDL_InputPending(void);
void TXT_SDL_SetInputMode(txt_input_mode_t mode);
bool TXT_SDL_GetModifierState(txt_modifier_t mod);
void TXT_SDL_GetMousePosition(int *x, int *y);

#endif
