/*
 * Checks how setup turns settings and arguments into a response file and starts a game with it.
 * The ArgumentNeedsEscape, ArgumentIsWritable and context tests stay in this process: they build
 * text in a context and compare it, or parse it back with M_ParseResponseText. The launch tests
 * run a driver program as a child, which starts a fake game lying beside it. That game writes what
 * it was handed to a record directory and exits with a chosen status, so the tests read the
 * driver's printed result, the records and what remains in the temporary directory.
 */
#include "execute.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "i_platform.h"
#include "m_argv.h"
#include "mode.h"
#include "test_support.h"

namespace
{

namespace fs = std::filesystem;

// Sorted because directory_iterator gives no fixed order, so results can be compared with a
// literal list. A directory that does not exist throws here instead of passing as empty.
std::vector<std::string> DirectoryEntries(const std::string &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The arguments a reader of the response file gets back from its text.
std::vector<std::string> ParseResponseText(std::string text)
{
    // The text is taken by value because the parser gets a writable buffer. Its size is read
    // before the NUL is added, so the extra byte is there but not counted. The pointers are copied
    // into strings before the buffer goes out of scope. EXPECT is used since ASSERT cannot return
    // from a function with a result.
    std::vector<char *> args;
    long size = static_cast<long>(text.size());
    text.push_back('\0');
    EXPECT_TRUE(M_ParseResponseText(text.data(), size, &args)) << text;
    return std::vector<std::string>(args.begin(), args.end());
}

// The empty string counts as needing no escape here; the value writers tested below still quote
// it. A double quote alone does not call for quoting either.
TEST(ArgumentNeedsEscape, TrueForAnyWhiteSpace)
{
    const struct
    {
        const char *arg;
        bool expected;
    } cases[] = {
        {"", false},
        {"-warp", false},
        {"/games/gorv.wad", false},
        {"say\"hi\"", false},
        {"C:\\Games\\My Gorv", true},
        {"tab\there", true},
        {"line\nbreak", true},
        {"\v", true},
        {"\f", true},
        {"ends with\r", true},
        {" leading", true},
        // bytes of UTF-8 text are no white space, whatever their sign
        {"Spi\xC3\xA9l", false},
        {"\xC2\xA0", false},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(ArgumentNeedsEscape(c.arg), c.expected) << '"' << c.arg << '"';
    }
}

// Needing quotes and being writable are separate questions: a tab needs them and can be written,
// while a line feed needs them and is refused even so.
TEST(ArgumentIsWritable, RefusesWhatAQuotedArgumentCannotHold)
{
    const struct
    {
        const char *arg;
        bool expected;
    } cases[] = {
        {"", true},          {"/games/My Gorv/gorv.wad", true},
        {"tab\there", true}, {"say \"hi\"", false},
        {"\"", false},       {"two\nlines", false},
        {"cr\r", false},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(ArgumentIsWritable(c.arg), c.expected) << '"' << c.arg << '"';
    }
}

// Contexts whose lines are read back from memory; a temporary directory of
// their own shows that no file is made before the game starts.
class ExecuteContextTest : public testing::Test
{
  protected:
    // Contexts are discarded before the directory is looked at, so the check also covers files
    // that discarding might leave. It runs after every test of this fixture.
    void TearDown() override
    {
        for (execute_context_t *context : contexts_)
        {
            DiscardExecuteContext(context);
        }
        EXPECT_TRUE(DirectoryEntries(temp_.path()).empty());
    }

    // The fixture keeps the pointer and discards it in TearDown; a test must not discard it as
    // well.
    execute_context_t *NewContext()
    {
        contexts_.push_back(NewExecuteContext());
        return contexts_.back();
    }

    static std::string Contents(execute_context_t *context) { return ExecuteContextText(context); }

    // Must stay declared before env_, whose initializer uses its path.
    TempDir temp_;
    ScopedEnv env_{"TEMP", temp_.path().c_str()};
    std::vector<execute_context_t *> contexts_;
};

// The inner TEMP hides the fixture's for this test. Its path lies inside temp_, so a context that
// created the directory would be caught by TearDown.
TEST_F(ExecuteContextTest, ANewContextHasNoLinesAndMakesNoFile)
{
    // not even a temporary directory that is not there stops it
    ScopedEnv missing("TEMP", temp_.Path("missing").c_str());

    EXPECT_EQ(Contents(NewContext()), "");
}

TEST_F(ExecuteContextTest, EachCallAddsOneLine)
{
    execute_context_t *context = NewContext();

    AddCmdLineParameter(context, "-warp %i %i", 1, 5);
    AddCmdLineParameter(context, "-fast");
    // An empty parameter still takes a line of its own, and the 5000 letters after it show that a
    // long line is not cut.
    AddCmdLineParameter(context, "%s", "");
    AddCmdLineParameter(context, "-file %s", std::string(5000, 'a').c_str());
    EXPECT_EQ(Contents(context), "-warp 1 5\n-fast\n\n-file " + std::string(5000, 'a') + "\n");
}

TEST_F(ExecuteContextTest, ValuesAreQuotedWhereNeededAndRefusedWhereUnwritable)
{
    const struct
    {
        // Chooses the function under test: true calls AddCmdLineQuotedValue, which quotes even
        // /tmp/a.cfg, false calls AddCmdLineValue, which quotes only where needed. A null option
        // writes the value alone.
        bool always_quote;
        const char *option;
        const char *value;
        const char *line; // null: refused
    } cases[] = {
        {false, "-connect", "192.0.2.7:2342", "-connect 192.0.2.7:2342\n"},
        {false, "-connect", "192.0.2.7 -warp 9", "-connect \"192.0.2.7 -warp 9\"\n"},
        {false, "-iwad", "", "-iwad \"\"\n"},
        {false, nullptr, "-fast", "-fast\n"},
        {true, "-config", "/tmp/a.cfg", "-config \"/tmp/a.cfg\"\n"},
        {true, nullptr, "/wads/My Level.wad", "\"/wads/My Level.wad\"\n"},
        {true, nullptr, "/wads/a\" -warp 9 \".wad", nullptr},
        {false, "-connect", "x\n-warp 9", nullptr},
        {true, "-config", "/tmp/a\r.cfg", nullptr},
    };
    for (const auto &c : cases)
    {
        execute_context_t *context = NewContext();
        boolean written = c.always_quote ? AddCmdLineQuotedValue(context, c.option, c.value)
                                         : AddCmdLineValue(context, c.option, c.value);
        EXPECT_EQ(written, c.line != nullptr) << c.value;
        // A refused value must not leave its option behind, so the whole text has to be empty, not
        // just lack the value.
        EXPECT_EQ(Contents(context), c.line != nullptr ? c.line : "") << c.value;
    }
}

TEST_F(ExecuteContextTest, WrittenValuesReadBackUnchanged)
{
    const std::vector<std::string> values = {
        "plain", "/games/My Gorv/gorv.wad", "", "tab\tin", "-file", "Spi\xC3\xA9l", "a\"b"};
    execute_context_t *context = NewContext();
    std::vector<std::string> expected;

    // Each accepted value adds three arguments: itself, -x and itself again. Six of the seven
    // values are accepted, so 18 arguments must come back in order. A refused one adds nothing to
    // expected, so any trace of it would break the comparison.
    for (const std::string &value : values)
    {
        // a double quote inside a bare value is fine; quoted it is not
        bool quotable = ArgumentIsWritable(value.c_str());
        EXPECT_EQ(AddCmdLineValue(context, nullptr, value.c_str()), quotable) << value;
        if (quotable)
        {
            EXPECT_TRUE(AddCmdLineQuotedValue(context, "-x", value.c_str())) << value;
            expected.insert(expected.end(), {value, "-x", value});
        }
    }
    EXPECT_EQ(ParseResponseText(Contents(context)), expected);
}

// The program name is dropped. An option and its value land on separate lines, which the parser
// reads the same as one line, and the empty argument survives only because it is quoted.
TEST_F(ExecuteContextTest, PassThroughWritesSetupsArgumentsOnePerLine)
{
    ScopedArgs args({"pelmy-setup", "-iwad", "/data/My Games/gorv.wad", "-warp", "", "x\ty"});
    execute_context_t *context = NewContext();

    EXPECT_TRUE(PassThroughArguments(context));
    EXPECT_EQ(Contents(context), "-iwad\n\"/data/My Games/gorv.wad\"\n-warp\n\"\"\n\"x\ty\"\n");
    EXPECT_EQ(ParseResponseText(Contents(context)),
              (std::vector<std::string>{"-iwad", "/data/My Games/gorv.wad", "-warp", "", "x\ty"}));
}

TEST_F(ExecuteContextTest, PassThroughWithoutArgumentsWritesNothing)
{
    ScopedArgs args({"pelmy-setup"});
    execute_context_t *context = NewContext();

    EXPECT_TRUE(PassThroughArguments(context));
    EXPECT_EQ(Contents(context), "");
}

TEST_F(ExecuteContextTest, PassThroughRefusesAnUnwritableArgumentAndWritesNone)
{
    ScopedArgs args({"pelmy-setup", "-fast", "-file", "/wads/a\" -warp 9 \".wad"});
    execute_context_t *context = NewContext();

    // The two arguments before the bad one are writable, yet they must not appear either: it is
    // all or nothing.
    EXPECT_FALSE(PassThroughArguments(context));
    EXPECT_EQ(Contents(context), "");
}

TEST(TempFile, JoinsTheTemporaryDirectoryAndTheName)
{
    ScopedEnv temp("TEMP", "/var/tmp/pelmy");
    // The caller owns the returned string and releases it with free.
    char *path = TempFile("velantri.rsp");
    EXPECT_STREQ(path, "/var/tmp/pelmy/velantri.rsp");
    free(path);
}

// A copy of the launch driver in a directory of its own, with stand-in games
// installed next to it, as setup lies next to the games.
class LaunchTest : public testing::Test
{
  protected:
    LaunchTest()
    {
        fs::create_directories(bin_);
        fs::create_directories(tmp_);
        fs::copy_file(PELMY_LAUNCH_DRIVER_BINARY, driver_);
    }

    // The default permissions let the owner run the game; a test passes others to install one that
    // cannot be executed. Copying throws if the name exists, so each name can be installed once
    // per test.
    void InstallGame(const std::string &name, fs::perms perms = fs::perms::owner_all) const
    {
        fs::copy_file(PELMY_FAKE_GAME_BINARY, bin_ + "/" + name);
        fs::permissions(bin_ + "/" + name, perms);
    }

    // Runs the driver with args; an empty temp means the fixture's tmp_. The status reaches the
    // fake game through the environment, and the driver prints what the launch returned as "result
    // N", with -1 when no game could be started.
    ProcessResult Run(std::vector<std::string> args, const std::string &temp = "",
                      int status = 0) const
    {
        args.insert(args.begin(), driver_);
        return RunProcess(args, {"TEMP=" + (temp.empty() ? tmp_ : temp), "TMPDIR",
                                 "PELMY_FAKE_GAME_RECORD=" + record_,
                                 "PELMY_FAKE_GAME_STATUS=" + std::to_string(status)});
    }

    std::string Record(const std::string &name) const
    {
        return ReadFileContents(record_ + "/" + name);
    }

    // The order matters: each path below is built from members declared above it, and all are set
    // before the constructor body uses them.
    TempDir root_;
    const std::string bin_ = root_.Path("bin");
    const std::string tmp_ = root_.Path("tmp");
    // Not created by the fixture. The fake game makes it, so its absence proves that no game ran.
    const std::string record_ = root_.Path("record");
    const std::string driver_ = bin_ + "/pelmy-launch-driver";
};

TEST_F(LaunchTest, RunsTheGameNextToSetupWithTheResponseFile)
{
    InstallGame("pelmy-gorv");

    // The first argument names the game and each later one becomes a line of the response file.
    // Status 7 cannot be mistaken for the default 0 or the failure -1.
    ProcessResult r = Run({"pelmy-gorv", "-iwad gorv.wad", "-warp 1 5"}, "", 7);
    EXPECT_EQ(r.out, "result 7\n") << r.err;

    std::smatch m;
    // Kept in a variable because the matches in m point into it. A dot does not match a line feed,
    // so the pattern allows exactly two arguments: the program path and the response file after
    // the @.
    std::string args = Record("args");
    ASSERT_TRUE(std::regex_match(args, m, std::regex("(.*)\n@(.*)\n"))) << args;
    EXPECT_EQ(m[1], bin_ + "/pelmy-gorv");
    EXPECT_EQ(fs::path(m[2].str()).parent_path(), tmp_);
    EXPECT_TRUE(std::regex_match(fs::path(m[2].str()).filename().string(),
                                 std::regex("velantri-[A-Za-z0-9]{6}\\.rsp")))
        << m[2];
    EXPECT_EQ(Record("response"), "-iwad gorv.wad\n-warp 1 5\n");
    // The fake game noted the mode while the file still existed: readable and writable by its
    // owner alone. Afterwards the directory is empty, so the launch removed the file.
    EXPECT_EQ(Record("modes"), "response 600\n");
    EXPECT_TRUE(DirectoryEntries(tmp_).empty());
}

TEST_F(LaunchTest, EachGameRunsItsOwnExecutable)
{
    const char *const games[] = {"pelmy-gorv", "pelmy-malvane", "pelmy-tolbe", "pelmy-pindle"};
    // All four are installed before the first runs, so starting the wrong one would succeed and
    // show up only in the recorded path.
    for (const char *game : games)
    {
        InstallGame(game);
    }
    for (const char *game : games)
    {
        ProcessResult r = Run({game});
        EXPECT_EQ(r.out, "result 0\n") << game << r.err;
        EXPECT_EQ(Record("args").substr(0, Record("args").find('\n')), bin_ + "/" + game);
    }
}

TEST_F(LaunchTest, AGameThatCannotStartFailsAndLeavesNoFile)
{
    // Three ways to fail: pelmy-gorv is not there, pelmy-tolbe lacks the execute permission and
    // pelmy-pindle is a directory. The working pelmy-malvane is never asked for, so a record would
    // mean another game was started instead.
    InstallGame("pelmy-malvane");
    InstallGame("pelmy-tolbe", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(bin_ + "/pelmy-pindle");

    for (const char *game : {"pelmy-gorv", "pelmy-tolbe", "pelmy-pindle"})
    {
        ProcessResult r = Run({game, "-fast"});
        EXPECT_EQ(r.out, "result -1\n") << game << r.err;
        EXPECT_TRUE(DirectoryEntries(tmp_).empty()) << game;
        EXPECT_FALSE(fs::exists(record_)) << game;
    }
}

TEST_F(LaunchTest, TestLaunchHandsOverTwoPrivateConfigurationFiles)
{
    InstallGame("pelmy-gorv");

    ProcessResult r = Run({"-test", "pelmy-gorv"});
    EXPECT_EQ(r.out, "result 0\n") << r.err;

    std::smatch m;
    std::string response = Record("response");
    // Both paths are quoted although they may hold no white space. The groups capture them without
    // the quotes.
    ASSERT_TRUE(std::regex_match(response, m,
                                 std::regex("-testcontrols\n-config \"(.*)\"\n"
                                            "-extraconfig \"(.*)\"\n")))
        << response;
    EXPECT_EQ(fs::path(m[1].str()).parent_path(), tmp_);
    EXPECT_EQ(fs::path(m[2].str()).parent_path(), tmp_);
    EXPECT_TRUE(std::regex_match(fs::path(m[1].str()).filename().string(),
                                 std::regex("tmp-[A-Za-z0-9]{6}\\.cfg")));
    EXPECT_TRUE(std::regex_match(fs::path(m[2].str()).filename().string(),
                                 std::regex("extratmp-[A-Za-z0-9]{6}\\.cfg")));
    // the settings of this moment, each in its own file
    EXPECT_TRUE(std::regex_match(Record("config"), std::regex("detaillevel +7\n")))
        << Record("config");
    EXPECT_TRUE(std::regex_match(Record("extraconfig"), std::regex("joystick_index +3\n")))
        << Record("extraconfig");
    EXPECT_EQ(Record("modes"), "response 600\nconfig 600\nextraconfig 600\n");
    EXPECT_TRUE(DirectoryEntries(tmp_).empty());
}

TEST_F(LaunchTest, TestLaunchWritesNothingThroughFilesAtTheFixedNames)
{
    InstallGame("pelmy-gorv");
    TempDir elsewhere;
    // Links at the names without the random part lead to files elsewhere. A launch that opened
    // such a name for writing would follow the link and replace "keep".
    for (const char *name : {"tmp.cfg", "extratmp.cfg", "velantri.rsp"})
    {
        std::string victim = elsewhere.WriteFile(name, "keep\n");
        ASSERT_EQ(symlink(victim.c_str(), (tmp_ + "/" + name).c_str()), 0);
    }

    ProcessResult r = Run({"-test", "pelmy-gorv"});
    EXPECT_EQ(r.out, "result 0\n") << r.err;
    for (const char *name : {"tmp.cfg", "extratmp.cfg", "velantri.rsp"})
    {
        EXPECT_EQ(ReadFileContents(elsewhere.Path(name)), "keep\n") << name;
    }
    // The links themselves stay, and the launch's own files are gone from beside them.
    EXPECT_EQ(DirectoryEntries(tmp_),
              (std::vector<std::string>{"extratmp.cfg", "tmp.cfg", "velantri.rsp"}));
}

TEST_F(LaunchTest, TestLaunchRefusesATemporaryDirectoryWithAQuote)
{
    InstallGame("pelmy-gorv");
    // The configuration paths would contain the double quote, which a quoted argument cannot hold,
    // so the launch has to fail before any game runs and leave nothing behind.
    std::string quoted = root_.Path("a\"b");
    fs::create_directory(quoted);

    ProcessResult r = Run({"-test", "pelmy-gorv"}, quoted);
    EXPECT_EQ(r.out, "result -1\n") << r.err;
    EXPECT_FALSE(fs::exists(record_));
    EXPECT_TRUE(DirectoryEntries(quoted).empty());
}

TEST_F(LaunchTest, ATemporaryDirectoryThatIsNotThereRunsNoGame)
{
    InstallGame("pelmy-gorv");
    std::string missing = root_.Path("missing");

    // The first element spells out its type so that the list's type can be deduced; the second
    // converts to it. Together they cover the plain launch and the test launch.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"pelmy-gorv", "-fast"}, {"-test", "pelmy-gorv"}})
    {
        ProcessResult r = Run(args, missing);
        EXPECT_EQ(r.out, "result -1\n") << args[0] << r.err;
        // Only the directory and the system's reason are looked for, so the wording before them
        // may differ between the two launches.
        EXPECT_NE(r.err.find("in " + missing + ": No such file or directory"), std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(record_)) << args[0];
    }
}

} // namespace
