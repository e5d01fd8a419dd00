#include "process_cpu.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// The sums over the process's threads of schedstat's fields: the time on a
// processor in nanoseconds (exact where the clock ticks of /proc/<pid>/stat
// count only in 10 ms), and the times a thread was put on one.
struct Schedstat
{
    unsigned long long ns = 0, runs = 0;
};

Schedstat ReadSchedstat(pid_t pid)
{
    Schedstat sum;
    std::error_code ec;
    for (const auto &task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec))
    {
        std::ifstream file(task.path() / "schedstat");
        unsigned long long on_cpu = 0, waiting = 0, runs = 0;
        if (file >> on_cpu >> waiting >> runs)
        {
            sum.ns += on_cpu;
            sum.runs += runs;
        }
    }
    return sum;
}

} // namespace

double ProcessCpuSeconds(pid_t pid)
{
    return static_cast<double>(ReadSchedstat(pid).ns) / 1e9;
}

unsigned long long ProcessTimesRun(pid_t pid)
{
    return ReadSchedstat(pid).runs;
}
