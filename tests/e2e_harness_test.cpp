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

// The window first shown under the title is gone before the program draws:
// the input goes to the one it draws into.
TEST(E2eHarness, InputReachesTheWindowThatReplacedTheFirstOne)
{
    XServer x;
    E2eProgram probe(x, {PELMY_E2E_PROBE_BINARY, "replaced"});
    ASSERT_TRUE(probe.WaitForWindow("^pelmy e2e probe$"));
    probe.Key({"a", "Escape"});

    ProcessResult r = probe.WaitForExit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ready\nkey A\ntext a\nkey Escape\n");
}

// A key that ends the program is released all the same: the X server holds
// no key afterwards, and the next program on it gets each key once (a key
// left held repeats there, and its next press arrives as a release only).
TEST(E2eHarness, AKeyThatEndsTheProgramLeavesNoKeyHeld)
{
    XServer x;
    for (int program = 1; program <= 3; ++program)
    {
        SCOPED_TRACE("program " + std::to_string(program));
        E2eProgram probe(x, {PELMY_E2E_PROBE_BINARY});
        ASSERT_TRUE(probe.WaitForWindow("^pelmy e2e probe$"));
        ASSERT_TRUE(probe.WaitForOutput("ready\n"));
        probe.Key({"a", "Escape"});

        ProcessResult r = probe.WaitForExit();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "ready\nkey A\ntext a\nkey Escape\n");
        EXPECT_EQ(x.HeldKeys(), "");
    }
}

TEST(E2eHarness, AKeyLeftHeldFailsTheTest)
{
    XServer x;
    {
        E2eProgram probe(x, {PELMY_E2E_PROBE_BINARY});
        ASSERT_TRUE(probe.WaitForWindow("^pelmy e2e probe$"));
        ASSERT_EQ(x.RunClient({"xdotool", "keydown", "b"}).status, 0);
        probe.Key({"Escape"});
        EXPECT_NONFATAL_FAILURE(probe.WaitForExit(), "the X server holds keys after the program "
                                                     "ended (pressed, never released):\nb\n");
    }
    EXPECT_EQ(x.RunClient({"xdotool", "keyup", "b"}).status, 0);
    EXPECT_EQ(x.HeldKeys(), "");
    std::filesystem::remove(CurrentTestName() + ".png");
}

// Input that cannot reach the program fails the test rather than passing
// unseen: after the program's end it would go to whatever has the focus.
TEST(E2eHarness, InputThatCannotBeSentFailsTheTest)
{
    XServer x;
    E2eProgram probe(x, {PELMY_E2E_PROBE_BINARY});
    ASSERT_TRUE(probe.WaitForWindow("^pelmy e2e probe$"));
    EXPECT_NONFATAL_FAILURE(probe.Key({"NoSuchKeyName"}), "No such key name 'NoSuchKeyName'");
    probe.Key({"Escape"});
    EXPECT_EQ(probe.WaitForExit().status, 0);

    EXPECT_NONFATAL_FAILURE(probe.Key({"a"}), "the program has ended (status 0)");
    EXPECT_NONFATAL_FAILURE(probe.Type("a"), "the program has ended (status 0)");
    std::filesystem::remove(CurrentTestName() + ".png");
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

// The real setup's main menu, its files in a temporary directory.
class SetupScreenTest : public testing::Test
{
  protected:
    TempDir root_;
    XServer x_;
    E2eProgram setup_{x_,
                      {PELMY_SETUP_BINARY, "-game", "gorv", "-config", root_.Path("main.cfg"),
                       "-extraconfig", root_.Path("extra.cfg")},
                      {"HOME=" + root_.Path("home"), "XDG_DATA_HOME=" + root_.Path("data"),
                       "XDG_DATA_DIRS=" + root_.Path("shared"),
                       "XDG_CONFIG_HOME=" + root_.Path("config"), "TEMP=" + root_.Path("tmp"),
                       "TMPDIR", "GORVWADDIR", "GORVWADPATH", "TEXTSCREEN_FONT=normal"}};
};

TEST_F(SetupScreenTest, TheScreenReadsAsTheHeadlessScreenDoes)
{
    ASSERT_TRUE(setup_.WaitForWindow("^Pelmy Gorv Setup"));
    ASSERT_TRUE(setup_.WaitForScreenText("Main Menu"));
    // the golden screen of the headless main menu test
    EXPECT_EQ(setup_.ScreenText(), ReadFileContents(PELMY_GOLDEN_DIR "/MainMenu.gorv.txt"));
}

TEST_F(SetupScreenTest, ClickingCaptionsQuitsWithoutSaving)
{
    ASSERT_TRUE(setup_.WaitForWindow("^Pelmy Gorv Setup"));
    ASSERT_TRUE(setup_.ClickCaption("ESC=Quit"));
    ASSERT_TRUE(setup_.ClickCaption("No"));

    ProcessResult r = setup_.WaitForExit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(root_.Path("main.cfg")));
}

TEST_F(SetupScreenTest, ACaptionThatNeverShowsFailsTheClick)
{
    ASSERT_TRUE(setup_.WaitForWindow("^Pelmy Gorv Setup"));
    bool clicked = true;
    EXPECT_NONFATAL_FAILURE(
        clicked = setup_.ClickCaption("Nowhere", 1, 500),
        "no text \"Nowhere\" on the screen within 500 ms; the screen:\n Pelmy Gorv Setup");
    EXPECT_FALSE(clicked);
    // a caption is words of their own, not the start of a longer one
    EXPECT_NONFATAL_FAILURE(clicked = setup_.ClickCaption("Configure Disp", 1, 500),
                            "no text \"Configure Disp\" on the screen within 500 ms");
    EXPECT_FALSE(clicked);
    std::filesystem::remove(CurrentTestName() + ".png");
}

TEST_F(SetupScreenTest, TextThatGoesIsWaitedFor)
{
    ASSERT_TRUE(setup_.WaitForWindow("^Pelmy Gorv Setup"));
    setup_.Key({"Escape"});
    ASSERT_TRUE(setup_.WaitForScreenText("Save settings?"));
    setup_.Key({"Escape"});
    EXPECT_TRUE(setup_.WaitForScreenTextGone("Save settings?"));
    bool gone = true;
    EXPECT_NONFATAL_FAILURE(gone = setup_.WaitForScreenTextGone("Main Menu", 500),
                            "no end of the text \"Main Menu\" on the screen within 500 ms");
    EXPECT_FALSE(gone);
    std::filesystem::remove(CurrentTestName() + ".png");
}

} // namespace
