#ifndef BENCH_PROCESS_H
#define BENCH_PROCESS_H

// Child processes and an X server of the benchmark's own, for benchmarks
// of the real programs.

#include <string>
#include <vector>

#include <sys/types.h>

// Nanoseconds on the monotonic clock.
long long MonotonicNs();

// Spawns argv with env entries ("NAME=value") replacing those of this
// process; the child's output goes to /dev/null, or to the descriptor.
// The process id, or -1.
pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env,
            int out_fd = -1);

// Waits for the child; its exit status, or -1 when it did not exit.
int Wait(pid_t pid);

// An Xvfb (the binary at xvfb) on a display number it chooses itself, for
// the life of the object.
class XServer
{
  public:
    explicit XServer(const char *xvfb);
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // ":N", or empty when it did not start.
    const std::string &display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

#endif
