#ifndef BENCH_XVFB_H
#define BENCH_XVFB_H

// Child processes for the benchmarks that need a display: an Xvfb server
// of their own, and programs started on it.

#include <string>
#include <vector>

#include <sys/types.h>

// Spawns argv with env entries ("NAME=value") replacing those of this
// process; the child's output goes to /dev/null, or to the descriptor.
// The child's id, or -1.
pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env,
            int out_fd = -1);

// The exit status of the child, -1 when it did not exit normally; with
// max_rss_kib, the most memory it held, in KiB.
int Wait(pid_t pid, long *max_rss_kib = nullptr);

// An Xvfb (the binary given) with one screen of the given size and depth,
// on a display number it chooses itself, ended with the object.
class XServer
{
  public:
    explicit XServer(const char *binary, const char *screen = "1280x800x24");
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // ":N", or empty when the server did not start.
    const std::string &display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

#endif
