// The command line of the real pelmy-setup binary, run as a child process.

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

} // namespace
