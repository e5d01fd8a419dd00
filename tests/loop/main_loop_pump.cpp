#include "main_loop_pump.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <SDL.h>

#include "textscreen.h"

namespace
{

int PumpKey(txt_window_t *, int, void *user_data)
{
    if ((*static_cast<std::function<bool()> *>(user_data))())
    {
        TXT_ExitMainLoop();
    }
    return 1;
}

} // namespace

bool RunMainLoopUntil(const std::function<bool()> &done, int timeout_ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    bool held = false;
    std::function<bool()> check = [&]
    {
        held = done();
        return held || std::chrono::steady_clock::now() >= deadline;
    };

    txt_window_t *pump = TXT_NewWindow(nullptr);
    TXT_AddWidget(pump, TXT_NewStrut(1, 1));
    TXT_SetWindowAction(pump, TXT_HORIZ_LEFT, nullptr);
    TXT_SetWindowAction(pump, TXT_HORIZ_RIGHT, nullptr);
    TXT_SetWindowPosition(pump, TXT_HORIZ_RIGHT, TXT_VERT_BOTTOM, TXT_SCREEN_W - 1,
                          TXT_SCREEN_H - 1);
    TXT_SetKeyListener(pump, PumpKey, &check);

    // keys from another thread wake the loop to ask
    std::atomic<bool> stop = false;
    std::thread ticker(
        [&]
        {
            while (!stop)
            {
                SDL_Event event = {};
                event.type = SDL_KEYDOWN;
                event.key.keysym.scancode = SDL_SCANCODE_F12;
                event.key.keysym.sym = SDLK_F12;
                SDL_PushEvent(&event);
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        });
    TXT_GUIMainLoop();
    stop = true;
    ticker.join();
    TXT_CloseWindow(pump);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    TXT_DrawDesktop();
    return held;
}

void RunMainLoopFor(int ms)
{
    RunMainLoopUntil([] { return false; }, ms);
}
