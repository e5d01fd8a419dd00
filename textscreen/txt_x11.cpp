/*
 * Puts an error handler into Xlib ahead of SDL's X11 driver and keeps the library loaded until
 * release. The handler swallows one kind of error and passes the others to the handler it
 * replaced.
 */
#include "txt_x11.h"

#include <cstring>

#include <SDL.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace
{

using ErrorHandler = int (*)(Display *, XErrorEvent *);

ErrorHandler previous_handler = nullptr;
void *xlib = nullptr;

int IgnoreWakeUpsToGoneWindows(Display *display, XErrorEvent *error)
{
    return TXT_IsWakeUpToAGoneWindow(*error) ? 0 : previous_handler(display, error);
}

// SDL_VIDEODRIVER may name several drivers to try in turn
bool MayUseX11(void)
{
    const char *drivers = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return drivers == nullptr || strstr(drivers, "x11") != nullptr;
}

} // namespace

bool TXT_IsWakeUpToAGoneWindow(const XErrorEvent &error)
{
    // Both codes must match: a BadWindow from another request is still reported.
    return error.error_code == BadWindow && error.request_code == X_SendEvent;
}

void TXT_IgnoreWakeUpsToGoneWindows(void)
{
    // Installing twice would make the handler its own predecessor, and passing an error on would
    // then recurse without end.
    if (xlib != nullptr || !MayUseX11())
    {
        return;
    }
    // the Xlib that SDL's driver loads after this: setup links none itself
    xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    auto set_handler =
        xlib != nullptr
            ? reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(xlib, "XSetErrorHandler"))
            : nullptr;
    if (set_handler != nullptr)
    {
        previous_handler = set_handler(IgnoreWakeUpsToGoneWindows);
    }
}

void TXT_ReleaseX11(void)
{
    if (xlib != nullptr)
    {
        dlclose(xlib);
        xlib = nullptr;
    }
}
