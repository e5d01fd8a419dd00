#include "process_cpu.h"

#include <filesystem>
#include <fstream>
#include <string>

double ProcessCpuSeconds(pid_t pid)
{
    // each thread's time on a processor in nanoseconds, exact where the
    // clock ticks of /proc/<pid>/stat count only in 10 ms
    unsigned long long ns = 0;
    std::error_code ec;
    for (const auto &task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec))
    {
        std::ifstream file(task.path() / "schedstat");
        unsigned long long on_cpu = 0;
        if (file >> on_cpu)
        {
            ns += on_cpu;
        }
    }
    return static_cast<double>(ns) / 1e9;
}
