#include "txt_sdl.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "i_platform.h"
#include "txt_blink.h"
#include "txt_font_data.h"
#include "txt_x11.h"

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
// the window opens with the title already set
std::string window_title;
std::unique_ptr<SDL_Surface, SDLDeleter<SDL_FreeSurface>> screenbuffer;
// The surface in the renderer's format, made once per screen size; only
// the cell rows that changed are converted into it.
std::unique_ptr<SDL_Texture, SDLDeleter<SDL_DestroyTexture>> screentexture;
const txt_font_t *font = nullptr;
int screen_image_w = 0;
int screen_image_h = 0;
// the application's name on the desktop (WM_CLASS on X11); empty: SDL's
std::string window_class;
// whether the next window opens full screen, and who hears of a toggle
bool start_fullscreen = false;
void (*fullscreen_handler)(bool fullscreen) = nullptr;

// What each cell of the surface shows: character, foreground and background
// after the blink rule, so that an update re-renders only cells whose look
// changed (a blink flip changes the look).
constexpr uint16_t kNotRendered = 0xffff;
std::array<uint16_t, kCells> rendered_cells;

// Eight glyph pixels from a byte of glyph bits, as surface and as texture
// pixel masks (all ones where the bit is set), so that a cell is drawn by
// masking instead of bit by bit.
template <typename T> constexpr std::array<std::array<T, 8>, 256> MakePixelMasks()
{
    std::array<std::array<T, 8>, 256> masks{};
    for (unsigned int bits = 0; bits < 256; ++bits)
    {
        for (unsigned int px = 0; px < 8; ++px)
        {
            masks[bits][px] = (bits >> px) & 1 ? static_cast<T>(~T{0}) : T{0};
        }
    }
    return masks;
}
constexpr auto byte_masks = MakePixelMasks<uint8_t>();
constexpr auto texel_masks = MakePixelMasks<Uint32>();

// The texture's pixel value of each palette index.
std::array<Uint32, 16> texture_colors;
SDL_PixelFormatEnum texture_format = SDL_PIXELFORMAT_ARGB8888;

// Cell rows rendered into the surface but not yet converted into the
// texture; a palette change marks them all.
std::array<bool, TXT_SCREEN_H> dirty_rows;

// Set when the window may have lost what it showed (exposed, resized,
// restored), so that the next update presents even an unchanged screen.
// Set from SDL's event watch, which may run on another thread.
std::atomic<bool> present_needed{false};

int WatchWindowEvents(void *, SDL_Event *event)
{
    if (event->type != SDL_WINDOWEVENT)
    {
        return 0;
    }
    switch (event->window.event)
    {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        present_needed = true;
        break;
    default:
        break;
    }
    return 0;
}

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

    return (chosen == nullptr || chosen[0] == '\0') && TXT_DriverShowsNoWindow();
}

// The bits of row gy of glyph c, pixel 0 in bit 0. The glyph widths are
// constants here, so that the compiler can unroll the pixel loops.
template <unsigned int W>
unsigned int GlyphRow(const uint8_t *data, unsigned int h, unsigned int c, unsigned int gy)
{
    const size_t bit = (static_cast<size_t>(c) * h + gy) * W;
    const uint8_t *p = data + bit / 8;

    if constexpr (W == 16)
    {
        return p[0] | static_cast<unsigned int>(p[1]) << 8;
    }
    else
    {
        return (p[0] >> (bit % 8)) & ((1u << W) - 1);
    }
}

// v in every lane of a machine word.
template <typename Word, typename T> Word Replicate(T v)
{
    Word word = 0;
    for (size_t lane = 0; lane < sizeof(Word) / sizeof(T); ++lane)
    {
        word = static_cast<Word>(word << (8 * sizeof(T)) | v);
    }
    return word;
}

// Writes the W pixels of a glyph row: bg, with flip xored in where the
// glyph is set; a machine word at a time.
template <unsigned int W, typename T>
void ExpandRow(const std::array<std::array<T, 8>, 256> &masks, unsigned int bits, T bg, T flip,
               T *out)
{
    constexpr unsigned int chunk_pixels = std::min(W, 8u);
    using Word = std::conditional_t<(chunk_pixels * sizeof(T) >= 8), uint64_t, uint32_t>;
    constexpr unsigned int word_pixels = sizeof(Word) / sizeof(T);
    const Word bg_word = Replicate<Word>(bg), flip_word = Replicate<Word>(flip);

    for (unsigned int chunk = 0; chunk < (W + 7) / 8; ++chunk, bits >>= 8, out += 8)
    {
        const T *m = masks[bits & 0xff].data();
        for (unsigned int px = 0; px < chunk_pixels; px += word_pixels)
        {
            Word mask;
            memcpy(&mask, m + px, sizeof(mask));
            const Word pixels = bg_word ^ (mask & flip_word);
            memcpy(out + px, &pixels, sizeof(pixels));
        }
    }
}

template <unsigned int W> void RenderCellOfWidth(int x, int y, uint16_t look)
{
    const unsigned int h = font->h;
    const uint8_t fg = (look >> 8) & 0x0f, bg = look >> 12;
    SDL_Surface *s = screenbuffer.get();
    auto *row = static_cast<uint8_t *>(s->pixels) + static_cast<size_t>(y) * h * s->pitch +
                static_cast<size_t>(x) * W;

    for (unsigned int gy = 0; gy < h; ++gy, row += s->pitch)
    {
        ExpandRow<W, uint8_t>(byte_masks, GlyphRow<W>(font->data, h, look & 0xff, gy), bg,
                              static_cast<uint8_t>(fg ^ bg), row);
    }
}

// Calls f with the font's glyph width as a compile-time constant, so that
// the pixel loops are built for each width the fonts have.
template <typename F> void WithFontWidth(F f)
{
    switch (font->w)
    {
    case 4:
        f(std::integral_constant<unsigned int, 4>{});
        break;
    case 8:
        f(std::integral_constant<unsigned int, 8>{});
        break;
    default:
        f(std::integral_constant<unsigned int, 16>{});
        break;
    }
}

void RenderCell(int x, int y, uint16_t look)
{
    WithFontWidth([&](auto width) { RenderCellOfWidth<width()>(x, y, look); });
    dirty_rows[y] = true;
}

void MapPaletteToTexture(void)
{
    std::unique_ptr<SDL_PixelFormat, SDLDeleter<SDL_FreeFormat>> format(
        SDL_AllocFormat(texture_format));
    const SDL_Palette *palette = screenbuffer->format->palette;

    for (size_t i = 0; i < texture_colors.size(); ++i)
    {
        const SDL_Color &c = palette->colors[i];
        texture_colors[i] = format != nullptr ? SDL_MapRGBA(format.get(), c.r, c.g, c.b, c.a) : 0;
    }
}

// Writes the texture pixels of cell rows first to last - 1 from the looks
// the surface was rendered with: the same pixels as the surface's, taken
// through the palette.
template <unsigned int W> void ConvertRowsOfWidth(int first, int last, uint8_t *pixels, int pitch)
{
    const unsigned int h = font->h;
    const uint8_t *data = font->data;
    const std::array<Uint32, 16> colors = texture_colors;

    for (int cy = first; cy < last; ++cy)
    {
        for (unsigned int gy = 0; gy < h; ++gy, pixels += pitch)
        {
            auto *out = reinterpret_cast<Uint32 *>(pixels);
            for (int cx = 0; cx < TXT_SCREEN_W; ++cx, out += W)
            {
                uint16_t look = rendered_cells[cy * TXT_SCREEN_W + cx];
                // never rendered: the surface's initial zeros
                look = look == kNotRendered ? 0 : look;
                const Uint32 bg = colors[look >> 12];
                ExpandRow<W, Uint32>(texel_masks, GlyphRow<W>(data, h, look & 0xff, gy), bg,
                                     colors[(look >> 8) & 0x0f] ^ bg, out);
            }
        }
    }
}

void ConvertRows(int first, int last)
{
    const int h = static_cast<int>(font->h);
    const SDL_Rect band = {0, first * h, screenbuffer->w, (last - first) * h};
    void *pixels;
    int pitch;

    if (SDL_LockTexture(screentexture.get(), &band, &pixels, &pitch) != 0)
    {
        return;
    }
    auto *out = static_cast<uint8_t *>(pixels);
    WithFontWidth([&](auto width) { ConvertRowsOfWidth<width()>(first, last, out, pitch); });
    SDL_UnlockTexture(screentexture.get());
}

// Converts every run of dirty rows; false when none was dirty.
bool ConvertDirtyRows(void)
{
    bool any = false;

    for (int y = 0; y < TXT_SCREEN_H;)
    {
        if (!dirty_rows[y])
        {
            ++y;
            continue;
        }
        int end = y;
        while (end < TXT_SCREEN_H && dirty_rows[end])
        {
            dirty_rows[end++] = false;
        }
        ConvertRows(y, end);
        any = true;
        y = end;
    }
    return any;
}

void PresentTexture(void)
{
    int out_w, out_h;

    if (SDL_GetRendererOutputSize(renderer.get(), &out_w, &out_h) != 0)
    {
        return;
    }
    SDL_Rect dest = TXT_ScreenDestRect(out_w, out_h, screenbuffer->w, screenbuffer->h);
    SDL_RenderClear(renderer.get());
    SDL_RenderCopy(renderer.get(), screentexture.get(), nullptr, &dest);
    SDL_RenderPresent(renderer.get());
}

// The format a texture made from the 8-bit surface would get: the
// renderer's first 32-bit format without alpha.
SDL_PixelFormatEnum ChooseTextureFormat(void)
{
    SDL_RendererInfo info;

    if (SDL_GetRendererInfo(renderer.get(), &info) == 0)
    {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        {
            const Uint32 f = info.texture_formats[i];
            if (!SDL_ISPIXELFORMAT_FOURCC(f) && !SDL_ISPIXELFORMAT_ALPHA(f) &&
                SDL_BYTESPERPIXEL(f) == 4)
            {
                return static_cast<SDL_PixelFormatEnum>(f);
            }
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

bool CreateSurface(void)
{
    std::unique_ptr<SDL_Palette, SDLDeleter<SDL_FreePalette>> palette(SDL_AllocPalette(16));
    const int w = static_cast<int>(font->w) * TXT_SCREEN_W;
    const int h = static_cast<int>(font->h) * TXT_SCREEN_H;

    screenbuffer.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8));
    if (screenbuffer == nullptr || palette == nullptr ||
        SDL_SetPaletteColors(palette.get(), ega_colors, 0, 16) != 0 ||
        SDL_SetSurfacePalette(screenbuffer.get(), palette.get()) != 0)
    {
        return false;
    }
    // the scale quality is taken when a texture is made: whole-number
    // scales of sharp glyphs
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    texture_format = ChooseTextureFormat();
    screentexture.reset(
        SDL_CreateTexture(renderer.get(), texture_format, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (screentexture == nullptr)
    {
        return false;
    }
    SDL_SetTextureBlendMode(screentexture.get(), SDL_BLENDMODE_NONE);
    MapPaletteToTexture();
    return true;
}

// SDL's software renderer, unless the user's SDL_RENDER_DRIVER names
// another (a hint of normal priority gives way to the environment): for a
// text screen it shows the first frame sooner and blinks at a tenth of the
// CPU and memory of OpenGL, which is mostly a software rasteriser anyway.
// Without framebuffer acceleration off, SDL on X11 would still present its
// frames through an OpenGL texture.
void PreferSoftwareRenderer(void)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// SDL's X11 driver reads the windows' class from the environment only, as
// video starts; the variable is put back at once, so that a game setup
// starts does not take setup's class for its own. The user's own value
// wins.
int InitVideoWithClass(void)
{
    constexpr const char *kClassVariable = "SDL_VIDEO_X11_WMCLASS";
    const char *user = getenv(kClassVariable);
    const std::optional<std::string> saved =
        user != nullptr ? std::optional<std::string>(user) : std::nullopt;

    if (!window_class.empty() && !saved)
    {
        setenv(kClassVariable, window_class.c_str(), 1);
        SDL_SetHint(SDL_HINT_APP_NAME, window_class.c_str());
    }
    const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (!saved)
    {
        unsetenv(kClassVariable);
    }
    return result;
}

// The display's horizontal DPI, 0 when it does not say.
float WindowDpi(void)
{
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(TXT_SDLWindow);
    return display >= 0 && SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) == 0 ? dpi : 0;
}

// Twice the size on a high-DPI display that does not scale windows itself;
// the font stays the one chosen for the first size, drawn at a whole scale.
void FitWindowToDpi(const txt_font_t *chosen, int out_w, int out_h)
{
    const int scale =
        TXT_WindowScale(chosen, WindowDpi(), out_w, out_h, screen_image_w, screen_image_h);
    if (scale > 1)
    {
        SDL_SetWindowSize(TXT_SDLWindow, screen_image_w * scale, screen_image_h * scale);
    }
}

// The window, renderer and surface for the chosen font; false when any of
// them cannot be made.
bool OpenScreen(const txt_font_t *chosen)
{
    // any size: the screen is drawn at the largest whole scale that fits
    Uint32 flags = SDL_WINDOW_RESIZABLE | (chosen == &highdpi_font ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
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
    SDL_SetWindowMinimumSize(TXT_SDLWindow, screen_image_w, screen_image_h);
    PreferSoftwareRenderer();
    renderer.reset(SDL_CreateRenderer(TXT_SDLWindow, -1, 0));
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer.get(), &out_w, &out_h) != 0)
    {
        return false;
    }
    font = TXT_FontForOutput(chosen, out_w, out_h);
    FitWindowToDpi(chosen, out_w, out_h);
    // full screen only once the font is chosen for the window's own size
    if (start_fullscreen)
    {
        SDL_SetWindowFullscreen(TXT_SDLWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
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

int TXT_WindowScale(const txt_font_t *chosen, float dpi, int out_w, int out_h, int window_w,
                    int window_h)
{
    constexpr float kDoubleDpi = 192;
    const bool desktop_scales = out_w >= 2 * window_w && out_h >= 2 * window_h;
    return chosen == &highdpi_font && dpi >= kDoubleDpi && !desktop_scales ? 2 : 1;
}

SDL_Rect TXT_ScreenDestRect(int out_w, int out_h, int surface_w, int surface_h)
{
    const int scale =
        surface_w > 0 && surface_h > 0 ? std::max(1, std::min(out_w / surface_w, out_h / surface_h))
                                       : 1;
    const int w = surface_w * scale, h = surface_h * scale;
    return {(out_w - w) / 2, (out_h - h) / 2, w, h};
}

void TXT_ToggleFullscreen(void)
{
    if (TXT_SDLWindow != nullptr)
    {
        SDL_SetWindowFullscreen(TXT_SDLWindow,
                                TXT_IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        present_needed = true;
        if (fullscreen_handler != nullptr)
        {
            fullscreen_handler(TXT_IsFullscreen());
        }
    }
}

void TXT_SetStartFullscreen(bool fullscreen)
{
    start_fullscreen = fullscreen;
}

void TXT_SetFullscreenHandler(void (*handler)(bool fullscreen))
{
    fullscreen_handler = handler;
}

bool TXT_IsFullscreen(void)
{
    return TXT_SDLWindow != nullptr &&
           (SDL_GetWindowFlags(TXT_SDLWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool TXT_DriverShowsNoWindow(void)
{
    const char *driver = SDL_GetCurrentVideoDriver();

    // "evdev" is SDL's dummy driver with keyboard input from the console
    return driver != nullptr && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0 ||
                                 strcmp(driver, "evdev") == 0);
}

void TXT_SDL_Stop(void)
{
    SDL_DelEventWatch(WatchWindowEvents, nullptr);
    screentexture.reset();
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
    TXT_ReleaseX11();
}

bool TXT_SDL_Start(void)
{
    TXT_IgnoreWakeUpsToGoneWindows();
    if (InitVideoWithClass() != 0)
    {
        TXT_ReleaseX11();
        return false;
    }
    if (ShowsNothing())
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        TXT_ReleaseX11();
        return false;
    }
    if (!OpenScreen(ChooseFontFromSystem()))
    {
        TXT_SDL_Stop();
        return false;
    }
    rendered_cells.fill(kNotRendered);
    dirty_rows.fill(true);
    SDL_AddEventWatch(WatchWindowEvents, nullptr);
    return true;
}

void TXT_SDL_Present(const unsigned char *screen, int x1, int y1, int x2, int y2)
{
    if (screenbuffer == nullptr)
    {
        return;
    }
    const uint32_t ticks = TXT_GetTicks();

    SDL_LockSurface(screenbuffer.get());
    for (int cy = y1; cy < y2; ++cy)
    {
        for (int cx = x1; cx < x2; ++cx)
        {
            const int i = cy * TXT_SCREEN_W + cx;
            const uint16_t look = TXT_CellLook(screen[2 * i], screen[2 * i + 1], ticks);
            if (rendered_cells[i] != look)
            {
                RenderCell(cx, cy, look);
                rendered_cells[i] = look;
            }
        }
    }
    SDL_UnlockSurface(screenbuffer.get());
    // an unchanged screen is on the window already, unless the window lost it
    const bool changed = ConvertDirtyRows();
    const bool lost = present_needed.exchange(false);
    if (changed || lost)
    {
        PresentTexture();
    }
}

void TXT_SDL_SetColor(txt_color_t color, int r, int g, int b)
{
    if (screenbuffer == nullptr)
    {
        return;
    }
    const SDL_Color c = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 0xff};
    SDL_SetPaletteColors(screenbuffer->format->palette, &c, static_cast<int>(color), 1);
    MapPaletteToTexture();
    dirty_rows.fill(true);
}

void TXT_SDL_SetTitle(const char *title)
{
    window_title = title;
    if (TXT_SDLWindow != nullptr)
    {
        SDL_SetWindowTitle(TXT_SDLWindow, title);
    }
}

char *TXT_SDL_GetClipboard(void)
{
    if (!SDL_HasClipboardText())
    {
        return nullptr;
    }
    // SDL's copy is freed with SDL_free; the caller frees with free
    std::unique_ptr<char, SDLDeleter<SDL_free>> text(SDL_GetClipboardText());
    return text != nullptr ? strdup(text.get()) : nullptr;
}

bool TXT_SDL_SetClipboard(const char *text)
{
    return SDL_SetClipboardText(text) == 0;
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

void TXT_SetWindowClass(const char *name)
{
    window_class = name != nullptr ? name : "";
}
