#ifndef TXT_SDL_H
#define TXT_SDL_H

// The window's drawing, for the window back end of the screen
// (txt_sdl_backend.h): the fonts, the font choice, the window and the
// rendered surface.

#include <cstdint>

#include <SDL.h>

#include "txt_main.h"

// A bitmap font: 256 glyphs of w x h pixels in the format of txt_font_data.h.
typedef struct
{
    const char *name;
    const uint8_t *data;
    unsigned int w;
    unsigned int h;
} txt_font_t;

extern const txt_font_t small_font;   // "small", 4x8
extern const txt_font_t normal_font;  // "normal", 8x16
extern const txt_font_t large_font;   // "large", 16x32
extern const txt_font_t highdpi_font; // "normal-highdpi": a choice, no glyphs

// The initial palette, by txt_color_t.
extern const SDL_Color ega_colors[16];

// The font TXT_Init starts from. requested is the value of TEXTSCREEN_FONT
// (may be null); a font of exactly that name wins. Otherwise mode is the
// current display mode (null when unknown) and large_text tells whether
// the desktop is scaled for large text.
const txt_font_t *TXT_ChooseFont(const char *requested, const SDL_DisplayMode *mode,
                                 int large_text);

// The font drawn once the renderer's output size is known: highdpi_font
// becomes large_font on an output of at least 1280x800, else normal_font;
// any other font stays.
const txt_font_t *TXT_FontForOutput(const txt_font_t *chosen, int out_w, int out_h);

// How many times its size a window_w x window_h window for the chosen font
// opens at, given the display's DPI (0: unknown) and the renderer's output
// size: 2 for the automatic choice (highdpi_font) on a display of at least
// 192 DPI, unless the desktop scales the window already (an output at least
// twice the window's size, where TXT_FontForOutput draws the large font);
// else 1. Any other font (TEXTSCREEN_FONT names one) keeps its size.
int TXT_WindowScale(const txt_font_t *chosen, float dpi, int out_w, int out_h, int window_w,
                    int window_h);

// Where a surface_w x surface_h image sits on an out_w x out_h output:
// centred, at the largest whole-number scale that fits (at least 1), so
// that every pixel of a glyph stays a sharp square.
SDL_Rect TXT_ScreenDestRect(int out_w, int out_h, int surface_w, int surface_h);

// Switches the window between full screen (the desktop's size) and a
// window; Alt+Enter and F11 do so.
void TXT_ToggleFullscreen(void);

// True while the window is full screen.
bool TXT_IsFullscreen(void);

// Whether the next window opens full screen (false: as a window, the
// default).
void TXT_SetStartFullscreen(bool fullscreen);

// The function told the new state (true: full screen) after each switch
// between full screen and a window; null: none.
void TXT_SetFullscreenHandler(void (*handler)(bool fullscreen));

// True when the video driver in use ("dummy", "offscreen", "evdev") shows
// no window; false also before video starts.
bool TXT_DriverShowsNoWindow(void);

// The font in use while the screen runs, else null.
const txt_font_t *TXT_GetFont(void);

// The paletted surface that the cells are rendered into (8 bits per pixel,
// font size times 80x25), as of the last update; null while the screen is
// not running. The toolkit owns it.
SDL_Surface *TXT_GetScreenSurface(void);

// The text screen's size in window coordinates (0x0 while not running).
void TXT_GetScreenImageSize(int *w, int *h);

// The name the desktop knows the next window by (its class), so that a dock
// ties it to the desktop entry of that name; null or empty: SDL's default.
// Takes effect at the next start of the window.
void TXT_SetWindowClass(const char *name);

// The window back end's drawing operations (see txt_screen_backend_t).
bool TXT_SDL_Start(void);
void TXT_SDL_Stop(void);
void TXT_SDL_Present(const unsigned char *screen, int x1, int y1, int x2, int y2);
void TXT_SDL_SetColor(txt_color_t color, int r, int g, int b);
void TXT_SDL_SetTitle(const char *title);
char *TXT_SDL_GetClipboard(void);
bool TXT_SDL_SetClipboard(const char *text);

#endif
