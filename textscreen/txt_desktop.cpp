#include "txt_desktop.h"

#include <string>

#include "txt_conditional.h"
#include "txt_gui.h"
#include "txt_io.h"
#include "txt_main.h"

namespace
{

// The help indicator's columns at the right end of the top line.
constexpr int kHelpIndicatorX = 71;

std::string desktop_title;
bool main_loop_running = false;

TxtWakeCallback wake_callback = nullptr;
void *wake_callback_data = nullptr;
// ms the loop may wait before calling it (negative: no limit)
int wake_in = -1;
// installed since its last call: called after the next wait, at once
bool wake_now = false;

bool PointerOnHelpIndicator(void)
{
    int x, y;
    TXT_GetMousePosition(&x, &y);
    return y == 0 && x >= kHelpIndicatorX;
}

void DrawBackground(void)
{
    unsigned char *screen = TXT_GetScreenData();

    for (int y = 0; y < TXT_SCREEN_H; ++y)
    {
        const bool bar = y == 0 || y == TXT_SCREEN_H - 1;
        for (int x = 0; x < TXT_SCREEN_W; ++x)
        {
            unsigned char *cell = screen + 2 * (y * TXT_SCREEN_W + x);
            cell[0] = bar ? ' ' : 0xb1;
            cell[1] = bar ? 0x70 : 0x17;
        }
    }
}

void DrawTitle(void)
{
    TXT_GotoXY(0, 0);
    TXT_FGColor(TXT_COLOR_BLACK);
    TXT_BGColor(TXT_COLOR_GREY, 0);
    // written as code page bytes; a long title wraps onto the next row
    TXT_PutChar(' ');
    TXT_Puts(desktop_title.c_str());
}

void DrawHelpIndicator(void)
{
    const bool highlighted = PointerOnHelpIndicator();
    const txt_color_t text = highlighted ? TXT_COLOR_GREY : TXT_COLOR_BLACK;
    char key[10];

    TXT_GetKeyDescription(KEY_F1, key, sizeof(key));
    TXT_GotoXY(kHelpIndicatorX, 0);
    TXT_BGColor(highlighted ? TXT_COLOR_BLACK : TXT_COLOR_GREY, 0);
    TXT_FGColor(TXT_COLOR_BRIGHT_WHITE);
    TXT_DrawString(" ");
    TXT_DrawString(key);
    TXT_FGColor(text);
    TXT_DrawString("=Help ");
}

void OpenActiveWindowHelp(void)
{
    txt_window_t *active = TXT_GetActiveWindow();
    if (active != nullptr)
    {
        TXT_OpenWindowHelpURL(active);
    }
}

// A key code that the active window did not use.
void DesktopKeyPress(int key)
{
    if (key == KEY_F1 || (key == TXT_MOUSE_LEFT && PointerOnHelpIndicator()))
    {
        OpenActiveWindowHelp();
    }
}

// Waits for input, a blink change, the wake function's time or its file
// descriptor.
void Wait(void)
{
    if (wake_callback == nullptr || wake_in < 0)
    {
        TXT_Sleep(0);
    }
    else
    {
        // a negative time-out is no wait at all
        TXT_Sleep(wake_now || wake_in == 0 ? -1 : wake_in);
    }
}

void CallWakeCallback(void)
{
    const TxtWakeCallback callback = wake_callback;
    if (callback == nullptr)
    {
        return;
    }
    wake_now = false;
    const int next = callback(wake_callback_data);
    // installed anew by the call: called at once
    if (!wake_now && wake_callback == callback)
    {
        wake_in = next;
    }
}

} // namespace

void TXT_SetDesktopTitle(const char *title)
{
    desktop_title = title != nullptr ? title : "";
    TXT_SetWindowTitle(desktop_title.c_str());
    TXT_MarkDesktopChanged();
}

void TXT_DrawDesktop(void)
{
    if (TXT_GetScreenData() == nullptr)
    {
        return;
    }
    TXT_InitClipArea();
    DrawBackground();
    DrawTitle();
    txt_window_t *active = TXT_GetActiveWindow();
    if (active != nullptr && active->help_url != nullptr)
    {
        DrawHelpIndicator();
    }
    for (txt_window_t *window : TXT_DesktopWindows())
    {
        TXT_DrawWindow(window);
    }
    TXT_UpdateScreen();
    // what the drawing itself changed (a selection put right) is drawn
    TXT_DesktopDrawn();
}

void TXT_DispatchEvents(void)
{
    for (int key = TXT_GetChar(); key > 0; key = TXT_GetChar())
    {
        txt_window_t *active = TXT_GetActiveWindow();
        if (active != nullptr && !TXT_WindowKeyPress(active, key))
        {
            DesktopKeyPress(key);
        }
    }
}

void TXT_GUIMainLoop(void)
{
    main_loop_running = true;
    while (main_loop_running)
    {
        // input may change anything (widgets act on it directly): a pass
        // with input draws, also when a handler drew meanwhile
        const bool input = TXT_InputPending();
        TXT_DispatchEvents();
        // ended by the input just taken: waiting now would hang until more
        if (!main_loop_running || TXT_GetActiveWindow() == nullptr)
        {
            break;
        }
        TXT_CheckConditionals();
        if (input || TXT_DesktopChanged())
        {
            TXT_DrawDesktop();
        }
        else
        {
            // the blink phase, or a window that lost its picture
            TXT_UpdateScreen();
        }
        Wait();
        CallWakeCallback();
    }
    main_loop_running = false;
}

void TXT_ExitMainLoop(void)
{
    main_loop_running = false;
}

void TXT_SetWakeCallback(TxtWakeCallback callback, void *user_data, int fd)
{
    wake_callback = callback;
    wake_callback_data = user_data;
    wake_in = 0;
    wake_now = true;
    TXT_WatchFd(callback != nullptr ? fd : -1);
}

void TXT_ResetDesktop(void)
{
    while (txt_window_t *window = TXT_GetActiveWindow())
    {
        TXT_CloseWindow(window);
    }
    TXT_SetDesktopTitle(nullptr);
    TXT_SetWakeCallback(nullptr, nullptr, -1);
    main_loop_running = false;
}
