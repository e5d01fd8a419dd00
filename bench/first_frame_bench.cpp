// Time from starting setup to the first frame of its main menu on the
// screen, against a minimal SDL program that shows one frame in a window
// of the same size, both on an Xvfb server of the benchmark's own. The
// programs run with first_present_shim preloaded, which notes the moment
// of the first present and ends them.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

extern char **environ;

namespace
{

long long MonotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Spawns argv with env entries ("NAME=value") replacing those of this
// process; the child's output goes to /dev/null, or to the descriptor.
pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env,
            int out_fd = -1)
{
    std::vector<std::string> all_env;
    for (char **e = environ; *e != nullptr; ++e)
    {
        std::string entry = *e;
        bool replaced = false;
        for (const std::string &mine : env)
        {
            replaced =
                replaced || entry.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
        }
        if (!replaced)
        {
            all_env.push_back(entry);
        }
    }
    all_env.insert(all_env.end(), env.begin(), env.end());

    std::vector<char *> args, envp;
    for (const std::string &a : argv)
    {
        args.push_back(const_cast<char *>(a.c_str()));
    }
    for (const std::string &e : all_env)
    {
        envp.push_back(const_cast<char *>(e.c_str()));
    }
    args.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (out_fd >= 0)
    {
        posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    }
    else
    {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    pid_t pid;
    int err = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return err == 0 ? pid : -1;
}

int Wait(pid_t pid)
{
    int status;
    while (waitpid(pid, &status, 0) < 0)
    {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An Xvfb on a display number it chooses itself, for the whole run.
class XServer
{
  public:
    XServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
        {
            return;
        }
        pid_ = Spawn({XVFB_BINARY, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                      "1280x800x24", "-nolisten", "tcp", "-noreset"},
                     {}, -1);
        close(fds[1]);
        char buf[32] = {};
        ssize_t n = read(fds[0], buf, sizeof(buf) - 1);
        close(fds[0]);
        if (n > 0)
        {
            buf[strcspn(buf, "\n")] = '\0';
            display_ = std::string(":") + buf;
        }
    }
    ~XServer()
    {
        if (pid_ > 0)
        {
            kill(pid_, SIGTERM);
            Wait(pid_);
        }
    }
    const std::string &display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

const XServer &Server()
{
    static XServer server;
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
