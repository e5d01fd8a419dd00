#ifndef TXT_MAIN_H
#define TXT_MAIN_H

// The toolkit's common definitions: key codes, colours, and the screen and
// input operations (the screen backend and the input layer implement them).

#include <cstddef>

#include "txt_codepage.h"
#include "txt_string.h"

struct SDL_Window;
union SDL_Event;

#define TXT_SCREEN_W 80
#define TXT_SCREEN_H 25

// Key codes. Keys, mouse buttons and typed characters share one space:
// ASCII 1-127 (letters in lower case, Backspace 127), other keys 128-255,
// mouse buttons and wheel 256-270, typed characters from U+0080 as the code
// point plus TXT_UNICODE_OFFSET. 0 is a pointer move to another cell (and
// keys without a translation); -1 means nothing pending.

#define KEY_TAB 9
#define KEY_ENTER 13
#define KEY_ESCAPE 27
#define KEY_BACKSPACE 127

#define KEY_RCTRL 157
#define KEY_LEFTARROW 172
#define KEY_UPARROW 173
#define KEY_RIGHTARROW 174
#define KEY_DOWNARROW 175
#define KEY_RSHIFT 182
#define KEY_RALT 184
#define KEY_CAPSLOCK 186
#define KEY_F1 187
#define KEY_F2 188
#define KEY_F3 189
#define KEY_F4 190
#define KEY_F5 191
#define KEY_F6 192
#define KEY_F7 193
#define KEY_F8 194
#define KEY_F9 195
#define KEY_F10 196
#define KEY_NUMLOCK 197
#define KEY_SCRLCK 198
#define KEY_HOME 199
#define KEY_PGUP 201
#define KEY_KEYPAD5 204
#define KEY_END 207
#define KEY_PGDN 209
#define KEY_INS 210
#define KEY_DEL 211
#define KEY_F11 215
#define KEY_F12 216
#define KEY_PRTSCR 217
#define KEY_PAUSE 255

#define TXT_MOUSE_BASE 256
#define TXT_MOUSE_LEFT (TXT_MOUSE_BASE + 0)
#define TXT_MOUSE_RIGHT (TXT_MOUSE_BASE + 1)
#define TXT_MOUSE_MIDDLE (TXT_MOUSE_BASE + 2)
#define TXT_MOUSE_SCROLLUP (TXT_MOUSE_BASE + 3)
#define TXT_MOUSE_SCROLLDOWN (TXT_MOUSE_BASE + 4)
#define TXT_MAX_MOUSE_BUTTONS 16

// Typed characters from U+0080 up arrive as code point + this (U+0080 is 512).
#define TXT_UNICODE_OFFSET 384
#define TXT_UNICODE_BASE 512

#define TXT_KEY_TO_MOUSE_BUTTON(x)                                                                 \
    ((x) >= TXT_MOUSE_BASE && (x) < TXT_MOUSE_BASE + TXT_MAX_MOUSE_BUTTONS ? (x)-TXT_MOUSE_BASE    \
                                                                           : -1)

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
                      // Enter, Escape, Backspace and the main block's Left,
                      // Right, Home, End and Delete
} txt_input_mode_t;

// Sees every SDL event before the toolkit; a non-zero result consumes it.
typedef int (*TxtSDLEventCallbackFunc)(SDL_Event *event, void *user_data);

// The window that shows the screen (valid while the screen is running).
extern SDL_Window *TXT_SDLWindow;

// Opens the window and the 80x25 screen. 1 on success, 0 on failure.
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

// Selects how key presses are reported; text mode turns on SDL's text input.
void TXT_SetInputMode(txt_input_mode_t mode);

// 1 while either key of the modifier is held.
int TXT_GetModifierState(txt_modifier_t mod);

// The text cell under the mouse pointer.
void TXT_GetMousePosition(int *x, int *y);

// Installs (or, with a null callback, removes) the raw event hook.
void TXT_SDL_SetEventCallback(TxtSDLEventCallbackFunc callback, void *user_data);

// Writes a short upper-case name of the key into buf.
void TXT_GetKeyDescription(int key, char *buf, size_t buf_len);

// 1 when any cell of the screen has its blink bit set.
int TXT_ScreenHasBlinkingChars(void);

// Waits for an event, at most timeout ms (0: no limit) and not beyond the
// next blink change.
void TXT_Sleep(int timeout);

#endif
