// Time from starting setup to the first frame of its main menu on the
// screen, against a minimal SDL program that shows one frame in a window
// of the same size, both on an Xvfb server of the benchmark's own. The
// programs run with first_present_shim preloaded, which notes the moment
// of the first present and ends them.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "xvfb.h"

namespace
{

long long MonotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

const XServer &Server()
{
    static XServer server(XVFB_BINARY);
    return server;
}

// Starts the program, with the extra environment entries, and returns the
// seconds to its first present (a negative value when it did not get
// there) and the most memory it held by then.
double SecondsToFirstFrame(const std::vector<std::string> &argv, const std::string &dir,
                           const std::vector<std::string> &extra_env, long *max_rss_kib)
{
    std::string stamp = dir + "/present";
    unlink(stamp.c_str());

    std::vector<std::string> env = {"DISPLAY=" + Server().display(),
                                    "SDL_VIDEODRIVER=x11",
                                    "LD_PRELOAD=" FIRST_PRESENT_SHIM,
                                    "PELMY_FIRST_PRESENT_FILE=" + stamp,
                                    "HOME=" + dir,
                                    "XDG_DATA_HOME=" + dir + "/data",
                                    "TEMP=" + dir,
                                    "TEXTSCREEN_FONT=normal",
                                    "GORVWADDIR=" + dir,
                                    "GORVWADPATH=" + dir};
    // first, so that an entry of the same name there wins
    env.insert(env.begin(), extra_env.begin(), extra_env.end());
    long long start = MonotonicNs();
    pid_t pid = Spawn(argv, env);
    if (pid < 0 || Wait(pid, max_rss_kib) != 0)
    {
        return -1;
    }
    long long presented = 0;
    std::ifstream(stamp) >> presented;
    return presented > start ? static_cast<double>(presented - start) / 1e9 : -1;
}

void RunFirstFrame(benchmark::State &state, const std::vector<std::string> &argv,
                   const std::vector<std::string> &extra_env = {})
{
    char dir_template[] = "/tmp/pelmy-bench-XXXXXX";
    std::string dir = mkdtemp(dir_template);

    if (Server().display().empty())
    {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    long most_rss_kib = 0;
    for (auto _ : state)
    {
        long rss_kib = 0;
        double seconds = SecondsToFirstFrame(argv, dir, extra_env, &rss_kib);
        if (seconds < 0)
        {
            state.SkipWithError("the program showed no frame");
            break;
        }
        state.SetIterationTime(seconds);
        most_rss_kib = std::max(most_rss_kib, rss_kib);
    }
    state.counters["max_rss_mib"] = static_cast<double>(most_rss_kib) / 1024.0;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void BM_MinimalSdlFirstFrame(benchmark::State &state)
{
    RunFirstFrame(state, {MINIMAL_SDL_BINARY});
}
BENCHMARK(BM_MinimalSdlFirstFrame)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_MinimalSdlTexturedFirstFrame(benchmark::State &state)
{
    RunFirstFrame(state, {MINIMAL_SDL_BINARY, "--texture"});
}
BENCHMARK(BM_MinimalSdlTexturedFirstFrame)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_SetupMainMenuFirstFrame(benchmark::State &state)
{
    RunFirstFrame(state, {PELMY_SETUP_BINARY, "-game", "gorv"});
}
BENCHMARK(BM_SetupMainMenuFirstFrame)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// Setup's first frame in each font with each renderer: its default (SDL's
// software renderer on the window's own framebuffer), OpenGL, and the
// software renderer presented through an OpenGL texture, as SDL does on
// X11 unless framebuffer acceleration is off.
void BM_SetupFirstFrameByRenderer(benchmark::State &state)
{
    const char *const fonts[] = {"small", "normal", "large"};
    const std::vector<std::string> renderers[] = {
        {},
        {"SDL_RENDER_DRIVER=opengl"},
        {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=1"},
    };
    std::vector<std::string> env = renderers[state.range(1)];
    env.push_back(std::string("TEXTSCREEN_FONT=") + fonts[state.range(0)]);
    RunFirstFrame(state, {PELMY_SETUP_BINARY, "-game", "gorv"}, env);
    const char *const names[] = {"default (software)", "opengl", "software, accelerated"};
    state.SetLabel(std::string(fonts[state.range(0)]) + " " + names[state.range(1)]);
}
BENCHMARK(BM_SetupFirstFrameByRenderer)
    ->ArgNames({"font", "renderer"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
