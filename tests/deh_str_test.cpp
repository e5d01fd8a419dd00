/*
 * Checks the table of replacement texts and the printing functions that look up their format in
 * it. Replacements added by a test are not removed at its end, so each test uses texts of its own.
 */
#include "deh_str.h"

#include <string>

#include <gtest/gtest.h>

namespace
{

TEST(DehString, WithoutReplacementsGivesTheSamePointer)
{
    const char *text = "gorv.wad";
    // Compares pointers, not contents: without a replacement the argument itself comes back.
    EXPECT_EQ(DEH_String(text), text);
    EXPECT_FALSE(DEH_HasStringReplacement(text));
}

TEST(DehString, AddingTwiceKeepsTheSecond)
{
    DEH_AddStringReplacement("hello", "first");
    DEH_AddStringReplacement("hello", "second");
    EXPECT_STREQ(DEH_String("hello"), "second");
    EXPECT_TRUE(DEH_HasStringReplacement("hello"));
    EXPECT_FALSE(DEH_HasStringReplacement("Hello"));
}

TEST(DehString, ManyReplacementsSurviveTableGrowth)
{
    // enough to grow the table several times
    for (int i = 0; i < 200; ++i)
    {
        // Both strings are temporaries that end with this statement, so the table has to keep
        // copies. The loop below looks up newly built strings, which can match only by content.
        DEH_AddStringReplacement(("text" + std::to_string(i)).c_str(),
                                 ("repl" + std::to_string(i)).c_str());
    }
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(DEH_String(("text" + std::to_string(i)).c_str()), "repl" + std::to_string(i));
    }
    // texts whose first byte is above 127 hash like the others
    DEH_AddStringReplacement("\xc8x", "high");
    // The first byte is 200, which is negative where char is signed.
    EXPECT_STREQ(DEH_String("\xc8x"), "high");
}

TEST(DehString, FormatReplacementsMustBeCompatible)
{
    // A replacement may use fewer arguments than the original but not more, and %% uses none. %c
    // and %i may stand in for each other, %d and %s may not.
    const struct
    {
        const char *original, *replacement;
        bool accepted;
    } cases[] = {
        {"%d apples", "%d pears", true},   {"%d apples", "%d %d pears", false},
        {"%c key", "%i key", true},        {"%d value", "%s value", false},
        {"%d%% done", "100%% done", true}, {"no arguments", "%d", false},
        {"%5.2f ratio", "%g ratio", true}, {"%d and %s", "just %d", true},
    };
    for (const auto &c : cases)
    {
        // The second "%d apples" case replaces the first one's text, as a later addition wins.
        DEH_AddStringReplacement(c.original, c.replacement);
        char buf[64];
        testing::internal::CaptureStdout();
        DEH_snprintf(buf, sizeof(buf), c.original, 7, "x");
        std::string out = testing::internal::GetCapturedStdout();
        // Acceptance shows as silence, since only a refused replacement prints a warning.
        EXPECT_EQ(out.empty(), c.accepted) << c.original << " -> " << c.replacement;
        if (!c.accepted)
        {
            EXPECT_EQ(out, std::string("WARNING: Unsafe dehacked replacement provided for printf "
                                       "format string: ") +
                               c.original + "\n");
        }
    }
}

TEST(DehString, PointerMayReplaceString)
{
    DEH_AddStringReplacement("name %s", "at %p");
    char buf[64];
    testing::internal::CaptureStdout();
    DEH_snprintf(buf, sizeof(buf), "name %s", "x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // How %p prints an address depends on the platform, so only the text before it is compared.
    EXPECT_EQ(std::string(buf, 3), "at ");
}

TEST(DehPrintf, UsesTheReplacement)
{
    DEH_AddStringReplacement("Found %d files\n", "Got %d files\n");
    testing::internal::CaptureStdout();
    DEH_printf("Found %d files\n", 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Got 3 files\n");
}

} // namespace
