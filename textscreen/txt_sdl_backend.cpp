/*
 * Gathers the TXT_SDL functions into one constant table of callbacks, with no logic or state of
 * its own.
 */
#include "txt_sdl_backend.h"

#include "txt_fdwatch.h"
#include "txt_input.h"
#include "txt_sdl.h"

// The header's extern declaration gives this const external linkage; the entries must keep the
// order in which the struct declares its members.
const txt_screen_backend_t txt_sdl_backend = {
    .reports_every_key = true,
    .on_display = true,
    .start = TXT_SDL_Start,
    .stop = TXT_SDL_Stop,
    .present = TXT_SDL_Present,
    .set_color = TXT_SDL_SetColor,
    .set_title = TXT_SDL_SetTitle,
    .suspend = nullptr,
    .resume = nullptr,
    .get_char = TXT_SDL_GetChar,
    .wait = TXT_SDL_Wait,
    .input_pending = TXT_SDL_InputPending,
    .watch_fd = TXT_SDL_WatchFd,
    .set_input_mode = TXT_SDL_SetInputMode,
    .get_modifier_state = TXT_SDL_GetModifierState,
    .get_mouse_position = TXT_SDL_GetMousePosition,
    .get_clipboard = TXT_SDL_GetClipboard,
    .set_clipboard = TXT_SDL_SetClipboard,
};
