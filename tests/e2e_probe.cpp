// A tiny SDL program that proves the end-to-end harness: it opens a window
// titled "pelmy e2e probe", 640 by 400 pixels (80 by 25 cells of 8 by 16),
// draws a grey bar over a blue ground, and prints on standard output, one
// line each, every key it receives ("key NAME"), typed text ("text TEXT")
// and mouse click ("click COL ROW", in cells). It prints "ready" when its
// window first gains the keyboard focus, since keys sent earlier may meet a
// half-set-up keyboard state. Escape ends it with status 0. With the
// argument "replaced" it first shows a window of the same title for a
// second and replaces it, undrawn, as SDL does when its renderer needs
// another kind of window.

#include <cstdio>
#include <cstring>

#include <SDL.h>

int main(int argc, char **argv)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    if (argc > 1 && strcmp(argv[1], "replaced") == 0)
    {
        SDL_Window *first = SDL_CreateWindow("pelmy e2e probe", SDL_WINDOWPOS_UNDEFINED,
                                             SDL_WINDOWPOS_UNDEFINED, 640, 400, SDL_WINDOW_SHOWN);
        SDL_Delay(1000);
        SDL_DestroyWindow(first);
    }
    SDL_Window *window = SDL_CreateWindow("pelmy e2e probe", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 640, 400, SDL_WINDOW_SHOWN);
    SDL_Renderer *renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr)
    {
        fprintf(stderr, "window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_StartTextInput();
    // every line reaches the test at once, as a pipe or file would hold it back
    setvbuf(stdout, nullptr, _IOLBF, 0);

    // a picture of two colours, as the harness waits for a drawn window
    const SDL_Rect title_bar = {0, 0, 640, 16};
    bool ready = false;
    for (bool running = true; running;)
    {
        SDL_SetRenderDrawColor(renderer, 4, 20, 64, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 170, 170, 170, 255);
        SDL_RenderFillRect(renderer, &title_bar);
        SDL_RenderPresent(renderer);

        SDL_Event ev;
        if (!SDL_WaitEventTimeout(&ev, 100))
        {
            continue;
        }
        switch (ev.type)
        {
        case SDL_KEYDOWN:
            printf("key %s\n", SDL_GetKeyName(ev.key.keysym.sym));
            running = ev.key.keysym.sym != SDLK_ESCAPE;
            break;
        case SDL_TEXTINPUT:
            printf("text %s\n", ev.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            printf("click %d %d\n", ev.button.x / 8, ev.button.y / 16);
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !ready)
            {
                puts("ready");
                ready = true;
            }
            break;
        case SDL_QUIT:
            running = false;
            break;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
