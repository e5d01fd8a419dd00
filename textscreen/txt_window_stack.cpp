#include "txt_window_stack.h"

#include <algorithm>
#include <vector>

#include "txt_redraw.h"
#include "txt_widget.h"

namespace
{

// Bottom to top; grows with the windows, however many are opened.
std::vector<txt_window_t *> all_windows;

} // namespace

void TXT_SetWindowFocus(txt_window_t *window, int focused)
{
    // a window begins with the widget record of its table
    TXT_SetWidgetFocus(window, focused);
}

void TXT_AddDesktopWindow(txt_window_t *window)
{
    if (!all_windows.empty())
    {
        TXT_SetWindowFocus(all_windows.back(), 0);
    }
    all_windows.push_back(window);
    TXT_SetWindowFocus(window, 1);
    TXT_MarkDesktopChanged();
}

void TXT_RemoveDesktopWindow(txt_window_t *window)
{
    TXT_SetWindowFocus(window, 0);
    std::erase(all_windows, window);
    if (!all_windows.empty())
    {
        TXT_SetWindowFocus(all_windows.back(), 1);
    }
    TXT_MarkDesktopChanged();
}

txt_window_t *TXT_GetActiveWindow(void)
{
    return all_windows.empty() ? nullptr : all_windows.back();
}

std::span<txt_window_t *const> TXT_DesktopWindows(void)
{
    return all_windows;
}
