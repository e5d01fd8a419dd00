// A master query of 500 fake servers on loopback: every server answered
// and reported exactly once, the whole search close to the bound that one
// query every 50 ms sets, and the CPU the polling loop costs.

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "fake_peers.h"
#include "net_io.h"
#include "i_timer.h"
#include "net_query.h"

namespace
{

constexpr int NUM_SERVERS = 500;
constexpr double QUERY_SPACING_S = 0.050;

void CountAnswer(net_addr_t *addr, net_querydata_t *, unsigned int, void *user_data)
{
    ++(*static_cast<std::map<std::string, int> *>(user_data))[NET_AddrToString(addr)];
}

double ThreadCpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The engine's socket, opened before the peers' sockets: SDL_net waits on
// it with select(), whose cost grows with the descriptor's number.
void OpenEngineSocketFirst()
{
    NET_Query_Init();
}

void BM_MasterQueryOf500Servers(benchmark::State &state)
{
    OpenEngineSocketFirst();
    FakePeers peers;
    const int master = peers.AddMaster();
    std::vector<std::string> entries;
    for (int i = 0; i < NUM_SERVERS; ++i)
    {
        entries.push_back(peers.Address(peers.AddServer()));
    }
    peers.SetMasterEntries(master, entries);
    peers.Start();
    setenv("PELMY_MASTER_SERVER", peers.Address(master).c_str(), 1);

    for (auto _ : state)
    {
        std::map<std::string, int> answers;
        if (!NET_StartMasterQuery())
        {
            state.SkipWithError("the fake master did not resolve");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = ThreadCpuSeconds();
        NET_Query_QueryLoop(CountAnswer, &answers);
        const double cpu = ThreadCpuSeconds() - cpu_start;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        FreeTargets();

        int once = 0;
        for (const std::string &entry : entries)
        {
            once += answers[entry] == 1;
        }
        // the master and every server each take one 50 ms slot, the first at 0
        const double bound = NUM_SERVERS * QUERY_SPACING_S;
        state.counters["servers_reported_once"] = once;
        state.counters["search_s"] = seconds;
        state.counters["bound_s"] = bound;
        state.counters["over_bound_pct"] = (seconds / bound - 1.0) * 100.0;
        state.counters["poll_cpu_ms_per_s"] = cpu * 1000.0 / seconds;
        if (once != NUM_SERVERS || answers.size() != entries.size())
        {
            state.SkipWithError("a server was not reported exactly once");
        }
        else if (seconds > bound * 1.05 || seconds < bound)
        {
            state.SkipWithError("the search was not within 5 % of the 50 ms-per-query bound");
        }
    }
}

BENCHMARK(BM_MasterQueryOf500Servers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The first seconds of a master search of as many servers as the argument
// (4095 and the master make the most targets a search keeps), driven
// either by the engine's own loop or, as the server browser does, by one
// poll per millisecond: the processor time per second of searching, which
// must not grow with the list.
constexpr double WINDOW_S = 8.0;

struct Window
{
    std::chrono::steady_clock::time_point end;
    int answers = 0;
};

void EndAfterWindow(net_addr_t *, net_querydata_t *, unsigned int, void *user_data)
{
    auto *window = static_cast<Window *>(user_data);
    ++window->answers;
    if (std::chrono::steady_clock::now() >= window->end)
    {
        NET_Query_ExitLoop();
    }
}

void CountWindowAnswer(net_addr_t *, net_querydata_t *, unsigned int, void *user_data)
{
    ++static_cast<Window *>(user_data)->answers;
}

void BM_SearchCpuPerSecond(benchmark::State &state)
{
    const bool browser_polling = state.range(1) != 0;
    OpenEngineSocketFirst();
    FakePeers peers;
    const int master = peers.AddMaster();
    std::vector<std::string> entries;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        entries.push_back(peers.Address(peers.AddServer()));
    }
    peers.SetMasterEntries(master, entries);
    peers.Start();
    setenv("PELMY_MASTER_SERVER", peers.Address(master).c_str(), 1);

    for (auto _ : state)
    {
        if (!NET_StartMasterQuery())
        {
            state.SkipWithError("the fake master did not resolve");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        Window window = {start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(WINDOW_S)),
                         0};
        const double cpu_start = ThreadCpuSeconds();
        if (browser_polling)
        {
            while (std::chrono::steady_clock::now() < window.end &&
                   NET_Query_Poll(CountWindowAnswer, &window))
            {
                I_Sleep(1);
            }
        }
        else
        {
            NET_Query_QueryLoop(EndAfterWindow, &window);
        }
        const double cpu = ThreadCpuSeconds() - cpu_start;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        FreeTargets();
        state.counters["targets"] = static_cast<double>(state.range(0) + 1);
        state.counters["answers_per_s"] = window.answers / seconds;
        state.counters["cpu_ms_per_s"] = cpu * 1000.0 / seconds;
    }
    state.SetLabel(browser_polling ? "polled every ms" : "query loop");
}

BENCHMARK(BM_SearchCpuPerSecond)
    ->Args({500, 0})
    ->Args({4095, 0})
    ->Args({500, 1})
    ->Args({4095, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
