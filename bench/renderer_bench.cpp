// The cost of a frame with each SDL renderer, through SDL's X11 driver on
// an Xvfb of the benchmark's own (1920x1080): an unchanged frame and one in
// which every cell changed, in the normal and the large font, in setup's
// own window and in a window switched to full screen, where the renderer
// clears and presents the whole 1920x1080 output around the image.

#include <cstdlib>
#include <string>

#include <SDL.h>

#include <benchmark/benchmark.h>

#include "textscreen.h"
#include "xvfb.h"

namespace
{

const char *const renderers[] = {"opengl", "software"};
const char *const fonts[] = {"normal", "large"};

// The screen in the renderer, font and window of the benchmark's
// arguments, for one benchmark.
class RendererScreen
{
  public:
    explicit RendererScreen(benchmark::State &state)
    {
        static XServer server(XVFB_BINARY, "1920x1080x24");
        const bool full_screen = state.range(2) != 0;
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", renderers[state.range(0)], 1);
        // the software renderer's own window surface, not one drawn by OpenGL
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        setenv("TEXTSCREEN_FONT", fonts[state.range(1)], 1);
        ok_ = !server.display().empty() && TXT_Init() != 0;
        if (ok_ && full_screen)
        {
            ok_ = SDL_SetWindowFullscreen(TXT_SDLWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
            // let the window manager's resize arrive before the timing
            SDL_Delay(200);
            SDL_PumpEvents();
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL_GetRenderer(TXT_SDLWindow), &info);
        state.SetLabel(std::string(info.name != nullptr ? info.name : "?") + " " +
                       fonts[state.range(1)] + (full_screen ? " full screen" : " window"));
        if (!ok_)
        {
            state.SkipWithError("no screen on Xvfb");
        }
    }
    ~RendererScreen()
    {
        TXT_Shutdown();
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    }
    RendererScreen(const RendererScreen &) = delete;
    RendererScreen &operator=(const RendererScreen &) = delete;

    bool ok() const { return ok_; }

  private:
    bool ok_;
};

// Every cell holds c in yellow on blue.
void SetAllCells(unsigned char c)
{
    unsigned char *screen = TXT_GetScreenData();
    for (int i = 0; i < 2 * TXT_SCREEN_W * TXT_SCREEN_H; i += 2)
    {
        screen[i] = c;
        screen[i + 1] = 0x1e;
    }
}

// An unchanged frame, or one in which every cell changed.
void BM_Frame(benchmark::State &state)
{
    RendererScreen screen(state);
    const bool all_changed = state.range(3) != 0;
    if (!screen.ok())
    {
        return;
    }
    unsigned char c = 'A';
    SetAllCells(c);
    TXT_UpdateScreen();
    for (auto _ : state)
    {
        if (all_changed)
        {
            SetAllCells(++c);
        }
        TXT_UpdateScreen();
    }
}
BENCHMARK(BM_Frame)
    ->ArgNames({"renderer", "font", "full_screen", "all_changed"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
