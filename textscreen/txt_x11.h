#ifndef TXT_X11_H
#define TXT_X11_H

#include <X11/Xlib.h>

// SDL wakes a thread waiting for events with a message that it sends to the
// window from a second X connection. The window can be destroyed (when the
// event that woke the wait closes it) before the X server takes that
// message from the other connection, and Xlib's default handler then ends
// the program with status 1 as SDL closes that connection. True for that
// error alone.
bool TXT_IsWakeUpToAGoneWindow(const XErrorEvent &error);

// Before SDL starts its X11 driver: lets the errors above pass and hands
// every other one to Xlib's own handler. SDL puts back the handler it found
// before it closes its connections, so it must find this one.
void TXT_IgnoreWakeUpsToGoneWindows(void);

// After SDL has stopped its video driver: lets Xlib go with it.
void TXT_ReleaseX11(void);

#endif
