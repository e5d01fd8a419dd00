#include "txt_sdl.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "i_platform.h"
#include "txt_font_data.h"

const txt_font_t small_font = {"small", small_font_data, 4, 8};
const txt_font_t normal_font = {"normal", normal_font_data, 8, 16};
const txt_font_t large_font = {"large", large_font_data, 16, 32};
const txt_font_t highdpi_font = {"normal-highdpi", nullptr, 8, 16};

const SDL_Color ega_colors[16] = {
    {0x00, 0x00, 0x00, 0xff}, {0x00, 0x00, 0xa8, 0xff}, {0x00, 0xa8, 0x00, 0xff},
    {0x00, 0xa8, 0xa8, 0xff}, {0xa8, 0x00, 0x00, 0xff}, {0xa8, 0x00, 0xa8, 0xff},
    {0xa8, 0x54, 0x00, 0xff}, {0xa8, 0xa8, 0xa8, 0xff}, {0x54, 0x54, 0x54, 0xff},
    {0x54, 0x54, 0xfe, 0xff}, {0x54, 0xfe, 0x54, 0xff}, {0x54, 0xfe, 0xfe, 0xff},
    {0xfe, 0x54, 0x54, 0xff}, {0xfe, 0x54, 0xfe, 0xff}, {0xfe, 0xfe, 0x54, 0xff},
    {0xfe, 0xfe, 0xfe, 0xff},
};

SDL_Window *TXT_SDLWindow = nullptr;

namespace
{

constexpr int kCells = TXT_SCREEN_W * TXT_SCREEN_H;

// unique_ptr deleters from SDL's free functions.
template <auto free_func> struct SDLDeleter
{
    template <typename T> void operator()(T *p) const { free_func(p); }
};

std::unique_ptr<SDL_Renderer, SDLDeleter<SDL_DestroyRenderer>> renderer;
std::unique_ptr<SDL_Surface, SDLDeleter<SDL_FreeSurface>> screenbuffer;
std::vector<unsigned char> screendata;
const txt_font_t *font = nullptr;
int screen_image_w = 0;
int screen_image_h = 0;
txt_tick_source_t tick_source = SDL_GetTicks;
// kept across TXT_Init, so that a title set before the window exists shows
std::string window_title;

// What each cell of the surface shows: character, foreground and background
// after the blink rule, so that an update re-renders only cells whose look
// changed (a blink flip changes the look; a palette change needs no
// re-render at all, the palette is applied when the surface is uploaded).
constexpr uint16_t kNotRendered = 0xffff;
std::array<uint16_t, kCells> rendered_cells;

const txt_font_t *FontByName(const char *name)
{
    for (const txt_font_t *f : {&small_font, &normal_font, &large_font, &highdpi_font})
    {
        if (strcmp(f->name, name) == 0)
        {
            return f;
        }
    }
    return nullptr;
}

const txt_font_t *ChooseFontFromSystem(void)
{
    SDL_DisplayMode mode;
    bool have_mode = SDL_GetCurrentDisplayMode(0, &mode) == 0;
    return TXT_ChooseFont(getenv("TEXTSCREEN_FONT"), have_mode ? &mode : nullptr,
                          have_mode && I_UseLargeFont());
}

// True when SDL found no display and fell back on a video driver that shows
// nothing: the user would wait behind an invisible window. A driver chosen
// through SDL_VIDEODRIVER (headless tests choose "dummy") is taken as meant.
bool ShowsNothing(void)
{
    const char *chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char *driver = SDL_GetCurrentVideoDriver();

    if ((chosen != nullptr && chosen[0] != '\0') || driver == nullptr)
    {
        return false;
    }
    return strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0;
}

// The look of a cell: character in the low byte, then foreground and
// background as they are drawn now.
uint16_t CellLook(unsigned char c, unsigned char attr, uint32_t ticks)
{
    unsigned int fg = attr & 0x0f;
    unsigned int bg = attr >> 4;

    if (bg & 0x08)
    {
        bg &= 0x07;
        if ((ticks / TXT_BLINK_PERIOD) % 2 == 0)
        {
            fg = bg;
        }
    }
    return static_cast<uint16_t>(c | fg << 8 | bg << 12);
}

void RenderCell(int x, int y, uint16_t look)
{
    const unsigned int w = font->w, h = font->h;
    const uint8_t fg = (look >> 8) & 0x0f, bg = look >> 12;
    const size_t glyph_bits = static_cast<size_t>(w) * h;
    const size_t first_bit = (look & 0xff) * glyph_bits;
    SDL_Surface *s = screenbuffer.get();
    auto *row = static_cast<uint8_t *>(s->pixels) + static_cast<size_t>(y) * h * s->pitch +
                static_cast<size_t>(x) * w;

    for (unsigned int gy = 0; gy < h; ++gy, row += s->pitch)
    {
        for (unsigned int gx = 0; gx < w; ++gx)
        {
            size_t bit = first_bit + gy * w + gx;
            row[gx] = (font->data[bit / 8] >> (bit % 8)) & 1 ? fg : bg;
        }
    }
}

void PresentSurface(void)
{
    int out_w, out_h;

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::unique_ptr<SDL_Texture, SDLDeleter<SDL_DestroyTexture>> texture(
        SDL_CreateTextureFromSurface(renderer.get(), screenbuffer.get()));
    if (texture == nullptr || SDL_GetRendererOutputSize(renderer.get(), &out_w, &out_h) != 0)
    {
        return;
    }
    SDL_Rect dest = TXT_ScreenDestRect(out_w, out_h, screenbuffer->w, screenbuffer->h);
    SDL_RenderClear(renderer.get());
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &dest);
    SDL_RenderPresent(renderer.get());
}

bool CreateSurface(void)
{
    std::unique_ptr<SDL_Palette, SDLDeleter<SDL_FreePalette>> palette(SDL_AllocPalette(16));

    screenbuffer.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(font->w) * TXT_SCREEN_W,
                                                      static_cast<int>(font->h) * TXT_SCREEN_H, 8,
                                                      SDL_PIXELFORMAT_INDEX8));
    return screenbuffer != nullptr && palette != nullptr &&
           SDL_SetPaletteColors(palette.get(), ega_colors, 0, 16) == 0 &&
           SDL_SetSurfacePalette(screenbuffer.get(), palette.get()) == 0;
}

// The window, renderer and surface for the chosen font; false when any of
// them cannot be made.
bool OpenScreen(const txt_font_t *chosen)
{
    Uint32 flags = chosen == &highdpi_font ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
    int out_w, out_h;

    screen_image_w = static_cast<int>(chosen->w) * TXT_SCREEN_W;
    screen_image_h = static_cast<int>(chosen->h) * TXT_SCREEN_H;
    TXT_SDLWindow =
        SDL_CreateWindow(window_title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         screen_image_w, screen_image_h, flags);
    if (TXT_SDLWindow == nullptr)
    {
        return false;
    }
    renderer.reset(SDL_CreateRenderer(TXT_SDLWindow, -1, 0));
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer.get(), &out_w, &out_h) != 0)
    {
        return false;
    }
    font = TXT_FontForOutput(chosen, out_w, out_h);
    return CreateSurface();
}

} // namespace

const txt_font_t *TXT_ChooseFont(const char *requested, const SDL_DisplayMode *mode, int large_text)
{
    const txt_font_t *named = requested != nullptr ? FontByName(requested) : nullptr;

    if (named != nullptr)
    {
        return named;
    }
    if (mode == nullptr)
    {
        return &highdpi_font;
    }
    if (mode->w < 640 || mode->h < 480)
    {
        return &small_font;
    }
    return large_text ? &large_font : &highdpi_font;
}

const txt_font_t *TXT_FontForOutput(const txt_font_t *chosen, int out_w, int out_h)
{
    if (chosen != &highdpi_font)
    {
        return chosen;
    }
    bool large_fits = out_w >= static_cast<int>(large_font.w) * TXT_SCREEN_W &&
                      out_h >= static_cast<int>(large_font.h) * TXT_SCREEN_H;
    return large_fits ? &large_font : &normal_font;
}

SDL_Rect TXT_ScreenDestRect(int out_w, int out_h, int surface_w, int surface_h)
{
    return {(out_w - surface_w) / 2, (out_h - surface_h) / 2, surface_w, surface_h};
}

int TXT_Init(void)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return 0;
    }
    if (ShowsNothing())
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 0;
    }
    if (!OpenScreen(ChooseFontFromSystem()))
    {
        TXT_Shutdown();
        return 0;
    }
    screendata.assign(kCells * 2, 0);
    rendered_cells.fill(kNotRendered);
    return 1;
}

void TXT_Shutdown(void)
{
    screendata.clear();
    screendata.shrink_to_fit();
    screenbuffer.reset();
    renderer.reset();
    if (TXT_SDLWindow != nullptr)
    {
        SDL_DestroyWindow(TXT_SDLWindow);
        TXT_SDLWindow = nullptr;
    }
    font = nullptr;
    screen_image_w = screen_image_h = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

unsigned char *TXT_GetScreenData(void)
{
    return screendata.empty() ? nullptr : screendata.data();
}

void TXT_UpdateScreenArea(int x, int y, int w, int h)
{
    if (screenbuffer == nullptr)
    {
        return;
    }
    // in 64 bits, so that no rectangle can overflow
    const int x1 = static_cast<int>(std::clamp<long long>(x, 0, TXT_SCREEN_W));
    const int y1 = static_cast<int>(std::clamp<long long>(y, 0, TXT_SCREEN_H));
    const int x2 =
        static_cast<int>(std::clamp<long long>(static_cast<long long>(x) + w, 0, TXT_SCREEN_W));
    const int y2 =
        static_cast<int>(std::clamp<long long>(static_cast<long long>(y) + h, 0, TXT_SCREEN_H));
    const uint32_t ticks = TXT_GetTicks();

    SDL_LockSurface(screenbuffer.get());
    for (int cy = y1; cy < y2; ++cy)
    {
        for (int cx = x1; cx < x2; ++cx)
        {
            const int i = cy * TXT_SCREEN_W + cx;
            const uint16_t look = CellLook(screendata[2 * i], screendata[2 * i + 1], ticks);
            if (rendered_cells[i] != look)
            {
                RenderCell(cx, cy, look);
                rendered_cells[i] = look;
            }
        }
    }
    SDL_UnlockSurface(screenbuffer.get());
    PresentSurface();
}

void TXT_UpdateScreen(void)
{
    TXT_UpdateScreenArea(0, 0, TXT_SCREEN_W, TXT_SCREEN_H);
}

void TXT_SetColor(txt_color_t color, int r, int g, int b)
{
    const int index = static_cast<int>(color);

    if (screenbuffer == nullptr || index < 0 || index >= 16)
    {
        return;
    }
    const SDL_Color c = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 0xff};
    SDL_SetPaletteColors(screenbuffer->format->palette, &c, index, 1);
}

void TXT_SetWindowTitle(const char *title)
{
    window_title = title != nullptr ? title : "";
    if (TXT_SDLWindow != nullptr)
    {
        SDL_SetWindowTitle(TXT_SDLWindow, window_title.c_str());
    }
}

int TXT_ScreenHasBlinkingChars(void)
{
    for (size_t i = 1; i < screendata.size(); i += 2)
    {
        if (screendata[i] & 0x80)
        {
            return 1;
        }
    }
    return 0;
}

const txt_font_t *TXT_GetFont(void)
{
    return font;
}

SDL_Surface *TXT_GetScreenSurface(void)
{
    return screenbuffer.get();
}

void TXT_GetScreenImageSize(int *w, int *h)
{
    *w = screen_image_w;
    *h = screen_image_h;
}

void TXT_SetTickSource(txt_tick_source_t source)
{
    tick_source = source != nullptr ? source : SDL_GetTicks;
}

uint32_t TXT_GetTicks(void)
{
    return tick_source();
}
