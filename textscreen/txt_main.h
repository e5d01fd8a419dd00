#ifndef TXT_MAIN_H
#define TXT_MAIN_H

// The toolkit's common definitions: key codes (txt_keys.h), colours, and the
// screen and input operations (the screen backend and the input layer
// implement them).

#include <cstddef>

#include "txt_codepage.h"
#include "txt_keys.h"
#include "txt_string.h"

struct SDL_Window;
union SDL_Event;

#define TXT_SCREEN_W 80
#define TXT_SCREEN_H 25

// Colours: indexes into the 16-entry palette.
typedef enum
{
    TXT_COLOR_BLACK,
    TXT_COLOR_BLUE,
    TXT_COLOR_GREEN,
    TXT_COLOR_CYAN,
    TXT_COLOR_RED,
    TXT_COLOR_MAGENTA,
    TXT_COLOR_BROWN,
    TXT_COLOR_GREY,
    TXT_COLOR_DARK_GREY,
    TXT_COLOR_BRIGHT_BLUE,
    TXT_COLOR_BRIGHT_GREEN,
    TXT_COLOR_BRIGHT_CYAN,
    TXT_COLOR_BRIGHT_RED,
    TXT_COLOR_BRIGHT_MAGENTA,
    TXT_COLOR_YELLOW,
    TXT_COLOR_BRIGHT_WHITE
} txt_color_t;

typedef enum
{
    TXT_MOD_SHIFT,
    TXT_MOD_CTRL,
    TXT_MOD_ALT,
    TXT_NUM_MODIFIERS
} txt_modifier_t;

typedef enum
{
    TXT_INPUT_NORMAL, // keys by the symbols of the keyboard layout
    TXT_INPUT_RAW,    // keys by their physical position
    TXT_INPUT_TEXT    // typed characters, for entry fields: of the keys only
                      // Enter, Escape, Backspace, the main block's Left,
                      // Right, Home, End and Delete, and F1 to F12
} txt_input_mode_t;

// Sees every SDL event before the toolkit; a non-zero result consumes it.
typedef int (*TxtSDLEventCallbackFunc)(SDL_Event *event, void *user_data);

// The window that shows the screen (valid while the screen is running).
extern SDL_Window *TXT_SDLWindow;

// Opens the window and the 80x25 screen. 1 on success, 0 on failure, which
// includes a video driver that shows nothing (offscreen, or dummy) when SDL
// picked it for want of a display rather than through SDL_VIDEODRIVER.
int TXT_Init(void);

// Closes the window and frees the screen; TXT_Init may be called again.
void TXT_Shutdown(void);

// The 4000-byte screen buffer: per cell a code page 437 character and an
// attribute (foreground bits 0-3, background bits 4-6, blink bit 7).
unsigned char *TXT_GetScreenData(void);

// Redraws the cells of the rectangle (clamped to the screen) and presents.
void TXT_UpdateScreenArea(int x, int y, int w, int h);

// Redraws and presents the whole screen.
void TXT_UpdateScreen(void);

// Replaces palette entry color, from the next update on.
void TXT_SetColor(txt_color_t color, int r, int g, int b);

// Sets the window title (UTF-8); set before TXT_Init, it shows once the
// window opens.
void TXT_SetWindowTitle(const char *title);

// The next key code, or -1 when no event yields one. Never blocks.
int TXT_GetChar(void);

// Selects how key presses are reported. SDL's text input stays on in every
// mode (only text mode takes its characters), so that the character of a
// key that opens an editor still arrives, as text, once it is open.
void TXT_SetInputMode(txt_input_mode_t mode);

// 1 while either key of the modifier is held.
int TXT_GetModifierState(txt_modifier_t mod);

// The text cell under the mouse pointer.
void TXT_GetMousePosition(int *x, int *y);

// Installs (or, with a null callback, removes) the raw event hook.
void TXT_SDL_SetEventCallback(TxtSDLEventCallbackFunc callback, void *user_data);

// Runs when the window manager asks to close the window (its close button),
// which then gives no key code; without a handler (null) the request is the
// Escape key.
typedef void (*TxtCloseRequestFunc)(void *user_data);
void TXT_SetCloseRequestHandler(TxtCloseRequestFunc handler, void *user_data);

// Runs for each file dropped on the window, with its path (valid during the
// call only); without a handler (null) drops are ignored.
typedef void (*TxtDropFileFunc)(const char *path, void *user_data);
void TXT_SetDropFileHandler(TxtDropFileFunc handler, void *user_data);

// Writes a short upper-case name of the key into buf.
void TXT_GetKeyDescription(int key, char *buf, size_t buf_len);

// 1 when any cell of the screen has its blink bit set.
int TXT_ScreenHasBlinkingChars(void);

// Waits for an event (or the watched file descriptor, TXT_WatchFd), at
// most timeout ms (0: no limit; negative: no wait) and not beyond the next
// blink change.
void TXT_Sleep(int timeout);

// True when input events wait to be taken.
bool TXT_InputPending(void);

// From now on TXT_Sleep's waits also end when fd (-1: none) becomes
// readable. The descriptor stays the caller's, and only the caller reads it.
void TXT_WatchFd(int fd);

// The wait TXT_Sleep ends in, for an event and at most timeout_ms (0: no
// limit; never called for no wait at all). TXT_SetWaitSource replaces it
// (null restores the screen back end's), so that a test sees how long the loop would wait
// without waiting.
typedef void (*txt_wait_source_t)(int timeout_ms);
void TXT_SetWaitSource(txt_wait_source_t wait);

#endif
