/*
 * Checks that the bounded string functions stay within the capacity they are given, and what they
 * return when the text does not fit. Buffers are mostly filled with 'Z' first, so that a stray
 * write shows.
 */
#include "m_bounded.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace
{

// size counts the terminator: "abcd" into 4 leaves "abc" and fits is false.
struct CopyCase
{
    const char *dest_before;
    const char *src;
    size_t size;
    bool fits;
    const char *dest_after;
};

TEST(MStringCopy, CopiesWithinCapacity)
{
    const CopyCase cases[] = {
        {"", "abc", 4, true, "abc"},
        {"", "abcd", 4, false, "abc"},
        {"", "", 1, true, ""},
        {"", "x", 1, false, ""},
    };
    for (const CopyCase &c : cases)
    {
        char buf[8];
        memset(buf, 'Z', sizeof(buf));
        EXPECT_EQ(M_StringCopy(buf, c.src, c.size), c.fits) << c.src << " into " << c.size;
        EXPECT_STREQ(buf, c.dest_after);
        // nothing is written past the capacity
        EXPECT_EQ(buf[c.size], 'Z');
    }
}

TEST(MStringCopy, SizeZeroWritesNothing)
{
    char buf[2] = {'Z', 'Z'};
    EXPECT_FALSE(M_StringCopy(buf, "abc", 0));
    EXPECT_EQ(buf[0], 'Z');
}

TEST(MStringConcat, AppendsWithinCapacity)
{
    // In the last case the capacity, 4, is smaller than the string already there, which must stay
    // whole.
    const CopyCase cases[] = {
        {"ab", "cd", 8, true, "abcd"},         {"ab", "cdefgh", 6, false, "abcde"},
        {"abc", "d", 4, false, "abc"},         {"abc", "", 4, true, "abc"},
        {"abcdefg", "x", 4, false, "abcdefg"},
    };
    for (const CopyCase &c : cases)
    {
        char buf[16];
        memset(buf, 'Z', sizeof(buf));
        strcpy(buf, c.dest_before);
        EXPECT_EQ(M_StringConcat(buf, c.src, c.size), c.fits) << c.dest_before << "+" << c.src;
        EXPECT_STREQ(buf, c.dest_after);
    }
}

TEST(MStringConcat, UnterminatedDestinationIsLeftAlone)
{
    // No terminator lies within the 4 bytes, or in the array at all, hence the comparison by
    // length.
    char buf[5] = {'a', 'b', 'c', 'd', 'Z'};
    EXPECT_FALSE(M_StringConcat(buf, "x", 4));
    EXPECT_EQ(std::string(buf, 5), "abcdZ");
}

TEST(MVsnprintf, TruncatesSilently)
{
    char buf[10];
    // Returns the characters stored, 9, not the 20 that snprintf would report.
    EXPECT_EQ(M_snprintf(buf, sizeof(buf), "%s", "01234567890123456789"), 9);
    EXPECT_STREQ(buf, "012345678");
    EXPECT_EQ(M_snprintf(buf, sizeof(buf), "%d", 42), 2);
    EXPECT_STREQ(buf, "42");
    EXPECT_EQ(M_snprintf(buf, 1, "%d", 5), 0);
    EXPECT_STREQ(buf, "");
    buf[0] = 'x';
    EXPECT_EQ(M_snprintf(buf, 0, "%d", 42), 0);
    EXPECT_EQ(buf[0], 'x');
}

} // namespace
