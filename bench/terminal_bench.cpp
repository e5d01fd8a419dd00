// The real setup in a pseudo-terminal of 80x25 (xterm-256color, UTF-8),
// started with -terminal: the bytes it writes to the terminal for the first
// screen, an unchanged frame (a key that changes nothing), one Down key on
// the main menu and each change of a blinking cursor, and its processor
// time over 10 s idle on the main menu and over 10 s with the cursor of an
// input box blinking. Keys are sent as terminfo says the terminal sends
// them.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <term.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "process_cpu.h"

namespace
{

constexpr const char *kTerm = "xterm-256color";
constexpr double kMeasureSeconds = 10;

struct setup_in_terminal_t
{
    pid_t pid = -1;
    int master = -1;
    std::string seen;
};

std::string Capability(const char *name)
{
    const char *value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<char *>(-1) ? value : "";
}

bool Start(setup_in_terminal_t &setup, const std::string &dir)
{
    winsize size = {25, 80, 0, 0};
    int slave;
    if (openpty(&setup.master, &slave, nullptr, nullptr, &size) != 0)
    {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2})
    {
        posix_spawn_file_actions_adddup2(&actions, slave, fd);
    }
    posix_spawn_file_actions_addclose(&actions, setup.master);
    const std::vector<std::string> env = {std::string("TERM=") + kTerm,
                                          "LANG=C.UTF-8",
                                          "PATH=/usr/bin:/bin",
                                          "HOME=" + dir,
                                          "XDG_DATA_HOME=" + dir + "/data",
                                          "TEMP=" + dir,
                                          "GORVWADDIR=" + dir,
                                          "GORVWADPATH=" + dir,
                                          "PELMY_MASTER_SERVER=127.0.0.1:9"};
    std::vector<char *> envp;
    for (const std::string &e : env)
    {
        envp.push_back(const_cast<char *>(e.c_str()));
    }
    envp.push_back(nullptr);
    const char *argv[] = {PELMY_SETUP_BINARY, "-terminal", "-game", "gorv", nullptr};
    const int err = posix_spawn(&setup.pid, PELMY_SETUP_BINARY, &actions, nullptr,
                                const_cast<char *const *>(argv), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(slave);
    return err == 0;
}

// Reads what setup writes for the next seconds; the number of bytes.
size_t ReadFor(setup_in_terminal_t &setup, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    size_t total = 0;
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd fd = {setup.master, POLLIN, 0};
        if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0)
        {
            return total;
        }
        char buffer[65536];
        const ssize_t n = read(setup.master, buffer, sizeof(buffer));
        if (n <= 0)
        {
            return total;
        }
        setup.seen.append(buffer, static_cast<size_t>(n));
        total += static_cast<size_t>(n);
    }
}

// Reads until the text has been written since from (at most 10 s), then
// what follows within 0.3 s; the bytes of it all.
size_t ReadUntil(setup_in_terminal_t &setup, const std::string &text, size_t from = 0)
{
    size_t total = 0;
    for (int i = 0; i < 100 && setup.seen.find(text, from) == std::string::npos; ++i)
    {
        total += ReadFor(setup, 0.1);
    }
    return total + ReadFor(setup, 0.3);
}

// The bytes written for the key: what follows it within 0.5 s.
size_t BytesForKey(setup_in_terminal_t &setup, const std::string &key)
{
    if (write(setup.master, key.data(), key.size()) != static_cast<ssize_t>(key.size()))
    {
        return 0;
    }
    return ReadFor(setup, 0.5);
}

void BM_SetupInTerminal(benchmark::State &state)
{
    int err;
    if (setupterm(kTerm, -1, &err) != OK)
    {
        state.SkipWithError("no terminfo for xterm-256color");
        return;
    }
    const std::string down = Capability("kcud1"), f12 = Capability("kf12");
    char dir_template[] = "/tmp/pelmy-bench-XXXXXX";
    const std::string dir = mkdtemp(dir_template);

    for (auto _ : state)
    {
        setup_in_terminal_t setup;
        if (!Start(setup, dir))
        {
            state.SkipWithError("setup did not start");
            break;
        }
        state.counters["first_screen_bytes"] =
            static_cast<double>(ReadUntil(setup, "Multiplayer Configuration"));
        state.counters["unchanged_frame_bytes"] = static_cast<double>(BytesForKey(setup, f12));

        double cpu = ProcessCpuSeconds(setup.pid);
        state.counters["idle_bytes_10s"] = static_cast<double>(ReadFor(setup, kMeasureSeconds));
        state.counters["idle_cpu_ms_10s"] = (ProcessCpuSeconds(setup.pid) - cpu) * 1000;

        state.counters["down_key_bytes"] = static_cast<double>(BytesForKey(setup, down));

        // "Multiplayer Configuration", the last button, and its first
        // field, the player name, edited: its cursor blinks
        for (int i = 0; i < 8; ++i)
        {
            BytesForKey(setup, down);
        }
        const size_t from = setup.seen.size();
        BytesForKey(setup, "\r");
        ReadUntil(setup, "Player name:", from);
        BytesForKey(setup, "\r");

        cpu = ProcessCpuSeconds(setup.pid);
        const double bytes = static_cast<double>(ReadFor(setup, kMeasureSeconds));
        state.counters["blink_cpu_ms_10s"] = (ProcessCpuSeconds(setup.pid) - cpu) * 1000;
        // a change every 250 ms
        state.counters["blink_bytes_per_change"] = bytes / (kMeasureSeconds * 4);

        kill(setup.pid, SIGTERM);
        waitpid(setup.pid, nullptr, 0);
        close(setup.master);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SetupInTerminal)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
