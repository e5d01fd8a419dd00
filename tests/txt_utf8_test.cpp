/*
 * Checks UTF-8 decoding, encoding, counting and skipping against literal bytes. Decoding reports
 * its result in two ways, the code and how far the pointer moved, and the tests compare both,
 * because a code of 0 alone does not tell a malformed sequence from a decoded 0.
 */
#include "txt_utf8.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace
{

TEST(TxtDecodeUTF8, DecodesAndAdvances)
{
    const struct
    {
        std::string bytes;
        unsigned int code;
        int advance;
    } cases[] = {
        {"A", 'A', 1},
        {"\xc3\xa9", 0xE9, 2},
        {"\xe2\x82\xac", 0x20AC, 3},
        {"\xf0\x9f\x98\x80", 0x1F600, 4},
        {"\xc3\x41", 0, 0},
        {"\xe2\x82", 0, 0},
        {"\x80", 0, 0},
        {"\xff", 0, 0},
        // the terminator is passed like any character, so is an overlong 0
        {"", 0, 1},
        {"\xc0\x80", 0, 2},
    };
    for (const auto &c : cases)
    {
        const char *p = c.bytes.c_str();
        EXPECT_EQ(TXT_DecodeUTF8(&p), c.code) << c.bytes;
        EXPECT_EQ(p - c.bytes.c_str(), c.advance) << c.bytes;
    }
}

TEST(TxtEncodeUTF8, RoundTrips)
{
    // The values sit on the edges of the lengths: 0x7FF is the last of two bytes and 0x800 the
    // first of three, 0xFFFF the last of three and 0x10000 the first of four.
    for (unsigned int c : {0x41u, 0xE9u, 0x7FFu, 0x800u, 0x20ACu, 0xFFFFu, 0x10000u, 0x1FFFFFu})
    {
        char buf[8] = {};
        char *end = TXT_EncodeUTF8(buf, c);
        const char *p = buf;
        EXPECT_EQ(TXT_DecodeUTF8(&p), c);
        EXPECT_EQ(p, end);
    }
    char buf[4] = {};
    EXPECT_EQ(TXT_EncodeUTF8(buf, 0x20AC) - buf, 3);
    EXPECT_EQ(std::string(buf, 3), "\xe2\x82\xac");
    // Four bytes carry 21 bits, up to 0x1FFFFF; one more is refused by returning the start
    // unchanged.
    EXPECT_EQ(TXT_EncodeUTF8(buf, 0x200000), buf);
}

TEST(TxtUTF8, CountsAndSkips)
{
    const char *text = "a\xc3\xa9\xe2\x82\xac";
    EXPECT_EQ(TXT_UTF8_Strlen(text), 3u);
    EXPECT_EQ(TXT_UTF8_SkipChars(text, 2), text + 3);
    EXPECT_EQ(TXT_UTF8_SkipChars(text, 5), text + strlen(text));
    const char *broken = "ab\xc3";
    // The cut-off sequence at the end is not counted, and skipping stops in front of it.
    EXPECT_EQ(TXT_UTF8_Strlen(broken), 2u);
    EXPECT_EQ(TXT_UTF8_SkipChars(broken, 9), broken + 2);

    // an overlong 0 is a character, not the end of the text
    const char *overlong = "a\xc0\x80"
                           "b";
    EXPECT_EQ(TXT_UTF8_Strlen(overlong), 3u);
    EXPECT_EQ(TXT_UTF8_SkipChars(overlong, 2), overlong + 3);
    EXPECT_EQ(TXT_UTF8_SkipChars(overlong, 9), overlong + 4);
}

} // namespace
