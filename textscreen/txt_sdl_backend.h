#ifndef TXT_SDL_BACKEND_H
#define TXT_SDL_BACKEND_H

// The SDL window as a back end of the screen: its drawing (txt_sdl.h) and
// its input (txt_input.h) in one table. The screen starts it unless told
// otherwise.

#include "txt_screen_backend.h"

extern const txt_screen_backend_t txt_sdl_backend;

#endif
