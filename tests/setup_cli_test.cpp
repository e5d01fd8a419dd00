// The command line of the real pelmy-setup binary, run as a child process.

#include <csignal>
#include <optional>
#include <string>
#include <utility>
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

// Setup's own -port is checked as pelmy-query checks it, before anything
// starts: atoi made 70000 port 4464 and "abc" port 0, without a word.
TEST(SetupCommandLine, APortThatIsNoneIsRefusedNamingIt)
{
    const struct
    {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"-port", "70000"}, "The port must be a number from 1 to 65535: '70000'\n\n"},
        {{"-port", "-1"}, "The port must be a number from 1 to 65535: '-1'\n\n"},
        {{"-port", "abc"}, "The port must be a number from 1 to 65535: 'abc'\n\n"},
        {{"-port", "0"}, "The port must be a number from 1 to 65535: '0'\n\n"},
        {{"-port", ""}, "The port must be a number from 1 to 65535: ''\n\n"},
        {{"-port"}, "A port number must follow -port\n\n"},
    };
    for (const auto &c : cases)
    {
        std::vector<std::string> args = {"-nogui", "-game", "gorv"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProcessResult r = RunSetup(args);
        EXPECT_EQ(r.status, 255) << c.err;
        EXPECT_EQ(r.err, c.err);
    }
}

// Setup with its files in dir, in an environment without SDL_VIDEODRIVER
// or a display, and more arguments; its exit status (nothing when it was
// still running after 10 s and had to be killed) and its standard error.
std::pair<std::optional<int>, std::string> RunSetupWithoutDisplay(
    const TempDir &dir, const std::vector<std::string> &more = {})
{
    std::vector<std::string> argv = {PELMY_SETUP_BINARY, "-game", "gorv",
                                     "-config", dir.Path("main.cfg"), "-extraconfig",
                                     dir.Path("extra.cfg")};
    argv.insert(argv.end(), more.begin(), more.end());
    pid_t pid = StartProcess(argv,
                             {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "HOME=" + dir.path(),
                              "XDG_DATA_HOME=" + dir.Path("data"), "XDG_RUNTIME_DIR=" + dir.path(),
                              // what SDL's search for a display keeps is not
                              // setup's to free
                              "LSAN_OPTIONS=detect_leaks=0"},
                             dir.Path("out"), dir.Path("err"));
    EXPECT_GT(pid, 0);
    std::optional<int> status = WaitForProcess(pid, 10000);
    if (!status)
    {
        kill(pid, SIGKILL);
        WaitForProcess(pid, -1);
    }
    return {status, ReadFileContents(dir.Path("err"))};
}

// Without a display SDL would fall back on a driver that shows nothing, and
// setup would wait behind a window no one can see.
TEST(SetupCommandLine, WithoutADisplaySetupEndsAtOnce)
{
    TempDir dir;
    auto [status, err] = RunSetupWithoutDisplay(dir);
    ASSERT_TRUE(status) << "setup still waits without a display";
    EXPECT_EQ(*status, 255);
    EXPECT_NE(err.find("Failed to initialize GUI\n"), std::string::npos) << err;
}

// Only the user's own SDL_VIDEODRIVER counts as meant: a driver that shows
// nothing, named in the extra file, ends setup as no display does.
TEST(SetupCommandLine, ADriverThatShowsNothingFromTheFileEndsSetup)
{
    for (const char *driver : {"dummy", "offscreen"})
    {
        TempDir dir;
        dir.WriteFile("extra.cfg", std::string("video_driver \"") + driver + "\"\n");
        auto [status, err] = RunSetupWithoutDisplay(dir);
        ASSERT_TRUE(status) << driver << ": setup runs with no window";
        EXPECT_EQ(*status, 255);
        EXPECT_EQ(err, std::string("Failed to initialize GUI\nvideo_driver \"") + driver +
                           "\" in " + dir.Path("extra.cfg") + " shows no window.\n");
    }
}

} // namespace
