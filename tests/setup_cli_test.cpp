// The command line of the real pelmy-setup binary, run as a child process.

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace
{

ProcessResult RunSetup(std::vector<std::string> args)
{
    args.insert(args.begin(), PELMY_SETUP_BINARY);
    return RunProcess(args, {"SDL_VIDEODRIVER=dummy", "DISPLAY"});
}

TEST(SetupCommandLine, VersionInAnyCase)
{
    for (const char *option : {"-version", "--version", "-VERSION"})
    {
        ProcessResult r = RunSetup({"-x", option});
        EXPECT_EQ(r.status, 0) << option;
        EXPECT_EQ(r.out, "Pelmy Gorv 5.8.0\n") << option;
    }
}

TEST(SetupCommandLine, VersionInAResponseFileIsNotAnswered)
{
    TempDir dir;
    // an unknown game ends setup before it opens any window or file
    std::string rsp = dir.WriteFile("v.rsp", "-version\n-nogui\n-game\nnone\n");
    ProcessResult r = RunSetup({"@" + rsp});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "Invalid parameter - 'none'\nThe games are: gorv malvane tolbe pindle.\n\n");
    EXPECT_EQ(r.out.find("Pelmy Gorv 5.8.0"), std::string::npos);
    EXPECT_NE(r.out.find("Found response file " + rsp + "!\n"), std::string::npos);
}

TEST(SetupCommandLine, HelpPrintsTheUsageWithoutAScreen)
{
    for (const char *option : {"--help", "-h"})
    {
        // no display at all: the screen must not be needed
        ProcessResult r = RunProcess({PELMY_SETUP_BINARY, option}, {"DISPLAY", "SDL_VIDEODRIVER"});
        EXPECT_EQ(r.status, 0) << option;
        EXPECT_TRUE(r.out.starts_with("Usage: pelmy-setup")) << r.out;
        EXPECT_NE(r.out.find("-game NAME"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
}

TEST(SetupCommandLine, MissingResponseFile)
{
    ProcessResult r = RunSetup({"@/nonexistent/args.rsp"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "\nNo such response file!");
}

TEST(SetupCommandLine, UnclosedQuoteIsAFatalError)
{
    TempDir dir;
    std::string rsp = dir.WriteFile("q.rsp", "-iwad \"x\n");
    ProcessResult r = RunSetup({"-nogui", "-response", rsp});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "Quotes unclosed in response file '" + rsp + "'\n\n");
}

TEST(SetupCommandLine, SelfIncludingResponseFileEnds)
{
    TempDir dir;
    std::string rsp = dir.Path("loop.rsp");
    dir.WriteFile("loop.rsp", "-a @" + rsp + "\n");
    ProcessResult r = RunSetup({"-nogui", "@" + rsp});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "Response file '" + rsp + "' includes itself\n\n");
}

// Without a display SDL would fall back on a driver that shows nothing, and
// setup would wait behind a window no one can see.
TEST(SetupCommandLine, WithoutADisplaySetupEndsAtOnce)
{
    TempDir dir;
    pid_t pid = StartProcess({PELMY_SETUP_BINARY, "-game", "gorv", "-config", dir.Path("main.cfg"),
                              "-extraconfig", dir.Path("extra.cfg")},
                             {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "HOME=" + dir.path(),
                              "XDG_DATA_HOME=" + dir.Path("data"), "XDG_RUNTIME_DIR=" + dir.path(),
                              // what SDL's search for a display keeps is not
                              // setup's to free
                              "LSAN_OPTIONS=detect_leaks=0"},
                             dir.Path("out"), dir.Path("err"));
    ASSERT_GT(pid, 0);

    std::optional<int> status = WaitForProcess(pid, 10000);
    if (!status)
    {
        kill(pid, SIGKILL);
        WaitForProcess(pid, -1);
    }
    ASSERT_TRUE(status) << "setup still waits without a display";
    EXPECT_EQ(*status, 255);
    EXPECT_NE(ReadFileContents(dir.Path("err")).find("Failed to initialize GUI\n"),
              std::string::npos)
        << ReadFileContents(dir.Path("err"));
}

} // namespace
