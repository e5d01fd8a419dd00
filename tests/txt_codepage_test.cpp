/*
 * Checks the table from code page 437 to Unicode and the lookup that goes the other way. The
 * lookup is compared with a plain search of the same table, which proves only that the two agree.
 * The table itself is then checked against a list of symbols, plain ASCII and SDL's converter.
 */
#include "txt_codepage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "txt_utf8.h"

namespace
{

// The lookup by its definition: the first character, from 0 up.
int FirstCharacterFor(unsigned int c)
{
    for (int i = 0; i < 256; ++i)
    {
        if (code_page_to_unicode[i] == c)
        {
            return i;
        }
    }
    return -1;
}

TEST(TxtUnicodeCharacter, FindsTheFirstCharacterOfTheCodePage)
{
    // Misses are compared as well as hits. The assertion stops at the first difference instead of
    // printing thousands of them.
    for (unsigned int c = 0; c < 0x3000; ++c)
    {
        ASSERT_EQ(TXT_UnicodeCharacter(c), FirstCharacterFor(c)) << std::hex << c;
    }
    // 0x12500 ends in 0x2500, a line character of the table, so a lookup that cut its argument to
    // 16 bits would wrongly find it.
    for (unsigned int c : {0xffffu, 0x10000u, 0x1f600u, 0x10ffffu, 0xffffffffu, 0x12500u})
    {
        EXPECT_EQ(TXT_UnicodeCharacter(c), -1) << std::hex << c;
    }
    EXPECT_EQ(TXT_UnicodeCharacter(0), 0);
    EXPECT_EQ(TXT_UnicodeCharacter(0xe9), 0x82);
    EXPECT_EQ(TXT_UnicodeCharacter(0x2302), 0x7f);
    EXPECT_EQ(TXT_UnicodeCharacter(0xa0), 0xff);
    EXPECT_EQ(TXT_UnicodeCharacter(0x20ac), -1);
}

TEST(TxtCodePage, EveryCharacterHasTheShapeThePCShows)
{
    // the PC's symbols for the control codes 0x01-0x1F, in code order
    const char *symbols = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
    EXPECT_EQ(code_page_to_unicode[0], 0);
    for (int c = 0x01; c <= 0x1f; ++c)
    {
        // Decoding moves the pointer on to the next symbol, so it must happen exactly once per
        // code and in code order.
        EXPECT_EQ(code_page_to_unicode[c], TXT_DecodeUTF8(&symbols)) << std::hex << c;
    }
    for (int c = 0x20; c <= 0x7e; ++c)
    {
        EXPECT_EQ(code_page_to_unicode[c], c) << std::hex << c;
    }
    EXPECT_EQ(code_page_to_unicode[0x7f], 0x2302);
    // the upper half against the system's own code page 437 converter
    for (int c = 0x80; c <= 0xff; ++c)
    {
        const char byte = static_cast<char>(c);
        char *utf32 = SDL_iconv_string("UTF-32LE", "CP437", &byte, 1);
        ASSERT_NE(utf32, nullptr);
        // The casts keep bytes from 0x80 up from being sign-extended. Three bytes are enough, as
        // Unicode ends at 0x10FFFF: for 0x82 they are E9 00 00, which gives 0xe9.
        const unsigned int expected = static_cast<unsigned char>(utf32[0]) |
                                      static_cast<unsigned char>(utf32[1]) << 8 |
                                      static_cast<unsigned char>(utf32[2]) << 16;
        SDL_free(utf32);
        EXPECT_EQ(code_page_to_unicode[c], expected) << std::hex << c;
    }
}

} // namespace
