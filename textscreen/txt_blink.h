#ifndef TXT_BLINK_H
#define TXT_BLINK_H

// The blink clock, and how a cell looks at a moment of it: what every back
// end draws for a blinking character.

#include <cstdint>

// Blinking characters show in every other period of this many milliseconds
// (the odd ones).
#define TXT_BLINK_PERIOD 250

// Milliseconds for the blink phase. TXT_SetTickSource replaces the clock
// (null restores SDL_GetTicks), so that blinking can be shown at a chosen
// moment; waiting always uses real time.
typedef uint32_t (*txt_tick_source_t)(void);
void TXT_SetTickSource(txt_tick_source_t source);
uint32_t TXT_GetTicks(void);

// The look of a cell at the moment ticks: the character in the low byte,
// then the foreground and background as they are drawn (a blinking
// character takes its background's colour in the even blink periods).
uint16_t TXT_CellLook(unsigned char c, unsigned char attr, uint32_t ticks);

#endif
