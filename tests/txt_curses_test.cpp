/*
 * Checks which character a terminal cell shows for a code page byte, either as Unicode or as a
 * plain ASCII substitute. One table of cases runs through both modes.
 */
#include "txt_curses.h"

#include <gtest/gtest.h>

namespace
{

TEST(TerminalGlyphTest, CellsAreTheirUnicodeCharactersOrPlainASCII)
{
    // The ASCII column works by kinds: straight lines become '-' or '|', corners and junctions
    // '+', shades and blocks '#', arrows the nearest sign, and characters without a likeness '?'.
    // So 0xc4 is 0x2500 in one mode and '-' in the other. Code 0 is a blank in both.
    const struct
    {
        // Unsigned, because codes such as 0xc4 lie above the range of a signed char.
        unsigned char c;
        unsigned int unicode, ascii;
    } cases[] = {
        {'A', 'A', 'A'},     {' ', ' ', ' '}, {0x00, ' ', ' '}, {0xc4, 0x2500, '-'}, // ─
        {0xcd, 0x2550, '-'},                                                         // ═
        {0xb3, 0x2502, '|'},                                                         // │
        {0xba, 0x2551, '|'},                                                         // ║
        {0xda, 0x250c, '+'},                                                         // ┌
        {0xc5, 0x253c, '+'},                                                         // ┼
        {0xb4, 0x2524, '+'},                                                         // ┤
        {0xb1, 0x2592, '#'},                                                         // ▒
        {0xb0, 0x2591, '#'},                                                         // ░
        {0xdb, 0x2588, '#'},                                                         // █
        {0xdf, 0x2580, '#'},                                                         // ▀
        {0x18, 0x2191, '^'},                                                         // ↑
        {0x19, 0x2193, 'v'},                                                         // ↓
        {0x1a, 0x2192, '>'},                                                         // →
        {0x1b, 0x2190, '<'},                                                         // ←
        {0x07, 0x2022, '*'},                                                         // •
        {0x01, 0x263a, '?'},                                                         // ☺
        {0x82, 0x00e9, '?'},                                                         // é
        {0x7f, 0x2302, '?'},                                                         // ⌂
    };
    for (const auto &c : cases)
    {
        // The second argument chooses the mode, 1 for Unicode and 0 for ASCII. The cast makes a
        // failure print the code as a number instead of a raw character.
        EXPECT_EQ(TXT_TerminalGlyph(c.c, 1), c.unicode) << static_cast<int>(c.c);
        EXPECT_EQ(TXT_TerminalGlyph(c.c, 0), c.ascii) << static_cast<int>(c.c);
    }
}

} // namespace
