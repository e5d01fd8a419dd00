#include "txt_sdl.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "txt_test_harness.h"

namespace
{

using namespace txt_test;

// Every pixel of text cell (x, y) in the surface.
bool CellPixelsAre(int x, int y, int index)
{
    const txt_font_t *font = TXT_GetFont();
    for (unsigned int py = 0; py < font->h; ++py)
    {
        for (unsigned int px = 0; px < font->w; ++px)
        {
            if (txt_test::SurfacePixel(x * font->w + px, y * font->h + py) != index)
            {
                return false;
            }
        }
    }
    return true;
}

// Whether the glyph of c has pixel (px, py) set, read from the font in use.
bool GlyphBit(unsigned char c, unsigned int px, unsigned int py)
{
    const txt_font_t *font = TXT_GetFont();
    size_t bit = (static_cast<size_t>(c) * font->h + py) * font->w + px;
    return (font->data[bit / 8] >> (bit % 8)) & 1;
}

// Cell (x, y) shows glyph c in palette index fg on bg.
void ExpectGlyph(int x, int y, unsigned char c, int fg, int bg)
{
    const txt_font_t *font = TXT_GetFont();
    for (unsigned int py = 0; py < font->h; ++py)
    {
        for (unsigned int px = 0; px < font->w; ++px)
        {
            int expected = GlyphBit(c, px, py) ? fg : bg;
            ASSERT_EQ(txt_test::SurfacePixel(x * font->w + px, y * font->h + py), expected)
                << "pixel " << px << "," << py;
        }
    }
}

// The colour the window shows at pixel (px, py) after the last update.
SDL_Color PresentedColor(int px, int py)
{
    SDL_Renderer *renderer = SDL_GetRenderer(TXT_SDLWindow);
    SDL_Rect rect = {px, py, 1, 1};
    Uint32 pixel = 0;
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA8888, &pixel, 4), 0)
        << SDL_GetError();
    return {static_cast<Uint8>(pixel >> 24), static_cast<Uint8>(pixel >> 16),
            static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel)};
}

std::string ColorText(SDL_Color c)
{
    char buf[16];
    snprintf(buf, sizeof(buf), "%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

void SetCell(int x, int y, unsigned char c, unsigned char attr)
{
    unsigned char *cell = TXT_GetScreenData() + 2 * (y * TXT_SCREEN_W + x);
    cell[0] = c;
    cell[1] = attr;
}

TEST(TxtFontChoice, FollowsTheVariableTheDisplayAndTheOutput)
{
    const struct
    {
        const char *requested;
        int display_w, display_h; // 0: the display mode is unknown
        bool large_text;
        int out_w, out_h; // 0: the output has the window's size
        int window_w, window_h;
        const txt_font_t *font;
        SDL_Rect dest;
    } cases[] = {
        {"large", 600, 480, false, 0, 0, 1280, 800, &large_font, {0, 0, 1280, 800}},
        {"small", 1920, 1080, true, 0, 0, 320, 200, &small_font, {0, 0, 320, 200}},
        {"normal", 1920, 1080, true, 0, 0, 640, 400, &normal_font, {0, 0, 640, 400}},
        {"normal-highdpi", 600, 480, false, 1280, 800, 640, 400, &large_font, {0, 0, 1280, 800}},
        // names match exactly or not at all
        {"Large", 1920, 1080, false, 0, 0, 640, 400, &normal_font, {0, 0, 640, 400}},
        {"huge", 600, 480, false, 0, 0, 320, 200, &small_font, {0, 0, 320, 200}},
        {"", 1920, 1080, true, 0, 0, 1280, 800, &large_font, {0, 0, 1280, 800}},
        {nullptr, 600, 480, false, 0, 0, 320, 200, &small_font, {0, 0, 320, 200}},
        {nullptr, 640, 479, true, 0, 0, 320, 200, &small_font, {0, 0, 320, 200}},
        {nullptr, 640, 480, false, 0, 0, 640, 400, &normal_font, {0, 0, 640, 400}},
        {nullptr, 1920, 1080, false, 0, 0, 640, 400, &normal_font, {0, 0, 640, 400}},
        {nullptr, 1920, 1080, true, 0, 0, 1280, 800, &large_font, {0, 0, 1280, 800}},
        {nullptr, 0, 0, false, 0, 0, 640, 400, &normal_font, {0, 0, 640, 400}},
        // a high-DPI output: the large font when it fits, else centred
        {nullptr, 1920, 1080, false, 1280, 800, 640, 400, &large_font, {0, 0, 1280, 800}},
        {nullptr, 1920, 1080, false, 960, 600, 640, 400, &normal_font, {160, 100, 640, 400}},
        {nullptr, 1920, 1080, false, 1280, 799, 640, 400, &normal_font, {320, 199, 640, 400}},
        // a larger output: the largest whole scale that fits, centred
        {nullptr, 1920, 1080, false, 2561, 1601, 640, 400, &large_font, {0, 0, 2560, 1600}},
        {"normal", 1920, 1080, false, 1920, 1080, 640, 400, &normal_font, {320, 140, 1280, 800}},
        {"normal", 1920, 1080, false, 1919, 1200, 640, 400, &normal_font, {319, 200, 1280, 800}},
        {"small", 1920, 1080, false, 1920, 1080, 320, 200, &small_font, {160, 40, 1600, 1000}},
        // only the high-DPI choice looks at the output
        {"normal", 1920, 1080, false, 1280, 800, 640, 400, &normal_font, {0, 0, 1280, 800}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(std::string(c.requested ? c.requested : "(unset)") + " " +
                     std::to_string(c.display_w) + "x" + std::to_string(c.display_h) +
                     (c.large_text ? " large text" : "") + " output " + std::to_string(c.out_w) +
                     "x" + std::to_string(c.out_h));
        SDL_DisplayMode mode = {};
        mode.w = c.display_w;
        mode.h = c.display_h;
        const txt_font_t *chosen =
            TXT_ChooseFont(c.requested, c.display_w > 0 ? &mode : nullptr, c.large_text);
        int window_w = static_cast<int>(chosen->w) * 80,
            window_h = static_cast<int>(chosen->h) * 25;
        EXPECT_EQ(window_w, c.window_w);
        EXPECT_EQ(window_h, c.window_h);

        int out_w = c.out_w > 0 ? c.out_w : window_w, out_h = c.out_h > 0 ? c.out_h : window_h;
        const txt_font_t *font = TXT_FontForOutput(chosen, out_w, out_h);
        EXPECT_EQ(font, c.font) << font->name;
        SDL_Rect dest = TXT_ScreenDestRect(out_w, out_h, font->w * 80, font->h * 25);
        EXPECT_EQ(dest.x, c.dest.x);
        EXPECT_EQ(dest.y, c.dest.y);
        EXPECT_EQ(dest.w, c.dest.w);
        EXPECT_EQ(dest.h, c.dest.h);
    }
}

TEST(TxtWindowScale, AHighDpiDisplayDoublesTheAutomaticChoiceOnce)
{
    const struct
    {
        const char *requested; // TEXTSCREEN_FONT
        float dpi;             // 0: the display does not say
        int drawable;          // the output's size in window sizes
        int window_w, window_h;
        const txt_font_t *font;
    } cases[] = {
        {nullptr, 0, 1, 640, 400, &normal_font},
        {nullptr, 96, 1, 640, 400, &normal_font},
        {nullptr, 191.9f, 1, 640, 400, &normal_font},
        // the normal font at scale 2
        {nullptr, 192, 1, 1280, 800, &normal_font},
        {nullptr, 288, 1, 1280, 800, &normal_font},
        {"normal-highdpi", 192, 1, 1280, 800, &normal_font},
        // the desktop doubles the window already: the large font, not twice
        {nullptr, 0, 2, 640, 400, &large_font},
        {nullptr, 192, 2, 640, 400, &large_font},
        // a font the user chose keeps its size
        {"normal", 192, 1, 640, 400, &normal_font},
        {"small", 288, 1, 320, 200, &small_font},
        {"large", 192, 1, 1280, 800, &large_font},
        {"normal", 0, 2, 640, 400, &normal_font},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(std::string(c.requested ? c.requested : "(unset)") + " " +
                     std::to_string(c.dpi) + " DPI, drawable x" + std::to_string(c.drawable));
        SDL_DisplayMode mode = {};
        mode.w = 3840;
        mode.h = 2160;
        const txt_font_t *chosen = TXT_ChooseFont(c.requested, &mode, 0);
        const int w = static_cast<int>(chosen->w) * 80, h = static_cast<int>(chosen->h) * 25;
        const int out_w = w * c.drawable, out_h = h * c.drawable;
        const int scale = TXT_WindowScale(chosen, c.dpi, out_w, out_h, w, h);
        EXPECT_EQ(w * scale, c.window_w);
        EXPECT_EQ(h * scale, c.window_h);
        EXPECT_EQ(TXT_FontForOutput(chosen, out_w, out_h), c.font);
    }
}

TEST(TxtInit, OpensTheWindowForTheChosenFont)
{
    int auto_w, auto_h;
    const txt_font_t *auto_font;
    bool auto_highdpi;
    {
        ScopedScreen automatic(nullptr);
        ASSERT_TRUE(automatic.ok());
        SDL_GetWindowSize(TXT_SDLWindow, &auto_w, &auto_h);
        auto_font = TXT_GetFont();
        auto_highdpi = (SDL_GetWindowFlags(TXT_SDLWindow) & SDL_WINDOW_ALLOW_HIGHDPI) != 0;
    }
    const struct
    {
        const char *name;
        int window_w, window_h;
        const txt_font_t *font;
        bool highdpi;
    } cases[] = {
        {"large", 1280, 800, &large_font, false},
        {"small", 320, 200, &small_font, false},
        {"normal", 640, 400, &normal_font, false},
        // the dummy output is no larger than the window
        {"normal-highdpi", 640, 400, &normal_font, true},
        {"Large", auto_w, auto_h, auto_font, auto_highdpi},
        {"bogus", auto_w, auto_h, auto_font, auto_highdpi},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedScreen screen(c.name);
        ASSERT_TRUE(screen.ok()) << SDL_GetError();
        int w, h;
        SDL_GetWindowSize(TXT_SDLWindow, &w, &h);
        EXPECT_EQ(w, c.window_w);
        EXPECT_EQ(h, c.window_h);
        EXPECT_EQ(TXT_GetFont(), c.font);
        SDL_Surface *surface = TXT_GetScreenSurface();
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->w, static_cast<int>(c.font->w) * 80);
        EXPECT_EQ(surface->h, static_cast<int>(c.font->h) * 25);
        EXPECT_EQ(surface->format->BitsPerPixel, 8);
        EXPECT_EQ((SDL_GetWindowFlags(TXT_SDLWindow) & SDL_WINDOW_ALLOW_HIGHDPI) != 0, c.highdpi);
        // resizable: the screen is drawn at the scale that fits
        EXPECT_NE(SDL_GetWindowFlags(TXT_SDLWindow) & SDL_WINDOW_RESIZABLE, 0u);
    }
}

TEST(TxtInit, ADriverThatShowsNothingCountsOnlyWhenChosen)
{
    // in a child: SDL's search for a display keeps what it loaded
    RunIsolated(
        []
        {
            ScopedEnv display("DISPLAY", nullptr);
            ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
            {
                // SDL falls back on its off-screen driver
                ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
                EXPECT_EQ(TXT_Init(), 0);
                EXPECT_EQ(TXT_SDLWindow, nullptr);
            }
            for (const char *chosen : {"dummy", "offscreen"})
            {
                ScopedEnv driver("SDL_VIDEODRIVER", chosen);
                EXPECT_EQ(TXT_Init(), 1) << chosen;
                TXT_Shutdown();
            }
        });
}

TEST(TxtUpdateScreen, DrawsGlyphsUprightInEveryFont)
{
    // blocks whose lit pixels are known without reading the font: full,
    // lower, left, right and upper half
    const struct
    {
        unsigned char c;
        bool (*lit)(unsigned int px, unsigned int py, unsigned int w, unsigned int h);
    } blocks[] = {
        {0xdb, [](unsigned, unsigned, unsigned, unsigned) { return true; }},
        {0xdc, [](unsigned, unsigned py, unsigned, unsigned h) { return py >= h / 2; }},
        {0xdd, [](unsigned px, unsigned, unsigned w, unsigned) { return px < w / 2; }},
        {0xde, [](unsigned px, unsigned, unsigned w, unsigned) { return px >= w / 2; }},
        {0xdf, [](unsigned, unsigned py, unsigned, unsigned h) { return py < h / 2; }},
    };
    for (const char *name : {"small", "normal", "large"})
    {
        SCOPED_TRACE(name);
        ScopedScreen screen(name);
        ASSERT_TRUE(screen.ok());
        for (int i = 0; i < 5; ++i)
        {
            SetCell(10 + i, 7, blocks[i].c, 0x1e);
        }
        TXT_UpdateScreen();
        const txt_font_t *font = TXT_GetFont();
        for (int i = 0; i < 5; ++i)
        {
            for (unsigned int py = 0; py < font->h; ++py)
            {
                for (unsigned int px = 0; px < font->w; ++px)
                {
                    const int expected =
                        blocks[i].lit(px, py, font->w, font->h) ? TXT_COLOR_YELLOW : TXT_COLOR_BLUE;
                    ASSERT_EQ(SurfacePixel((10 + i) * font->w + px, 7 * font->h + py), expected)
                        << "glyph " << int{blocks[i].c} << " pixel " << px << "," << py;
                }
            }
        }
    }
}

// The window shows exactly the surface, taken through its palette.
void ExpectWindowShowsTheSurface()
{
    SDL_Surface *surface = TXT_GetScreenSurface();
    std::vector<Uint32> shown(static_cast<size_t>(surface->w) * surface->h);
    ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(TXT_SDLWindow), nullptr,
                                   SDL_PIXELFORMAT_RGBA8888, shown.data(), surface->w * 4),
              0)
        << SDL_GetError();
    for (int py = 0; py < surface->h; ++py)
    {
        for (int px = 0; px < surface->w; ++px)
        {
            const SDL_Color c = txt_test::PaletteColor(SurfacePixel(px, py));
            const Uint32 expected = static_cast<Uint32>(c.r) << 24 | c.g << 16 | c.b << 8 | 0xff;
            ASSERT_EQ(shown[static_cast<size_t>(py) * surface->w + px], expected)
                << "pixel " << px << "," << py;
        }
    }
}

TEST(TxtUpdateScreen, TheWindowFollowsChangedRowsAndPaletteChanges)
{
    for (const char *name : {"small", "normal", "large"})
    {
        SCOPED_TRACE(name);
        ScopedScreen screen(name);
        ASSERT_TRUE(screen.ok());
        // only the top rows are drawn at first: the rest stays as it started
        for (int x = 0; x < TXT_SCREEN_W; ++x)
        {
            SetCell(x, 0, static_cast<unsigned char>('A' + x % 26), static_cast<unsigned char>(x));
            SetCell(x, 1, 0xb1, 0x17);
        }
        TXT_UpdateScreenArea(0, 0, TXT_SCREEN_W, 2);
        ExpectWindowShowsTheSurface();

        SetCell(40, 12, 0xdb, 0x4e);
        SetCell(79, 24, 'z', 0x2f);
        TXT_UpdateScreen();
        ExpectWindowShowsTheSurface();

        // one row changes, the others are shown as before
        SetCell(3, 12, 'q', 0x71);
        TXT_UpdateScreen();
        ExpectWindowShowsTheSurface();

        TXT_SetColor(TXT_COLOR_BLACK, 10, 20, 30);
        TXT_SetColor(TXT_COLOR_YELLOW, 200, 100, 0);
        TXT_UpdateScreen();
        ExpectWindowShowsTheSurface();
    }
}

TEST_F(ScreenTest, AnUnchangedScreenIsPresentedAgainOnlyAfterTheWindowLostIt)
{
    SDL_Renderer *renderer = SDL_GetRenderer(TXT_SDLWindow);
    SetCell(0, 0, ' ', 0x10);
    TXT_UpdateScreen();
    EXPECT_EQ(ColorText(PresentedColor(2, 2)), "0000A8");

    // paint over the window behind the screen's back
    SDL_SetRenderDrawColor(renderer, 0x12, 0x34, 0x56, 0xff);
    SDL_RenderClear(renderer);
    TXT_UpdateScreen();
    EXPECT_EQ(ColorText(PresentedColor(2, 2)), "123456");

    for (SDL_WindowEventID lost : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED,
                                   SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_SHOWN})
    {
        SCOPED_TRACE(static_cast<int>(lost));
        SDL_RenderClear(renderer);
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(lost);
        event.window.windowID = SDL_GetWindowID(TXT_SDLWindow);
        SDL_PushEvent(&event);
        TXT_UpdateScreen();
        EXPECT_EQ(ColorText(PresentedColor(2, 2)), "0000A8");
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(ScreenTest, StartsBlankAndStopsCleanly)
{
    const unsigned char *screen = TXT_GetScreenData();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 4000; ++i)
    {
        ASSERT_EQ(screen[i], 0) << i;
    }
    TXT_SetWindowTitle("Gorv Setup \xc3\xa9");
    EXPECT_STREQ(SDL_GetWindowTitle(TXT_SDLWindow), "Gorv Setup \xc3\xa9");

    TXT_Shutdown();
    EXPECT_EQ(TXT_GetScreenData(), nullptr);
    EXPECT_EQ(TXT_GetScreenSurface(), nullptr);
    EXPECT_EQ(TXT_SDLWindow, nullptr);
    // the operations of a stopped screen do nothing
    TXT_UpdateScreen();
    TXT_SetColor(TXT_COLOR_BLUE, 1, 2, 3);
    EXPECT_EQ(TXT_ScreenHasBlinkingChars(), 0);

    ASSERT_EQ(TXT_Init(), 1);
    EXPECT_NE(TXT_GetScreenData(), nullptr);
}

TEST_F(ScreenTest, ShowsThePaletteLevelsExactly)
{
    const char *expected[16] = {"000000", "0000A8", "00A800", "00A8A8", "A80000", "A800A8",
                                "A85400", "A8A8A8", "545454", "5454FE", "54FE54", "54FEFE",
                                "FE5454", "FE54FE", "FEFE54", "FEFEFE"};
    // row 0: full blocks in each foreground on black; row 1: spaces on each
    // background
    const txt_font_t *font = TXT_GetFont();
    for (int i = 0; i < 16; ++i)
    {
        SetCell(i, 0, 0xdb, static_cast<unsigned char>(i));
        SetCell(i, 1, ' ', static_cast<unsigned char>((i & 7) << 4));
    }
    TXT_UpdateScreen();
    const unsigned int mid_x = font->w / 2, mid_y = font->h / 2;
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(ColorText(PresentedColor(i * font->w + mid_x, mid_y)), expected[i]) << i;
        EXPECT_EQ(ColorText(PresentedColor(i * font->w + mid_x, font->h + mid_y)), expected[i & 7])
            << i;
    }
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(ColorText(txt_test::PaletteColor(i)), expected[i]) << i;
        EXPECT_EQ(txt_test::PaletteColor(i).a, 0xff);
    }
}

TEST_F(ScreenTest, BlinkingCellsShowInOddPeriodsOnly)
{
    ScopedTicks clock(250);
    SetCell(3, 2, 0xdb, 0x9e);
    SetCell(5, 2, 'A', 0x9e);
    TXT_UpdateScreen();
    EXPECT_TRUE(CellPixelsAre(3, 2, TXT_COLOR_YELLOW));
    ExpectGlyph(5, 2, 'A', TXT_COLOR_YELLOW, TXT_COLOR_BLUE);

    clock.Set(500);
    TXT_UpdateScreen();
    EXPECT_TRUE(CellPixelsAre(3, 2, TXT_COLOR_BLUE));
    EXPECT_TRUE(CellPixelsAre(5, 2, TXT_COLOR_BLUE));

    clock.Set(999);
    TXT_UpdateScreen();
    EXPECT_TRUE(CellPixelsAre(3, 2, TXT_COLOR_YELLOW));
    ExpectGlyph(5, 2, 'A', TXT_COLOR_YELLOW, TXT_COLOR_BLUE);

    // without the blink bit the background's high bit is not used
    clock.Set(1000);
    SetCell(4, 2, 0xdb, 0x1e);
    TXT_UpdateScreen();
    EXPECT_TRUE(CellPixelsAre(4, 2, TXT_COLOR_YELLOW));
}

TEST_F(ScreenTest, TellsWhetherAnythingBlinks)
{
    EXPECT_EQ(TXT_ScreenHasBlinkingChars(), 0);
    SetCell(79, 24, 'x', 0x7f);
    EXPECT_EQ(TXT_ScreenHasBlinkingChars(), 0);
    SetCell(79, 24, 'x', 0x80);
    EXPECT_EQ(TXT_ScreenHasBlinkingChars(), 1);
}

TEST_F(ScreenTest, UpdatesOnlyTheClampedArea)
{
    TXT_UpdateScreen();
    txt_test::FillScreen(' ', 0x11);
    TXT_UpdateScreenArea(-5, 20, 100, 10);
    for (int y = 0; y < 25; ++y)
    {
        for (int x = 0; x < 80; ++x)
        {
            ASSERT_TRUE(CellPixelsAre(x, y, y >= 20 ? 1 : 0)) << x << "," << y;
        }
    }

    // nothing beyond the screen, whatever the numbers
    const struct
    {
        int x, y, w, h;
    } hostile[] = {
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {79, 24, INT_MAX, INT_MAX},
        {-1, -1, 2, 2},
        {0, 0, -10, -10},
        {40, 12, 0, 0},
    };
    for (const auto &c : hostile)
    {
        TXT_UpdateScreenArea(c.x, c.y, c.w, c.h);
    }
    // only (-1, -1, 2, 2) reached a cell of the upper rows
    EXPECT_TRUE(CellPixelsAre(0, 0, 1));
    EXPECT_TRUE(CellPixelsAre(1, 1, 0));
    EXPECT_TRUE(CellPixelsAre(79, 19, 0));
    EXPECT_TRUE(CellPixelsAre(40, 12, 0));
}

TEST_F(ScreenTest, PaletteChangesShowAtTheNextUpdateAndResetOnInit)
{
    SetCell(0, 0, ' ', 0x10);
    TXT_UpdateScreen();
    EXPECT_EQ(ColorText(PresentedColor(2, 2)), "0000A8");

    TXT_SetColor(TXT_COLOR_BLUE, 4, 20, 64);
    EXPECT_EQ(ColorText(PresentedColor(2, 2)), "0000A8");
    TXT_UpdateScreen();
    EXPECT_EQ(ColorText(PresentedColor(2, 2)), "041440");

    TXT_Shutdown();
    ASSERT_EQ(TXT_Init(), 1);
    EXPECT_EQ(ColorText(txt_test::PaletteColor(TXT_COLOR_BLUE)), "0000A8");
}

} // namespace
