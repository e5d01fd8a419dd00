// What the main loop costs while nothing on the screen changes, on an Xvfb
// of the benchmark's own through SDL's X11 driver: with a 1 ms periodic
// callback that does nothing (the server browser installs one), and with
// a blinking cursor and no callback, in the toolkit's default renderer and
// in OpenGL. CPU is the process's (all threads);
// wakeups are its voluntary context switches.

#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/resource.h>

#include <SDL.h>

#include <benchmark/benchmark.h>

#include "textscreen.h"
#include "xvfb.h"

namespace
{

struct Usage
{
    double cpu_s;
    long wakeups;
};

Usage ProcessUsage()
{
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    const auto seconds = [](const timeval &tv)
    { return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6; };
    return {seconds(ru.ru_utime) + seconds(ru.ru_stime), ru.ru_nvcsw};
}

// The screen on the benchmark's X server, in the normal font, with the
// toolkit's own choice of renderer or the one named.
class LoopScreen
{
  public:
    explicit LoopScreen(const char *render_driver = nullptr)
    {
        static XServer server(XVFB_BINARY);
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("TEXTSCREEN_FONT", "normal", 1);
        if (render_driver != nullptr)
        {
            setenv("SDL_RENDER_DRIVER", render_driver, 1);
        }
        ok_ = !server.display().empty() && TXT_Init() != 0;
    }
    ~LoopScreen()
    {
        while (TXT_GetActiveWindow() != nullptr)
        {
            TXT_CloseWindow(TXT_GetActiveWindow());
        }
        TXT_Shutdown();
        unsetenv("SDL_RENDER_DRIVER");
    }

    // The name of the renderer in use.
    static std::string RendererName()
    {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL_GetRenderer(TXT_SDLWindow), &info);
        return info.name != nullptr ? info.name : "?";
    }
    LoopScreen(const LoopScreen &) = delete;
    LoopScreen &operator=(const LoopScreen &) = delete;

    bool ok() const { return ok_; }

  private:
    bool ok_;
};

// Runs the main loop for the given time and reports its use of the
// processor as counters.
void RunLoopFor(benchmark::State &state, Uint32 ms, Uint32 (*stop)(Uint32, void *))
{
    const Usage before = ProcessUsage();
    const Uint32 start = SDL_GetTicks();
    const SDL_TimerID timer = stop != nullptr ? SDL_AddTimer(ms, stop, nullptr) : 0;
    TXT_GUIMainLoop();
    if (timer != 0)
    {
        SDL_RemoveTimer(timer);
    }
    const double seconds = (SDL_GetTicks() - start) / 1000.0;
    const Usage after = ProcessUsage();
    state.counters["run_s"] = seconds;
    state.counters["cpu_ms"] = (after.cpu_s - before.cpu_s) * 1000.0;
    state.counters["core_pct"] = (after.cpu_s - before.cpu_s) / seconds * 100.0;
    state.counters["wakeups_per_s"] = static_cast<double>(after.wakeups - before.wakeups) / seconds;
}

// A server browser's window: a few labels and a scroll pane of a result
// table, 70 columns by 10 rows, over 40 rows of three columns.
void OpenBrowserLikeWindow()
{
    txt_window_t *window = TXT_NewWindow("Join game");
    txt_table_t *results = TXT_NewTable(3);
    for (int i = 0; i < 40; ++i)
    {
        const std::string name = "Server " + std::to_string(i);
        TXT_AddWidgets(results, TXT_NewButton(name.c_str()), TXT_NewLabel("3/4"),
                       TXT_NewLabel("A game on the local network"), nullptr);
    }
    TXT_AddWidgets(window, TXT_NewLabel("Searching for servers..."),
                   TXT_NewScrollPane(70, 10, results), TXT_NewButton("Refresh"), nullptr);
}

struct PeriodicRun
{
    Uint32 until;
    long calls;
};

// Called again after 1 ms, as a poll each millisecond would be.
int CountAndStop(void *user_data)
{
    auto *run = static_cast<PeriodicRun *>(user_data);
    ++run->calls;
    if (SDL_TICKS_PASSED(SDL_GetTicks(), run->until))
    {
        TXT_ExitMainLoop();
    }
    return 1;
}

void BM_LoopWithIdlePeriodicCallback(benchmark::State &state)
{
    LoopScreen screen;
    if (!screen.ok())
    {
        state.SkipWithError("no screen on Xvfb");
        return;
    }
    OpenBrowserLikeWindow();
    for (auto _ : state)
    {
        const Uint32 ms = 5000;
        PeriodicRun run = {SDL_GetTicks() + ms, 0};
        TXT_SetWakeCallback(CountAndStop, &run, -1);
        RunLoopFor(state, ms, nullptr);
        TXT_SetWakeCallback(nullptr, nullptr, -1);
        state.counters["calls_per_s"] = static_cast<double>(run.calls) * 1000.0 / ms;
    }
}
BENCHMARK(BM_LoopWithIdlePeriodicCallback)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Ends the main loop from SDL's timer thread, through an event.
Uint32 PushStop(Uint32, void *)
{
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
    return 0;
}

int StopOnUserEvent(SDL_Event *event, void *)
{
    if (event->type != SDL_USEREVENT)
    {
        return 0;
    }
    TXT_ExitMainLoop();
    return 1;
}

// The toolkit's default renderer (0) or OpenGL (1).
void BM_LoopWithBlinkingCursor(benchmark::State &state)
{
    LoopScreen screen(state.range(0) != 0 ? "opengl" : nullptr);
    if (!screen.ok() || SDL_InitSubSystem(SDL_INIT_TIMER) != 0)
    {
        state.SkipWithError("no screen on Xvfb");
        return;
    }
    static char *text = strdup("player");
    txt_window_t *window = TXT_NewWindow("Player name");
    TXT_AddWidget(window, TXT_NewInputBox(&text, 20));
    // Enter opens the editor, whose cursor blinks
    TXT_WindowKeyPress(window, KEY_ENTER);
    TXT_SDL_SetEventCallback(StopOnUserEvent, nullptr);
    state.SetLabel((state.range(0) != 0 ? "opengl: " : "default: ") + LoopScreen::RendererName());
    for (auto _ : state)
    {
        RunLoopFor(state, 10000, PushStop);
    }
    TXT_SDL_SetEventCallback(nullptr, nullptr);
}
BENCHMARK(BM_LoopWithBlinkingCursor)
    ->ArgName("opengl")
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
