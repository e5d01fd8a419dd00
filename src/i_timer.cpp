#include "i_timer.h"

#include <SDL.h>

namespace
{

Uint32 basetime = 0;
// Separate from basetime: SDL's tick count can itself be 0 at the first
// reading, which must not restart the clock at the next one.
bool clock_started = false;

} // namespace

int I_GetTimeMS(void)
{
    Uint32 ticks = SDL_GetTicks();

    if (!clock_started)
    {
        basetime = ticks;
        clock_started = true;
    }
    return static_cast<int>(ticks - basetime);
}

void I_Sleep(int ms)
{
    SDL_Delay(static_cast<Uint32>(ms));
}
