/*
 * Owns the screen buffer and the running and suspended states, and forwards screen and input
 * operations to the chosen back end. TXT_Init starts the back end and then allocates the buffer;
 * drawing code fills the buffer, and TXT_UpdateScreenArea hands it over for display. TXT_Shutdown
 * stops the back end and empties the buffer, after which TXT_GetScreenData returns null.
 * Operations that a back end may leave empty are tested before they are called.
 */
#include "txt_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "i_platform.h"
#include "txt_sdl_backend.h"

namespace
{

const txt_screen_backend_t *backend = &txt_sdl_backend;
bool running = false;
bool suspended = false;
std::vector<unsigned char> screendata;
// kept across TXT_Init, so that a title set before the screen starts shows
std::string window_title;
// replaces the back end's wait (tests); null: the back end's own
txt_wait_source_t wait_source = nullptr;

int Clamp(long long value, int limit)
{
    // The limit itself is allowed because the right and bottom ends passed to the back end are
    // exclusive.
    return static_cast<int>(std::clamp<long long>(value, 0, limit));
}

} // namespace

void TXT_SetScreenBackend(const txt_screen_backend_t *chosen)
{
    // To be called while no screen runs: TXT_Shutdown stops whichever back end is current, not the
    // one that was started.
    backend = chosen != nullptr ? chosen : &txt_sdl_backend;
}

const txt_screen_backend_t *TXT_GetScreenBackend(void)
{
    return backend;
}

bool TXT_ScreenReportsEveryKey(void)
{
    return backend->reports_every_key;
}

bool TXT_CanOpenWithDesktop(void)
{
    return backend->on_display || I_HaveDisplay();
}

int TXT_Init(void)
{
    if (running)
    {
        return 1;
    }
    // given before the start, so that a window opens with it
    if (backend->set_title != nullptr)
    {
        backend->set_title(window_title.c_str());
    }
    if (!backend->start())
    {
        return 0;
    }
    running = true;
    suspended = false;
    // Allocated only after a successful start, so after a failed one TXT_GetScreenData still
    // returns null and cursor output does nothing.
    screendata.assign(TXT_SCREEN_W * TXT_SCREEN_H * 2, 0);
    // a new screen reads keys normally, whatever the last one was left in
    TXT_SetInputMode(TXT_INPUT_NORMAL);
    return 1;
}

void TXT_Shutdown(void)
{
    if (running)
    {
        backend->stop();
    }
    running = suspended = false;
    screendata.clear();
    screendata.shrink_to_fit();
}

void TXT_SuspendScreen(void)
{
    if (running && !suspended && backend->suspend != nullptr)
    {
        backend->suspend();
        // Set only where the back end has a suspend operation, so TXT_ResumeScreen does nothing
        // for one without it.
        suspended = true;
    }
}

void TXT_ResumeScreen(void)
{
    if (running && suspended)
    {
        // Cleared before the call, since TXT_UpdateScreenArea drops updates while the flag is set,
        // including one made during the resume.
        suspended = false;
        backend->resume();
    }
}

unsigned char *TXT_GetScreenData(void)
{
    return screendata.empty() ? nullptr : screendata.data();
}

void TXT_UpdateScreenArea(int x, int y, int w, int h)
{
    // The buffer can still be written while suspended; only showing it is held back.
    if (!running || suspended)
    {
        return;
    }
    // in 64 bits, so that no rectangle can overflow
    backend->present(screendata.data(), Clamp(x, TXT_SCREEN_W), Clamp(y, TXT_SCREEN_H),
                     Clamp(static_cast<long long>(x) + w, TXT_SCREEN_W),
                     Clamp(static_cast<long long>(y) + h, TXT_SCREEN_H));
}

void TXT_UpdateScreen(void)
{
    TXT_UpdateScreenArea(0, 0, TXT_SCREEN_W, TXT_SCREEN_H);
}

void TXT_SetColor(txt_color_t color, int r, int g, int b)
{
    const int index = static_cast<int>(color);

    if (running && index >= 0 && index < 16)
    {
        backend->set_color(color, r, g, b);
    }
}

void TXT_SetWindowTitle(const char *title)
{
    // A copy is kept, so the caller's string need not last and the next TXT_Init can pass the
    // title on again.
    window_title = title != nullptr ? title : "";
    if (backend->set_title != nullptr)
    {
        backend->set_title(window_title.c_str());
    }
}

int TXT_ScreenHasBlinkingChars(void)
{
    // Attributes are the odd bytes, and bit 7 of each is the blink bit. An empty buffer gives 0.
    for (size_t i = 1; i < screendata.size(); i += 2)
    {
        if (screendata[i] & 0x80)
        {
            return 1;
        }
    }
    return 0;
}

int TXT_GetChar(void)
{
    return backend->get_char();
}

void TXT_SetInputMode(txt_input_mode_t mode)
{
    backend->set_input_mode(mode);
}

int TXT_GetModifierState(txt_modifier_t mod)
{
    return backend->get_modifier_state(mod);
}

void TXT_GetMousePosition(int *x, int *y)
{
    backend->get_mouse_position(x, y);
}

void TXT_Sleep(int timeout)
{
    if (TXT_ScreenHasBlinkingChars())
    {
        const int to_blink = TXT_BLINK_PERIOD - static_cast<int>(TXT_GetTicks() % TXT_BLINK_PERIOD);
        // With 40 ms left to the change, a time-out of 100 or of 0 (no limit) becomes 41, just
        // past it, while 30 stays 30. A negative one is left alone and skips the wait below.
        if (timeout == 0 || timeout > to_blink)
        {
            timeout = to_blink + 1;
        }
    }
    // a negative time-out is no wait, where a back end would wait for ever
    if (timeout >= 0)
    {
        (wait_source != nullptr ? wait_source : backend->wait)(timeout);
    }
}

bool TXT_InputPending(void)
{
    return backend->input_pending();
}

void TXT_WatchFd(int fd)
{
    backend->watch_fd(fd);
}

void TXT_SetWaitSource(txt_wait_source_t wait)
{
    wait_source = wait;
}

char *TXT_GetClipboardText(void)
{
    // The string comes from the back end on the C heap and is the caller's to free.
    return running && backend->get_clipboard != nullptr ? backend->get_clipboard() : nullptr;
}

bool TXT_SetClipboardText(const char *text)
{
    return running && backend->set_clipboard != nullptr && backend->set_clipboard(text);
}
