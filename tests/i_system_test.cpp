/*
 * Checks what ending the program through I_Error or I_Quit prints, which exit code it gives and
 * which I_AtExit handlers run. Each death test runs its statement in a child process, so handlers
 * registered there never reach another test. The small handlers write one letter each to stderr,
 * which makes the order of calls readable in the matched output.
 */
#include "i_system.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

namespace
{

void SayA()
{
    fputs("A", stderr);
}

void SayB()
{
    fputs("B", stderr);
}

void SayQuiet()
{
    fputs("Q", stderr);
}

void FailAgain()
{
    I_Error("second");
}

TEST(IErrorDeathTest, PrintsMessageAndTwoLineFeeds)
{
    ScopedArgs args({"setup", "-nogui"});
    EXPECT_EXIT(I_Error("Bad thing %d", 42), testing::ExitedWithCode(255), "^Bad thing 42\n\n$");
}

TEST(IErrorDeathTest, LongMessageIsWrittenInFull)
{
    ScopedArgs args({"setup", "-nogui"});
    std::string long_message(600, 'm');
    EXPECT_EXIT(I_Error("%s", long_message.c_str()), testing::ExitedWithCode(255), "^m{600}\n\n$");
}

TEST(IErrorDeathTest, NoDisplayMeansNoBoxEvenWithoutNogui)
{
    ScopedArgs args({"setup"});
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_EXIT(I_Error("quiet"), testing::ExitedWithCode(255), "^quiet\n\n$");
}

TEST(IErrorDeathTest, RunsOnlyErrorHandlersNewestFirst)
{
    ScopedArgs args({"setup", "-nogui"});
    // Registered as A, Q, B: newest first gives B then A, and Q is left out because it was
    // registered with false.
    EXPECT_EXIT(
        {
            I_AtExit(SayA, true);
            I_AtExit(SayQuiet, false);
            I_AtExit(SayB, true);
            I_Error("x");
        },
        testing::ExitedWithCode(255), "^x\n\nBA$");
}

TEST(IErrorDeathTest, RecursiveErrorStopsAtOnce)
{
    ScopedArgs args({"setup", "-nogui"});
    // The handler calls I_Error again while the first call is still running handlers; "second"
    // must not appear, only the warning.
    EXPECT_EXIT(
        {
            I_AtExit(FailAgain, true);
            I_Error("first");
        },
        testing::ExitedWithCode(255), "^first\n\nWarning: recursive call to I_Error detected.\n$");
}

TEST(IQuitDeathTest, RunsEveryHandlerNewestFirst)
{
    EXPECT_EXIT(
        {
            I_AtExit(SayA, true);
            I_AtExit(SayQuiet, false);
            I_AtExit(SayB, false);
            I_Quit();
        },
        testing::ExitedWithCode(0), "^BQA$");
}

TEST(IRealloc, GrowsAndAcceptsZero)
{
    void *p = I_Realloc(nullptr, 16);
    ASSERT_NE(p, nullptr);
    p = I_Realloc(p, 4096);
    ASSERT_NE(p, nullptr);
    // The result is dropped and p is not used again; the call only has to return.
    I_Realloc(p, 0);
}

} // namespace
