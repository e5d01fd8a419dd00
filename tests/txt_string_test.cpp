/*
 * Checks that TXT_StringToInt skips leading blanks, takes a sign, stops at the first character
 * that is no digit, gives 0 without digits and clamps at the int limits.
 */
#include "txt_string.h"

#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace
{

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
