/*
 * Starts child processes with a merged environment and redirected standard streams, and collects
 * their exit status and peak memory. The server object builds on both: its constructor spawns the
 * server and blocks on a pipe until the display number arrives, and its destructor terminates and
 * reaps it.
 */
#include "xvfb.h"

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env, int out_fd)
{
    std::vector<std::string> all_env;
    for (char **e = environ; *e != nullptr; ++e)
    {
        std::string entry = *e;
        bool replaced = false;
        for (const std::string &mine : env)
        {
            // The compare covers the name and its '=', so DISPLAY=:5 replaces DISPLAY=:0 but
            // leaves DISPLAYS=1 alone.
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
        // The pointers borrow from argv and all_env, so neither may change before the spawn.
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

int Wait(pid_t pid, long *max_rss_kib)
{
    int status;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0)
    {
    }
    if (max_rss_kib != nullptr)
    {
        *max_rss_kib = usage.ru_maxrss;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

XServer::XServer(const char *binary, const char *screen)
{
    int fds[2];
    if (pipe(fds) != 0)
    {
        return;
    }
    pid_ = Spawn({binary, "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                  "tcp", "-noreset"},
                 {}, -1);
    // While the parent held this write end, the read could not see end of file if the server died
    // early.
    close(fds[1]);
    char buf[32] = {};
    ssize_t n = read(fds[0], buf, sizeof(buf) - 1);
    close(fds[0]);
    if (n > 0)
    {
        // Reading 7 and a newline gives ":7".
        buf[strcspn(buf, "\n")] = '\0';
        display_ = std::string(":") + buf;
    }
}

XServer::~XServer()
{
    // After a failed spawn pid_ is -1, which kill would take as every process it may signal.
    if (pid_ > 0)
    {
        kill(pid_, SIGTERM);
        Wait(pid_);
    }
}
