#include "i_platform.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

extern char **environ;

char *I_GetExecutableDirectory(void)
{
    std::string path(PATH_MAX, '\0');
    ssize_t len = readlink("/proc/self/exe", path.data(), path.size());

    if (len <= 0 || static_cast<size_t>(len) >= path.size())
    {
        return nullptr;
    }
    path.resize(static_cast<size_t>(len));
    // keep the root when the executable lies directly in it
    path.erase(std::max<size_t>(path.find_last_of('/'), 1));
    return strdup(path.c_str());
}

int I_StartProgram(const char *path, const char *const *argv, i_process_t *process)
{
    pid_t pid;
    // posix_spawn takes the vector as non-const for historical reasons only;
    // a file the system cannot run (ENOEXEC) is reported, never handed to a
    // shell
    int err = posix_spawn(&pid, path, nullptr, nullptr, const_cast<char *const *>(argv), environ);

    if (err == 0)
    {
        *process = pid;
    }
    return err;
}

int I_WaitForProgram(i_process_t process)
{
    int status;

    while (waitpid(static_cast<pid_t>(process), &status, 0) < 0)
    {
        if (errno != EINTR)
        {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool I_HaveDisplay(void)
{
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char *value = getenv(name);
        if (value != nullptr && value[0] != '\0')
        {
            return true;
        }
    }
    return false;
}

bool I_OpenWithDesktop(const char *target)
{
    const char *const argv[] = {"xdg-open", target, nullptr};
    posix_spawnattr_t attr;
    pid_t pid;

    // in a session of its own, so that a browser it starts outlives setup
    // and no signal meant for setup's terminal reaches it
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    int err = posix_spawnp(&pid, argv[0], nullptr, &attr, const_cast<char *const *>(argv), environ);
    posix_spawnattr_destroy(&attr);
    if (err != 0)
    {
        return false;
    }
    // a browser may keep the opener running for as long as it runs: wait
    // for it aside, so that setup goes on and no zombie is left behind
    std::thread(I_WaitForProgram, pid).detach();
    return true;
}

char *I_GetRegistryString(const char *, const char *)
{
    return nullptr;
}

bool I_UseLargeFont(void)
{
    float hdpi;

    return SDL_GetDisplayDPI(0, nullptr, &hdpi, nullptr) == 0 && hdpi >= 144.0f;
}

const char *I_GetTempDirectory(void)
{
    for (const char *name : {"TEMP", "TMPDIR"})
    {
        const char *value = getenv(name);
        if (value != nullptr && value[0] != '\0')
        {
            return value;
        }
    }
    return "/tmp";
}
