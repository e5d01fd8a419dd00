/*
 * Checks option lookup on the process's command line and the expansion of response files into it.
 * A test sets up a command line with ScopedArgs, runs the lookup or M_FindResponseFile, and
 * compares the outcome while that ScopedArgs object is still alive. Expansions that succeed mostly
 * go through Expand in the ResponseFile fixture. Those that fail end the process, so they run in
 * the child of EXPECT_EXIT, which matches the exit status and standard error.
 */
#include "m_argv.h"

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace
{

using Args = std::vector<std::string>;

TEST(MCheckParm, FindsOptionsWithTheirValues)
{
    ScopedArgs args({"setup", "-IWAD", "x.wad", "-game"});

    // The result is the option's index and the match ignores case. Zero means not found, which is
    // why "setup", the program name at index 0, also gives 0 below.
    EXPECT_EQ(M_CheckParm("-iwad"), 1);
    // The count asks whether that many arguments follow, whatever they look like. "-iwad" is at 1
    // of 4 arguments, so two follow ("x.wad" and "-game") and a count of 3 fails.
    EXPECT_EQ(M_CheckParmWithArgs("-iwad", 1), 1);
    EXPECT_EQ(M_CheckParmWithArgs("-iwad", 2), 1);
    EXPECT_EQ(M_CheckParmWithArgs("-iwad", 3), 0);
    EXPECT_EQ(M_CheckParm("-game"), 3);
    EXPECT_EQ(M_CheckParmWithArgs("-game", 1), 0);
    EXPECT_EQ(M_CheckParm("setup"), 0);
    EXPECT_TRUE(M_ParmExists("-Game"));
    EXPECT_FALSE(M_ParmExists("-nogui"));
}

TEST(MGetExecutableName, IsTheBaseName)
{
    ScopedArgs args({"/usr/games/pelmy-malvane-setup"});
    EXPECT_STREQ(M_GetExecutableName(), "pelmy-malvane-setup");
}

struct ResponseCase
{
    const char *name;
    // A std::string, since one case holds a NUL byte in the middle.
    std::string contents;
    Args expected; // after the program name and before "end"
};

class ResponseFile : public testing::Test
{
  protected:
    // Expands a command line of "setup @<file> end" and returns what lies
    // between "setup" and "end".
    Args Expand(const std::string &contents)
    {
        std::string path = dir_.WriteFile("args.rsp", contents);
        ScopedArgs args({"setup", "@" + path, "end"});
        // Keeps the "Found response file" lines out of the test's own output.
        testing::internal::CaptureStdout();
        M_FindResponseFile();
        testing::internal::GetCapturedStdout();
        Args result = CurrentArgs();
        // The two fixed neighbours show that the expansion replaces just the reference, and they
        // are cut off again below.
        EXPECT_EQ(result.front(), "setup");
        EXPECT_EQ(result.back(), "end");
        return Args(result.begin() + 1, result.end() - 1);
    }

    TempDir dir_;
};

TEST_F(ResponseFile, SplitsAtWhiteSpaceAndQuotes)
{
    // A quote opens a quoted argument only at the start of a word; within a word it is an ordinary
    // character. A CR separates words but is kept between quotes. The NUL case passes its length,
    // 6, because the literal would otherwise end at the NUL; the word "-a\0b" then reads as "-a",
    // and "c" still follows.
    const ResponseCase cases[] = {
        {"quoted path",
         "-iwad \"/games/my wads/gorv.wad\"\n-warp 1\n",
         {"-iwad", "/games/my wads/gorv.wad", "-warp", "1"}},
        {"no final line feed", "-warp 1", {"-warp", "1"}},
        {"CR LF line ends", "-a\r\n-b c\r\n", {"-a", "-b", "c"}},
        {"all white space kinds", " \t-a\v\f-b\r", {"-a", "-b"}},
        {"empty quotes", "\"\" x", {"", "x"}},
        {"quote inside a word", "ab\"cd", {"ab\"cd"}},
        {"quote with CR before it closes", "\"a b\r\"", {"a b\r"}},
        {"empty file", "", {}},
        {"only white space", " \n\n ", {}},
        {"NUL bytes", std::string("-a\0b c", 6), {"-a", "c"}},
    };
    for (const ResponseCase &c : cases)
    {
        EXPECT_EQ(Expand(c.contents), c.expected) << c.name;
    }
}

TEST_F(ResponseFile, TakesAThousandArgumentsAndAMegabyte)
{
    std::string many;
    Args expected;
    for (int i = 0; i < 1000; ++i)
    {
        many += "-arg" + std::to_string(i) + "\n";
        expected.push_back("-arg" + std::to_string(i));
    }
    EXPECT_EQ(Expand(many), expected);

    // 1,048,576 characters without white space, so they must come back as one argument.
    std::string big(1 << 20, 'x');
    EXPECT_EQ(Expand(big), Args{big});
}

TEST_F(ResponseFile, NestedFilesExpandInPlace)
{
    // "-a" has to come before the reference: the first argument out of args.rsp is not expanded,
    // so a leading "@" would stay as text.
    std::string inner = dir_.WriteFile("inner.rsp", "-b -c");
    EXPECT_EQ(Expand("-a @" + inner + " -d"), (Args{"-a", "-b", "-c", "-d"}));
}

TEST_F(ResponseFile, FirstArgumentFromAFileIsNotExpandedAgain)
{
    // the scan resumes after the position of the reference
    EXPECT_EQ(Expand("@literal -x"), (Args{"@literal", "-x"}));
}

TEST_F(ResponseFile, ResponseOptionLeavesAMarker)
{
    std::string first = dir_.WriteFile("first.rsp", "-a");
    std::string second = dir_.WriteFile("second.rsp", "-b");
    // Option and file name are two arguments: the first becomes "-_", and the file's contents
    // replace the second. The option matches in either case, and the last one, with no name after
    // it, stays as it is.
    ScopedArgs args({"setup", "-response", first, "-x", "-RESPONSE", second, "-response"});
    testing::internal::CaptureStdout();
    M_FindResponseFile();
    std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(CurrentArgs(), (Args{"setup", "-_", "-a", "-x", "-_", "-b", "-response"}));
    EXPECT_EQ(out, "Found response file " + first + "!\nFound response file " + second + "!\n");
}

TEST(ResponseFileDeathTest, MissingFileEndsWithStatusOne)
{
    // The empty pattern matches whatever is written, so only the status counts: 1 here, against
    // 255 for the other failures.
    EXPECT_EXIT(
        {
            ScopedArgs args({"setup", "@/nonexistent/args.rsp"});
            M_FindResponseFile();
        },
        testing::ExitedWithCode(1), "");
}

TEST(ResponseFileDeathTest, UnclosedQuotesAreFatal)
{
    TempDir dir;
    // The first text does have a closing quote, but a line feed comes before it and already makes
    // the quotes unclosed. The second reaches the end of the file.
    const char *contents[] = {"-iwad \"broken\npath\"", "\"never closed"};
    for (const char *text : contents)
    {
        std::string path = dir.WriteFile("bad.rsp", text);
        EXPECT_EXIT(
            {
                ScopedArgs args({"setup", "-nogui", "@" + path});
                M_FindResponseFile();
            },
            testing::ExitedWithCode(255), "Quotes unclosed in response file '" + path + "'");
    }
}

TEST(ResponseFileDeathTest, DirectoryCannotBeRead)
{
    TempDir dir;
    const Args lines[] = {
        {"setup", "-nogui", "@" + dir.path()},
        {"setup", "-nogui", "-response", dir.path()},
    };
    for (const Args &line : lines)
    {
        // The pattern may match anywhere in standard error unless anchored; with ^ and $ the
        // message has to be all that is written. line[2] tells the "@" form from the "-response"
        // form on failure.
        EXPECT_EXIT(
            {
                ScopedArgs args(line);
                M_FindResponseFile();
            },
            testing::ExitedWithCode(255),
            "^Failed to read full contents of '" + dir.path() + "'\n\n$")
            << line[2];
    }
}

// A FIFO would wait for a writer for ever, and a device never end.
TEST(ResponseFileDeathTest, OnlyARegularFileIsRead)
{
    TempDir dir;
    std::string fifo = dir.Path("fifo.rsp");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string &path : {fifo, std::string("/dev/zero")})
    {
        for (const Args &line :
             {Args{"setup", "-nogui", "@" + path}, Args{"setup", "-nogui", "-response", path}})
        {
            EXPECT_EXIT(
                {
                    ScopedArgs args(line);
                    M_FindResponseFile();
                },
                testing::ExitedWithCode(255),
                "^Not reading response file '" + path + "': not a regular file\n\n$")
                << line[2];
        }
    }
}

TEST(ResponseFileDeathTest, FileThatIncludesItselfIsFatal)
{
    TempDir dir;
    // Both paths are needed before either file is written, as each file names the other. "-x" and
    // "-y" keep the references off the first place, where they would not be expanded.
    std::string a = dir.Path("a.rsp");
    std::string b = dir.Path("b.rsp");
    dir.WriteFile("a.rsp", "-x @" + b);
    dir.WriteFile("b.rsp", "-y @" + a);
    dir.WriteFile("self.rsp", "-z -response " + dir.Path("self.rsp"));

    // a brings in b, and b names a again while a is still being expanded, so the message names a.
    EXPECT_EXIT(
        {
            ScopedArgs args({"setup", "-nogui", "@" + a});
            M_FindResponseFile();
        },
        testing::ExitedWithCode(255), "Response file '" + a + "' includes itself");
    EXPECT_EXIT(
        {
            ScopedArgs args({"setup", "-nogui", "-response", dir.Path("self.rsp")});
            M_FindResponseFile();
        },
        testing::ExitedWithCode(255), "includes itself");
}

TEST_F(ResponseFile, SameFileTwiceIsNotACycle)
{
    // Only a file met inside its own expansion is a cycle. The first reference is finished when
    // the second is reached, so "-b" simply appears twice.
    std::string inner = dir_.WriteFile("inner.rsp", "-b");
    EXPECT_EQ(Expand("-a @" + inner + " @" + inner), (Args{"-a", "-b", "-b"}));
}

TEST_F(ResponseFile, ManyReferencesToOneFileExpandEachInPlace)
{
    std::string one = dir_.WriteFile("one.rsp", "-x");
    std::string many = "-s ";
    for (int i = 0; i < 16000; ++i)
    {
        many += "@" + one + "\n";
    }
    // One "-s" and 16000 times "-x". The "-s" fills the first place, so that every reference after
    // it is expanded.
    Args expected(16001, "-x");
    expected[0] = "-s";
    EXPECT_EQ(Expand(many), expected);
}

TEST_F(ResponseFile, ResponseOptionInsideAnAtFileExpandsAfterwards)
{
    std::string inner = dir_.WriteFile("inner.rsp", "@not-expanded -c");
    std::string outer = dir_.WriteFile("outer.rsp", "-a -response " + inner + " -b");
    // "@not-expanded" must stay as text: taken as a reference to a missing file, it would end the
    // process with status 1.
    EXPECT_EQ(Expand("-s @" + outer), (Args{"-s", "-a", "-_", "@not-expanded", "-c", "-b"}));
}

// A thousand arguments behind ten references in each of four nested files
// would give ten million.
TEST(ResponseFileDeathTest, AnExpansionBeyondTheBoundEnds)
{
    TempDir dir;
    std::string thousand;
    for (int i = 0; i < 1000; ++i)
    {
        thousand += "-x ";
    }
    std::string leaf = dir.WriteFile("0.rsp", thousand);
    for (int level = 1; level <= 4; ++level)
    {
        std::string refs;
        for (int i = 0; i < 10; ++i)
        {
            refs += "-f @" + leaf + " ";
        }
        // leaf moves on to the file just written, so each level refers to the one below, and 4.rsp
        // is the one expanded. Level 1 gives 10 * (1 + 1000) = 10,010 arguments, and level 4 would
        // give 10,011,110.
        leaf = dir.WriteFile(std::to_string(level) + ".rsp", refs);
    }
    EXPECT_EXIT(
        {
            ScopedArgs args({"setup", "-nogui", "@" + leaf});
            testing::internal::CaptureStdout();
            M_FindResponseFile();
        },
        testing::ExitedWithCode(255), "makes the command line too long");
}

TEST(ResponseFileDeathTest, AHugeSparseFileIsRefusedBeforeReading)
{
    TempDir dir;
    std::string path = dir.WriteFile("huge.rsp", "");
    // Extends the empty file to 2^40 bytes without writing data. The shift needs 1LL, as the
    // result does not fit in an int of 32 bits.
    ASSERT_EQ(truncate(path.c_str(), 1LL << 40), 0);
    EXPECT_EXIT(
        {
            ScopedArgs args({"setup", "-nogui", "@" + path});
            testing::internal::CaptureStdout();
            M_FindResponseFile();
        },
        testing::ExitedWithCode(255), "^Failed to read full contents of '" + path + "'\n\n$");
}

} // namespace
