// The yardstick of setup's start-up: the least an SDL program does to show
// a frame in a window of the size of setup's screen (80x25 cells of 8x16).
// With "--texture" the frame is an 8-bit surface copied through a texture,
// as setup shows its screen, which separates the cost of the first
// textured draw from setup's own start-up.

#include <cstring>

#include <SDL.h>

int main(int argc, char **argv)
{
    bool textured = argc > 1 && strcmp(argv[1], "--texture") == 0;

    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        return 1;
    }
    SDL_Window *window =
        SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 400, 0);
    SDL_Renderer *renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer == nullptr)
    {
        return 1;
    }
    SDL_RenderClear(renderer);
    if (textured)
    {
        SDL_Surface *surface = SDL_CreateRGBSurface(0, 640, 400, 8, 0, 0, 0, 0);
        SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(surface);
    }
    SDL_RenderPresent(renderer);

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
