// Prints the keys that the X server named by DISPLAY holds down, one key
// name a line (nothing when none is held), for the end-to-end harness: a
// key pressed and never released stays held into the next program on the
// same server. Exit status 1 when the display cannot be opened.

#include <cstdio>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        fprintf(stderr, "cannot open display %s\n", XDisplayName(nullptr));
        return 1;
    }
    char keys[32];
    XQueryKeymap(display, keys);
    for (int code = 0; code < 256; ++code)
    {
        if (keys[code / 8] & (1 << (code % 8)))
        {
            const KeySym sym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0);
            const char *name = sym != NoSymbol ? XKeysymToString(sym) : nullptr;
            if (name != nullptr)
            {
                printf("%s\n", name);
            }
            else
            {
                printf("keycode %d\n", code);
            }
        }
    }
    XCloseDisplay(display);
    return 0;
}
