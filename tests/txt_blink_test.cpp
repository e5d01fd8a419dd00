#include "txt_blink.h"

#include <gtest/gtest.h>

namespace
{

TEST(Blink, ABlinkingCharacterShowsInOddPeriodsOnly)
{
    // attribute: blink bit 7, background bits 4-6, foreground bits 0-3
    const struct
    {
        unsigned char attr;
        uint32_t ticks;
        unsigned int fg, bg;
    } cases[] = {
        {0x9e, 0, 1, 1}, // even period: the glyph takes the background's colour
        {0x9e, 249, 1, 1},  {0x9e, 250, 14, 1}, // odd period: yellow on blue
        {0x9e, 499, 14, 1}, {0x9e, 500, 1, 1},
        {0x1e, 0, 14, 1},                        // not blinking: shown in every period
        {0xf7, 0, 7, 7},                         // the blink bit is no background colour
        {0xf7, 750, 7, 7},  {0x8c, 1250, 12, 0}, // black background
    };
    for (const auto &c : cases)
    {
        const uint16_t look = TXT_CellLook('A', c.attr, c.ticks);
        EXPECT_EQ(look & 0xff, 'A');
        EXPECT_EQ((look >> 8) & 0x0f, c.fg)
            << std::hex << int{c.attr} << " at " << std::dec << c.ticks;
        EXPECT_EQ(look >> 12, c.bg) << std::hex << int{c.attr} << " at " << std::dec << c.ticks;
    }
}

} // namespace
