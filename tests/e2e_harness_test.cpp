#include "e2e_harness.h"

#include <filesystem>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace
{

TEST(E2eHarness, DrivesAProgramThroughItsWindow)
{
    // whatever display the developer has is not the one used
    ScopedEnv display("DISPLAY", ":987");
    XServer x;
    ASSERT_FALSE(x.display().empty());
    EXPECT_NE(x.display(), ":987");

    E2eProgram probe(x, {PELMY_E2E_PROBE_BINARY});
    ASSERT_TRUE(probe.WaitForWindow("^pelmy e2e probe$"));
    ASSERT_TRUE(probe.WaitForOutput("ready\n"));
    probe.Key({"a", "Return"});
    probe.Type("Hi");
    probe.ClickCell(10, 5);
    probe.ClickCell(79, 24, 3);
    probe.Key({"Escape"});

    ProcessResult r = probe.WaitForExit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ready\nkey A\ntext a\nkey Return\n"
                     "key Left Shift\nkey H\ntext H\nkey I\ntext i\n"
                     "click 10 5\nclick 79 24\nkey Escape\n");
}

TEST(E2eHarness, AProgramThatEndsEarlyFailsTheWaitAtOnce)
{
    XServer x;
    E2eProgram program(x, {"/bin/sh", "-c", "echo broken >&2; exit 3"});

    bool found = true;
    EXPECT_NONFATAL_FAILURE(found = program.WaitForWindow("never", 60000),
                            "ended (status 3) before a window titled \"never\"");
    EXPECT_FALSE(found);
    std::filesystem::remove(CurrentTestName() + ".png");
}

TEST(E2eHarness, AProgramThatDoesNotEndIsKilledWithAScreenshot)
{
    XServer x;
    E2eProgram program(x, {"/bin/sleep", "30"});
    std::string shot = CurrentTestName() + ".png";
    std::filesystem::remove(shot);

    ProcessResult r;
    EXPECT_NONFATAL_FAILURE(r = program.WaitForExit(300), "did not end within 300 ms");
    EXPECT_EQ(r.status, -1);
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    std::filesystem::remove(shot);
}

} // namespace
