#include "main_loop_pump.h"

#include <SDL.h>

#include "textscreen.h"

namespace
{

// The pump's window: its key (F12) starts a pass, and drawing it, once a
// pass, sends the key for the next one. Sent while the input is taken, the
// key would be taken in the same pass, again and again.
struct Pump
{
    const std::function<bool()> &done;
    const std::function<void()> &step;
    int passes_left;
    bool held = false;
    bool key_sent = false;
};

Pump *running = nullptr;

typedef struct
{
    txt_widget_t widget;
} pacer_t;

void PacerSizeCalc(void *pacer)
{
    static_cast<pacer_t *>(pacer)->widget.w = 1;
    static_cast<pacer_t *>(pacer)->widget.h = 1;
}

void PacerDrawer(void *)
{
    if (running == nullptr || running->key_sent)
    {
        return;
    }
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_F12;
    event.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&event);
    running->key_sent = true;
}

void PacerDestructor(void *) {}

const txt_widget_class_t pacer_class = {
    .selectable = TXT_NeverSelectable,
    .size_calc = PacerSizeCalc,
    .drawer = PacerDrawer,
    .destructor = PacerDestructor,
};

int PumpKey(txt_window_t *, int, void *)
{
    Pump &pump = *running;

    if (pump.step)
    {
        pump.step();
    }
    pump.held = pump.done();
    // only now: done() may draw the screen itself
    pump.key_sent = false;
    if (pump.held || --pump.passes_left <= 0)
    {
        TXT_ExitMainLoop();
    }
    return 1;
}

} // namespace

bool RunMainLoopUntil(const std::function<bool()> &done, int max_passes,
                      const std::function<void()> &step)
{
    Pump pump{done, step, max_passes};
    running = &pump;

    txt_window_t *window = TXT_NewWindow(nullptr);
    pacer_t *pacer = TXT_AllocWidget<pacer_t>();
    TXT_InitWidget(pacer, &pacer_class);
    TXT_AddWidget(window, pacer);
    TXT_SetWindowAction(window, TXT_HORIZ_LEFT, nullptr);
    TXT_SetWindowAction(window, TXT_HORIZ_RIGHT, nullptr);
    TXT_SetWindowPosition(window, TXT_HORIZ_RIGHT, TXT_VERT_BOTTOM, TXT_SCREEN_W - 1,
                          TXT_SCREEN_H - 1);
    TXT_SetKeyListener(window, PumpKey, nullptr);

    TXT_GUIMainLoop();
    running = nullptr;
    TXT_CloseWindow(window);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    TXT_DrawDesktop();
    return pump.held;
}

void RunMainLoopFor(int passes, const std::function<void()> &step)
{
    RunMainLoopUntil([] { return false; }, passes, step);
}
