#include "txt_string.h"

#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace
{

TEST(TxtStringCopy, CopiesWithinTheBuffer)
{
    const struct
    {
        const char *src;
        size_t len;
        const char *result;
    } cases[] = {
        {"abcdef", 4, "abc"}, {"abc", 4, "abc"}, {"abcd", 4, "abc"}, {"abc", 1, ""}, {"", 4, ""},
    };
    for (const auto &c : cases)
    {
        char buf[8];
        memset(buf, 'x', sizeof(buf));
        TXT_StringCopy(buf, c.src, c.len);
        EXPECT_STREQ(buf, c.result) << c.src << " into " << c.len;
        // nothing past the buffer's size
        EXPECT_EQ(buf[c.len], 'x') << c.src << " into " << c.len;
    }
    char untouched[2] = {'x', 'y'};
    TXT_StringCopy(untouched, "abc", 0);
    EXPECT_EQ(untouched[0], 'x');
}

TEST(TxtStringConcat, AppendsWithinTheBuffer)
{
    char buf[8] = "ab";
    TXT_StringConcat(buf, "cdef", 5);
    EXPECT_STREQ(buf, "abcd");
    TXT_StringConcat(buf, "x", 5);
    EXPECT_STREQ(buf, "abcd");
    TXT_StringConcat(buf, "xy", 8);
    EXPECT_STREQ(buf, "abcdxy");

    // a full buffer without a terminator is left alone
    char full[4] = {'a', 'b', 'c', 'd'};
    TXT_StringConcat(full, "e", sizeof(full));
    EXPECT_EQ(std::string(full, 4), "abcd");
}

TEST(TxtSnprintf, ReturnsWhatWasWritten)
{
    char buf[8];
    EXPECT_EQ(TXT_snprintf(buf, 4, "%d", 12345), 3);
    EXPECT_STREQ(buf, "123");
    EXPECT_EQ(TXT_snprintf(buf, 5, "%d", 1234), 4);
    EXPECT_STREQ(buf, "1234");
    EXPECT_EQ(TXT_snprintf(buf, sizeof(buf), "%s-%i", "a", 7), 3);
    EXPECT_STREQ(buf, "a-7");
    EXPECT_EQ(TXT_snprintf(buf, 1, "%d", 5), 0);
    EXPECT_STREQ(buf, "");
    buf[0] = 'x';
    EXPECT_EQ(TXT_snprintf(buf, 0, "%d", 5), 0);
    EXPECT_EQ(buf[0], 'x');
}

TEST(TxtStringToInt, ReadsTheNumberAtTheStart)
{
    const struct
    {
        const char *text;
        int value;
    } cases[] = {
        {"12ab", 12},
        {"", 0},
        {"ab", 0},
        {"  -7", -7},
        {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-", 0},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(TXT_StringToInt(c.text), c.value) << c.text;
    }
}

} // namespace
