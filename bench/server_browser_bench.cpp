// What the server browser costs while it polls. BM_SetupCpuWithBrowser runs
// the real setup on an Xvfb of its own and reads its whole-process CPU
// (CPU seconds per wall second, from /proc) on the idle main menu, with the
// Internet browser open during a search of 500 fake servers, and after the
// search has ended, with setup's default renderer and with OpenGL. BM_BrowserPass times one pass of
// the main loop with the browser open over 500 listed servers, headless: the redraw and one poll of
// the engine. BM_ResortRows and BM_DrawRows compare, for 512 to 4096 rows sorted by ping, the
// re-sort that each arriving answer causes with the screen update of the same browser.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A master listing NUM_SERVERS servers, all on loopback.
struct FakeInternet
{
    FakeInternet()
    {
        master = peers.AddMaster();
        std::vector<std::string> entries;
        for (int i = 0; i < NUM_SERVERS; ++i)
        {
            ServerBehaviour server;
            server.info.description = "Server " + std::to_string(i);
            entries.push_back(peers.Address(peers.AddServer(server)));
        }
        peers.SetMasterEntries(master, entries);
        peers.Start();
    }

    FakePeers peers;
    int master;
};

// The process's CPU seconds per wall second over the next seconds.
double CpuPerSecond(pid_t pid, double seconds)
{
    const double cpu = ProcessCpuSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return (ProcessCpuSeconds(pid) - cpu) / SecondsSince(start);
}

bool Xdotool(const std::string &display, std::vector<std::string> args)
{
    args.insert(args.begin(), XDOTOOL_BINARY);
    pid_t pid = Spawn(args, {"DISPLAY=" + display});
    return pid > 0 && Wait(pid) == 0;
}

// Setup in its default renderer (0) or in OpenGL (1).
void BM_SetupCpuWithBrowser(benchmark::State &state)
{
    const bool opengl = state.range(0) != 0;
    state.SetLabel(opengl ? "opengl" : "default (software)");
    XServer x(XVFB_BINARY);
    if (x.display().empty())
    {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    FakeInternet internet;
    char dir_template[] = "/tmp/pelmy-bench-XXXXXX";
    const std::string dir = mkdtemp(dir_template);

    std::vector<std::string> env = {"DISPLAY=" + x.display(),
                                    "SDL_VIDEODRIVER=x11",
                                    "HOME=" + dir,
                                    "XDG_DATA_HOME=" + dir + "/data",
                                    "TEMP=" + dir,
                                    "TEXTSCREEN_FONT=normal",
                                    "GORVWADDIR=" + dir,
                                    "GORVWADPATH=" + dir,
                                    "PELMY_MASTER_SERVER=" +
                                        internet.peers.Address(internet.master)};
    if (opengl)
    {
        env.push_back("SDL_RENDER_DRIVER=opengl");
    }
    for (auto _ : state)
    {
        pid_t setup = Spawn({PELMY_SETUP_BINARY, "-game", "gorv"}, env);
        const std::string window = "^Pelmy Gorv Setup";
        if (setup < 0 || !Xdotool(x.display(), {"search", "--sync", "--onlyvisible", "--name",
                                                window, "windowfocus", "--sync"}))
        {
            state.SkipWithError("setup showed no window");
            break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        state.counters["idle_menu_cpu_per_s"] = CpuPerSecond(setup, 3);

        // "Join a Network Game", then "Find server on Internet..." below
        // the address box
        std::vector<std::string> keys = {"search", "--name", window, "key", "--delay", "30"};
        keys.insert(keys.end(), 8, "Down");
        keys.insert(keys.end(), {"Return", "Down", "Return"});
        Xdotool(x.display(), keys);
        const auto search_start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        state.counters["searching_cpu_per_s"] = CpuPerSecond(setup, 15);

        // the search takes a 50 ms slot for the master and one per server
        const double search_s = (NUM_SERVERS + 1) * 0.050 + 3;
        const double waited = SecondsSince(search_start);
        if (waited < search_s)
        {
            std::this_thread::sleep_for(std::chrono::duration<double>(search_s - waited));
        }
        state.counters["after_search_cpu_per_s"] = CpuPerSecond(setup, 5);
        state.counters["servers_queried"] = internet.peers.ServerQueries();

        kill(setup, SIGTERM);
        long max_rss_kib = 0;
        Wait(setup, &max_rss_kib);
        state.counters["max_rss_mib"] = static_cast<double>(max_rss_kib) / 1024.0;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SetupCpuWithBrowser)
    ->ArgName("opengl")
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

boolean PickNothing(const char *, const net_querydata_t *)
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
    setenv("PELMY_MASTER_SERVER", internet.peers.Address(internet.master).c_str(), 1);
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

void BM_ResortRows(benchmark::State &state)
{
    RowsFixture rows(static_cast<int>(state.range(0)));
    if (!rows.ok())
    {
        state.SkipWithError("no screen");
        return;
    }
    for (auto _ : state)
    {
        rows.list().Relist();
    }
    state.counters["all_arrivals_ms"] = rows.fill_ms();
}
BENCHMARK(BM_ResortRows)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_DrawRows(benchmark::State &state)
{
    RowsFixture rows(static_cast<int>(state.range(0)));
    if (!rows.ok())
    {
        state.SkipWithError("no screen");
        return;
    }
    for (auto _ : state)
    {
        TXT_DrawDesktop();
    }
}
BENCHMARK(BM_DrawRows)->Arg(512)->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
