// Time from starting setup to the first frame of its main menu on the
// screen, against a minimal SDL program that shows one frame in a window
// of the same size, both on an Xvfb server of the benchmark's own. The
// programs run with first_present_shim preloaded, which notes the moment
// of the first present and ends them.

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

// Starts the program and returns the seconds to its first present, or a
// negative value when it did not get there.
double SecondsToFirstFrame(const std::vector<std::string> &argv, const std::string &dir)
{
    std::string stamp = dir + "/present";
    unlink(stamp.c_str());

    long long start = MonotonicNs();
    pid_t pid = Spawn(argv, {"DISPLAY=" + Server().display(), "SDL_VIDEODRIVER=x11",
                             "LD_PRELOAD=" FIRST_PRESENT_SHIM, "PELMY_FIRST_PRESENT_FILE=" + stamp,
                             "HOME=" + dir, "XDG_DATA_HOME=" + dir + "/data", "TEMP=" + dir,
                             "TEXTSCREEN_FONT=normal", "GORVWADDIR=" + dir, "GORVWADPATH=" + dir});
    if (pid < 0 || Wait(pid) != 0)
    {
        return -1;
    }
    long long presented = 0;
    std::ifstream(stamp) >> presented;
    return presented > start ? static_cast<double>(presented - start) / 1e9 : -1;
}

void RunFirstFrame(benchmark::State &state, const std::vector<std::string> &argv)
{
    char dir_template[] = "/tmp/pelmy-bench-XXXXXX";
    std::string dir = mkdtemp(dir_template);

    if (Server().display().empty())
    {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state)
    {
        double seconds = SecondsToFirstFrame(argv, dir);
        if (seconds < 0)
        {
            state.SkipWithError("the program showed no frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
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

} // namespace

BENCHMARK_MAIN();
