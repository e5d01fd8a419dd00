// What the server browser costs while it polls. BM_SetupCpuWithBrowser
// runs the real setup on an Xvfb of its own, and today's reference build
// of setup on another when PELMY_SETUP_REFERENCE names its binary, each
// with the Internet browser open, in their default renderer or in OpenGL,
// and reads their CPU (and their most memory) from /proc against
// pelmy-query doing the same search at the same time: waiting on one
// silent server (ticks in 4 s), during a search of 4,096 fake servers (the
// whole search, and its last 15 s with nearly every row listed) and after
// it ended (CPU seconds per wall second). BM_BrowserPass times one
// pass of the main loop with the browser open over 500 listed servers,
// headless. BM_ResortRows, BM_DrawRows, BM_AnswerAndRedraw, BM_RowsPass
// and BM_RowsPageDown compare, for 40 to 4,096 rows sorted by ping, the
// re-sort that each arriving answer causes, a forced redraw, an answer
// with its redraw, an unchanged pass of the main loop and a Page Down with
// its redraw.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include "xvfb.h"
#include "fake_peers.h"
#include "main_loop_pump.h"
#include "process_cpu.h"
#include "net_query.h"
#include "server_browser.h"
#include "server_list.h"
#include "textscreen.h"

namespace
{

constexpr int NUM_SERVERS = 500;
constexpr int MANY_SERVERS = 4096;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A master listing n servers (silent ones if asked), all on loopback.
struct FakeInternet
{
    explicit FakeInternet(int n = NUM_SERVERS, bool silent = false)
    {
        master = peers.AddMaster();
        std::vector<std::string> entries;
        for (int i = 0; i < n; ++i)
        {
            ServerBehaviour server;
            server.info.description = "Server " + std::to_string(i);
            server.silent = silent;
            entries.push_back(peers.Address(peers.AddServer(server)));
        }
        peers.SetMasterEntries(master, entries);
        peers.Start();
    }

    std::string MasterAddress() const { return peers.Address(master); }

    FakePeers peers;
    int master;
};

bool Xdotool(const std::string &display, std::vector<std::string> args)
{
    args.insert(args.begin(), XDOTOOL_BINARY);
    pid_t pid = Spawn(args, {"DISPLAY=" + display});
    return pid > 0 && Wait(pid) == 0;
}

// A setup binary on an Xvfb of its own, with a home of its own, ended with
// the object.
class Setup
{
  public:
    Setup(const std::string &binary, const std::string &master, bool opengl)
        : x_(XVFB_BINARY), dir_(MakeDir())
    {
        if (x_.display().empty())
        {
            return;
        }
        std::vector<std::string> env = {"DISPLAY=" + x_.display(),
                                        "SDL_VIDEODRIVER=x11",
                                        "HOME=" + dir_,
                                        "XDG_DATA_HOME=" + dir_ + "/data",
                                        "TEMP=" + dir_,
                                        "TEXTSCREEN_FONT=normal",
                                        "GORVWADDIR=" + dir_,
                                        "GORVWADPATH=" + dir_,
                                        "PELMY_MASTER_SERVER=" + master};
        if (opengl)
        {
            env.push_back("SDL_RENDER_DRIVER=opengl");
        }
        pid_ = Spawn({binary, "-game", "gorv"}, env);
        ok_ = pid_ > 0 && Xdotool(x_.display(), {"search", "--sync", "--onlyvisible", "--name",
                                                 kWindow, "windowfocus", "--sync"});
    }

    ~Setup()
    {
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Ends setup; the most memory it held, in MiB.
    double Stop()
    {
        long max_rss_kib = 0;
        if (pid_ > 0)
        {
            kill(pid_, SIGTERM);
            Wait(pid_, &max_rss_kib);
            pid_ = -1;
        }
        return static_cast<double>(max_rss_kib) / 1024.0;
    }

    Setup(const Setup &) = delete;
    Setup &operator=(const Setup &) = delete;

    bool ok() const { return ok_; }
    pid_t pid() const { return pid_; }

    // "Join a Network Game", then "Find server on Internet..." below the
    // address box.
    void OpenInternetBrowser()
    {
        std::vector<std::string> keys = {"search", "--name", kWindow, "key", "--delay", "30"};
        keys.insert(keys.end(), 8, "Down");
        keys.insert(keys.end(), {"Return", "Down", "Return"});
        Xdotool(x_.display(), keys);
    }

  private:
    static constexpr const char *kWindow = "^Pelmy Gorv Setup";

    static std::string MakeDir()
    {
        char dir_template[] = "/tmp/pelmy-bench-XXXXXX";
        return mkdtemp(dir_template);
    }

    XServer x_;
    std::string dir_;
    pid_t pid_ = -1;
    bool ok_ = false;
};

// The programs measured side by side: setup, today's reference setup (when
// given) and pelmy-query, by the prefix of their figures.
struct Contenders
{
    Contenders(benchmark::State &state, const std::string &master, bool opengl)
    {
        setups.push_back({"setup_", std::make_unique<Setup>(PELMY_SETUP_BINARY, master, opengl)});
        if (const char *reference = getenv("PELMY_SETUP_REFERENCE"); reference != nullptr)
        {
            setups.push_back({"reference_", std::make_unique<Setup>(reference, master, opengl)});
        }
        for (const auto &[name, setup] : setups)
        {
            if (!setup->ok())
            {
                state.SkipWithError((name + "showed no window").c_str());
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        for (const auto &[name, setup] : setups)
        {
            setup->OpenInternetBrowser();
        }
        query = Spawn({PELMY_QUERY_BINARY, "--master"}, {"PELMY_MASTER_SERVER=" + master});
        start = std::chrono::steady_clock::now();
        ok = query > 0;
    }

    ~Contenders()
    {
        if (query > 0)
        {
            kill(query, SIGTERM);
            Wait(query);
        }
    }

    // The CPU each used over the next seconds, as counters named by its
    // prefix and the phase: CPU seconds per wall second, or clock ticks in
    // 4 s; and its wake-ups per second (the times it was put on a
    // processor).
    void Measure(benchmark::State &state, double seconds, const std::string &phase, bool per_second,
                 bool with_query = true)
    {
        std::vector<std::pair<std::string, pid_t>> pids;
        for (const auto &[name, setup] : setups)
        {
            pids.emplace_back(name, setup->pid());
        }
        if (with_query)
        {
            pids.emplace_back("query_", query);
        }
        std::vector<double> cpu_before;
        std::vector<unsigned long long> runs_before;
        for (const auto &[name, pid] : pids)
        {
            cpu_before.push_back(ProcessCpuSeconds(pid));
            runs_before.push_back(ProcessTimesRun(pid));
        }
        const auto from = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double wall = SecondsSince(from);
        for (size_t i = 0; i < pids.size(); ++i)
        {
            const std::string prefix = pids[i].first + phase;
            const double used = ProcessCpuSeconds(pids[i].second) - cpu_before[i];
            const auto runs = ProcessTimesRun(pids[i].second) - runs_before[i];
            if (per_second)
            {
                state.counters[prefix + "_cpu_per_s"] = used / wall;
            }
            else
            {
                state.counters[prefix + "_ticks_in_4s"] =
                    used * static_cast<double>(sysconf(_SC_CLK_TCK));
            }
            state.counters[prefix + "_wakeups_per_s"] = static_cast<double>(runs) / wall;
        }
    }

    // Ends the setups, with their most memory as counters.
    void Stop(benchmark::State &state)
    {
        for (const auto &[name, setup] : setups)
        {
            state.counters[name + "max_rss_mib"] = setup->Stop();
        }
    }

    // Sleeps until seconds after the browsers opened.
    void WaitUntil(double seconds) const
    {
        const double waited = SecondsSince(start);
        if (waited < seconds)
        {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds - waited));
        }
    }

    std::vector<std::pair<std::string, std::unique_ptr<Setup>>> setups;
    pid_t query = -1;
    std::chrono::steady_clock::time_point start;
    bool ok = false;
};

// Setup in its default renderer (0) or in OpenGL (1).
void BM_SetupCpuWithBrowser(benchmark::State &state)
{
    const bool opengl = state.range(0) != 0;
    state.SetLabel(opengl ? "opengl" : "default (software)");
    for (auto _ : state)
    {
        {
            // the search waits 2 s for each of three queries
            FakeInternet silent(1, true);
            Contenders contenders(state, silent.MasterAddress(), opengl);
            if (!contenders.ok)
            {
                break;
            }
            contenders.WaitUntil(0.5);
            contenders.Measure(state, 4, "silent", false);
        }
        FakeInternet many(MANY_SERVERS);
        Contenders contenders(state, many.MasterAddress(), opengl);
        if (!contenders.ok)
        {
            break;
        }
        // a slot of 50 ms for the master and each server: the whole search
        // until its last 15 s, then those, with about 3,800 to 4,096 rows
        // listed
        const double sends_end = (MANY_SERVERS + 1) * 0.050;
        contenders.WaitUntil(1);
        contenders.Measure(state, sends_end - 16, "searching", true);
        contenders.Measure(state, 15, "searching_last_15s", true);
        // the wake-ups' lateness, and the last answers' time-outs
        contenders.WaitUntil((MANY_SERVERS + 1) * 0.055 + 3);
        contenders.Measure(state, 5, "after_search", true, false);
        state.counters["servers_queried"] = many.peers.ServerQueries();
        contenders.Stop(state);
    }
}
BENCHMARK(BM_SetupCpuWithBrowser)
    ->ArgName("opengl")
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

bool PickNothing(const char *, const net_querydata_t *)
{
    return false;
}

// The clock of the query engine: each reading 60 ms on, so that a query
// goes out on every poll and 500 servers are listed in a second or two.
int fast_clock = 0;
int FastClock(void)
{
    return fast_clock += 60;
}

void BM_BrowserPass(benchmark::State &state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("TEXTSCREEN_FONT", "normal", 1);
    if (!TXT_Init())
    {
        state.SkipWithError("no screen");
        return;
    }
    FakeInternet internet;
    setenv("PELMY_MASTER_SERVER", internet.MasterAddress().c_str(), 1);
    const net_query_clock_t fast = {FastClock, nullptr, nullptr};
    NET_Query_SetClock(&fast);
    NET_StartMasterQuery();
    ServerQueryWindow("Find Internet server", SERVER_SEARCH_INTERNET, PickNothing);
    RunMainLoopUntil([&] { return internet.peers.ServerQueries() >= NUM_SERVERS; }, 60000);
    RunMainLoopFor(500);
    NET_Query_SetClock(nullptr);

    for (auto _ : state)
    {
        TXT_DispatchEvents();
        TXT_DrawDesktop();
        NET_Query_Poll(nullptr, nullptr);
    }
    state.counters["servers_queried"] = internet.peers.ServerQueries();
    TXT_Shutdown();
}
BENCHMARK(BM_BrowserPass)->Unit(benchmark::kMicrosecond);

// A browser-like window over a list of n answered servers sorted by ping,
// on the headless screen.
class RowsFixture
{
  public:
    explicit RowsFixture(int n)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("TEXTSCREEN_FONT", "normal", 1);
        ok_ = TXT_Init();
        window_ = TXT_NewWindow("Find Internet server");
        txt_table_t *results = TXT_NewTable(3);
        TXT_SetColumnWidths(results, 7, 22, 40);
        TXT_AddWidget(window_, TXT_NewScrollPane(70, 10, results));
        list_ = std::make_unique<ServerList>(results, nullptr, nullptr);
        list_->SetOrder(SERVER_ORDER_PING);

        net_querydata_t data = {};
        data.version = "Pelmy Gorv 5.8.0";
        data.description = "A server with a long enough description";
        data.max_players = 8;
        data.protocol = NET_PROTOCOL_VELANTRIC_GORV_0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i)
        {
            data.num_players = i % 9;
            const std::string address = "10." + std::to_string(i / 65536) + "." +
                                        std::to_string(i / 256 % 256) + "." +
                                        std::to_string(i % 256) + ":2343";
            list_->AddAnswer(address, &data, static_cast<unsigned int>((i * 7919) % 997));
        }
        fill_ms_ = SecondsSince(start) * 1000;
    }

    txt_window_t *window() const { return window_; }

    ~RowsFixture()
    {
        TXT_CloseWindow(window_);
        TXT_Shutdown();
    }

    bool ok() const { return ok_; }
    ServerList &list() { return *list_; }
    // The time all the answers took to arrive, each re-sorting the rows.
    double fill_ms() const { return fill_ms_; }

  private:
    bool ok_;
    txt_window_t *window_;
    std::unique_ptr<ServerList> list_;
    double fill_ms_;
};

// The rows of the benchmark's argument, or null (the benchmark skipped)
// without a screen.
std::unique_ptr<RowsFixture> OpenRows(benchmark::State &state)
{
    auto rows = std::make_unique<RowsFixture>(static_cast<int>(state.range(0)));
    if (!rows->ok())
    {
        state.SkipWithError("no screen");
        return nullptr;
    }
    return rows;
}

void BM_ResortRows(benchmark::State &state)
{
    const auto rows = OpenRows(state);
    if (rows == nullptr)
    {
        return;
    }
    for (auto _ : state)
    {
        rows->list().Relist();
    }
    state.counters["all_arrivals_ms"] = rows->fill_ms();
}
BENCHMARK(BM_ResortRows)->Arg(40)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_DrawRows(benchmark::State &state)
{
    const auto rows = OpenRows(state);
    if (rows == nullptr)
    {
        return;
    }
    for (auto _ : state)
    {
        TXT_DrawDesktop();
    }
}
BENCHMARK(BM_DrawRows)->Arg(40)->Arg(512)->Arg(4096)->Unit(benchmark::kMicrosecond);

// A second answer of a listed server: its row updated and re-sorted, and
// the redraw that follows.
void BM_AnswerAndRedraw(benchmark::State &state)
{
    const auto rows = OpenRows(state);
    if (rows == nullptr)
    {
        return;
    }
    const ServerEntry &entry = *rows->list().entries().front();
    const std::string address = entry.address, version = entry.version,
                      description = entry.description;
    net_querydata_t data = entry.data;
    data.version = version.c_str();
    data.description = description.c_str();
    unsigned int ping = 0;
    for (auto _ : state)
    {
        rows->list().AddAnswer(address, &data, ping++ % 997);
        TXT_DrawDesktop();
    }
}
BENCHMARK(BM_AnswerAndRedraw)->Arg(40)->Arg(4096)->Unit(benchmark::kMicrosecond);

int EndAfterOnePass(void *)
{
    TXT_ExitMainLoop();
    return 0;
}

// One pass of the main loop over the rows when nothing changed: input
// looked at, no drawing, the wait and the wake function.
void BM_RowsPass(benchmark::State &state)
{
    const auto rows = OpenRows(state);
    if (rows == nullptr)
    {
        return;
    }
    TXT_DrawDesktop();
    for (auto _ : state)
    {
        TXT_SetWakeCallback(EndAfterOnePass, nullptr, -1);
        TXT_GUIMainLoop();
    }
    TXT_SetWakeCallback(nullptr, nullptr, -1);
}
BENCHMARK(BM_RowsPass)->Arg(40)->Arg(4096)->Unit(benchmark::kMicrosecond);

// A Page Down over the rows and the redraw it causes, as a pass of the main
// loop does it. At the last row the selection starts over, out of the
// timing.
void BM_RowsPageDown(benchmark::State &state)
{
    const auto rows = OpenRows(state);
    if (rows == nullptr)
    {
        return;
    }
    TXT_DrawDesktop();
    for (auto _ : state)
    {
        if (!TXT_WindowKeyPress(rows->window(), KEY_PGDN))
        {
            state.PauseTiming();
            TXT_WindowKeyPress(rows->window(), KEY_HOME);
            TXT_DrawDesktop();
            state.ResumeTiming();
            continue;
        }
        TXT_DrawDesktop();
    }
}
BENCHMARK(BM_RowsPageDown)->Arg(40)->Arg(4096)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
