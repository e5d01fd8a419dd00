/*
 * Supplies the replaceable blink clock and turns a character, attribute and time into drawn
 * colours.
 */
#include "txt_blink.h"

#include <SDL.h>

namespace
{

txt_tick_source_t tick_source = SDL_GetTicks;

} // namespace

void TXT_SetTickSource(txt_tick_source_t source)
{
    tick_source = source != nullptr ? source : SDL_GetTicks;
}

uint32_t TXT_GetTicks(void)
{
    return tick_source();
}

uint16_t TXT_CellLook(unsigned char c, unsigned char attr, uint32_t ticks)
{
    unsigned int fg = attr & 0x0f;
    unsigned int bg = attr >> 4;

    // The top attribute bit means blinking, leaving three for the background: 'A' with 0x9E gives
    // 0x1141 at tick 0 and 0x1E41 at tick 250.
    if (bg & 0x08)
    {
        bg &= 0x07;
        if ((ticks / TXT_BLINK_PERIOD) % 2 == 0)
        {
            fg = bg;
        }
    }
    return static_cast<uint16_t>(c | fg << 8 | bg << 12);
}
