// Preloaded into a program under measurement: at its first
// SDL_RenderPresent it writes the monotonic clock, in nanoseconds, to the
// file named by PELMY_FIRST_PRESENT_FILE and ends the process at once.

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <dlfcn.h>
#include <unistd.h>

#include <SDL.h>

extern "C" void SDL_RenderPresent(SDL_Renderer *renderer)
{
    using present_t = void (*)(SDL_Renderer *);
    auto real = reinterpret_cast<present_t>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    timespec now;

    real(renderer);
    clock_gettime(CLOCK_MONOTONIC, &now);

    const char *path = getenv("PELMY_FIRST_PRESENT_FILE");
    FILE *out = path != nullptr ? fopen(path, "w") : nullptr;
    if (out != nullptr)
    {
        fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        fclose(out);
    }
    _exit(0);
}
