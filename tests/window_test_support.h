#ifndef WINDOW_TEST_SUPPORT_H
#define WINDOW_TEST_SUPPORT_H

// Helpers for tests that open settings windows on a running desktop.

#include <string>

#include "textscreen.h"
#include "txt_test_harness.h"

// The active window's frame, drawn as the main loop would, as text.
inline std::string ActiveWindowDump()
{
    TXT_DrawDesktop();
    const txt_window_t *window = TXT_GetActiveWindow();
    return txt_test::ScreenDump(txt_test::Area{window->window_x, window->window_y,
                                               static_cast<int>(window->window_w),
                                               static_cast<int>(window->window_h)});
}

// True when the active window shows the text.
inline bool ActiveWindowShows(const std::string &text)
{
    return ActiveWindowDump().find(text) != std::string::npos;
}

// Closes every window, topmost first.
inline void CloseAllWindows()
{
    while (TXT_GetActiveWindow() != nullptr)
    {
        TXT_CloseWindow(TXT_GetActiveWindow());
    }
}

#endif
