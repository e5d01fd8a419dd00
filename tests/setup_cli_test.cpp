// The command line of the real pelmy-setup binary, run as a child process.

#include <algorithm>
#include <csignal>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace
{

// Runs setup with SDL's dummy driver. An entry without "=", such as DISPLAY, takes that variable
// out of the child's environment.
ProcessResult RunSetup(std::vector<std::string> args)
{
    args.insert(args.begin(), PELMY_SETUP_BINARY);
    return RunProcess(args, {"SDL_VIDEODRIVER=dummy", "DISPLAY"});
}

TEST(SetupCommandLine, VersionInAnyCase)
{
    for (const char *option : {"-version", "--version", "-VERSION"})
    {
        // The unknown -x in front shows that the version option is found behind other arguments
        // and that a stray option does not get in its way.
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
    // Proves that the response file was read, so the missing version line above is not just the
    // result of a file that was never opened.
    EXPECT_NE(r.out.find("Found response file " + rsp + "!\n"), std::string::npos);
}

TEST(SetupCommandLine, HelpPrintsTheUsageWithoutAScreen)
{
    for (const char *option : {"--help", "-h"})
    {
        // no display at all: the screen must not be needed
        ProcessResult r = RunProcess({PELMY_SETUP_BINARY, option}, {"DISPLAY", "SDL_VIDEODRIVER"});
        EXPECT_EQ(r.status, 0) << option;
        // Asked-for help goes to standard output with status 0. The usage shown after a mistake
        // goes to standard error with status 2.
        EXPECT_TRUE(r.out.starts_with("Usage: pelmy-setup")) << r.out;
        EXPECT_NE(r.out.find("-game NAME"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
}

TEST(SetupCommandLine, MissingResponseFile)
{
    ProcessResult r = RunSetup({"@/nonexistent/args.rsp"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "No such response file: /nonexistent/args.rsp\n");
}

// Also when the option comes last in a response file.
TEST(SetupCommandLine, ResponseWithoutAFileIsAUsageError)
{
    TempDir dir;
    std::string rsp = dir.WriteFile("r.rsp", "-game gorv -response\n");
    // The first element names its type and so fixes the type of the list; the second, in bare
    // braces, is converted to it.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"-game", "gorv", "-response"}, {"@" + rsp}})
    {
        ProcessResult r = RunSetup(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_TRUE(r.err.starts_with("pelmy-setup: -response needs a file name after it\n"
                                      "Usage: pelmy-setup"))
            << r.err;
    }
}

TEST(SetupCommandLine, UnclosedQuoteIsAFatalError)
{
    TempDir dir;
    // The quote opens before x and the file ends without another one.
    std::string rsp = dir.WriteFile("q.rsp", "-iwad \"x\n");
    ProcessResult r = RunSetup({"-nogui", "-response", rsp});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, "Quotes unclosed in response file '" + rsp + "'\n\n");
}

TEST(SetupCommandLine, SelfIncludingResponseFileEnds)
{
    TempDir dir;
    // The path is needed before the file exists, because the file's own text has to name it.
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
    // An empty value and a missing one are different cases: "" is still an argument and is refused
    // as a port, while a bare -port at the end has nothing after it. The -1 shows that a value
    // starting with a dash is taken as the port and not as the next option.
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
        // A valid game, so that the error can come from nothing but the port. The case's arguments
        // go last, which leaves the bare -port with nothing behind it.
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
std::pair<std::optional<int>, std::string>
RunSetupWithoutDisplay(const TempDir &dir, const std::vector<std::string> &more = {})
{
    // Both configuration files, the home and the data directory lie in the caller's directory, so
    // the run neither reads nor changes the settings of whoever runs the tests. The caller's
    // directory must outlive the call, as the error output is read from it at the end.
    std::vector<std::string> argv = {
        PELMY_SETUP_BINARY,   "-game", "gorv", "-config", dir.Path("main.cfg"), "-extraconfig",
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
    // Waits at most 10000 ms and gives nothing when the process is still running by then.
    std::optional<int> status = WaitForProcess(pid, 10000);
    if (!status)
    {
        kill(pid, SIGKILL);
        // Collects the killed child so that it does not stay behind as a zombie; -1 waits without
        // a limit. The result is dropped on purpose: status stays empty, which is how the callers
        // learn of the timeout.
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
    // Must come before the status is read, since an empty one has no value to compare.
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
        // Compares the whole error output, so the message has to name both the driver and the file
        // it came from.
        EXPECT_EQ(err, std::string("Failed to initialize GUI\nvideo_driver \"") + driver +
                           "\" in " + dir.Path("extra.cfg") + " shows no window.\n");
    }
}

// Settings read and changed from the command line, on copies of the files
// that hold every variable with a value of its own.
class SettingsCommandLine : public testing::Test
{
  protected:
    // Writes both copies afresh. Tests that loop over games or values call it again in each round,
    // so it must stay repeatable and leave no trace of the round before.
    void SetUp() override
    {
        main_path =
            dir.WriteFile("main.cfg", ReadFileContents(PELMY_FIXTURE_DIR "/complete.main.cfg"));
        extra_path =
            dir.WriteFile("extra.cfg", ReadFileContents(PELMY_FIXTURE_DIR "/complete.extra.cfg"));
    }

    // An empty game leaves -game out, for the tests in which it comes from elsewhere. The
    // arguments under test go last, so that a bare "-get" really ends the command line instead of
    // taking "-config" as its name. With DISPLAY and SDL_VIDEODRIVER removed, the runs also show
    // that settings can be handled without a screen.
    ProcessResult Run(const std::string &game, std::vector<std::string> args,
                      const std::string &binary = PELMY_SETUP_BINARY)
    {
        std::vector<std::string> argv = {binary};
        if (!game.empty())
        {
            argv.insert(argv.end(), {"-game", game});
        }
        argv.insert(argv.end(), {"-config", main_path, "-extraconfig", extra_path});
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProcess(argv, {"DISPLAY", "SDL_VIDEODRIVER", "HOME=" + dir.path(),
                                 "XDG_DATA_HOME=" + dir.Path("data")});
    }

    // The files as the game's save writes them: a setting set to the value
    // it has already.
    void SaveOnce(const std::string &game)
    {
        // Without this first save, a comparison of the files before and after a change would also
        // show whatever the save itself rewrites. A failed check here marks the test as failed but
        // returns from this helper alone; the test goes on.
        ProcessResult r = Run(game, {"-set", "sfx_volume=3"});
        ASSERT_EQ(r.status, 0) << r.err;
    }

    std::string Files() const
    {
        // The separator keeps the two files apart, so a line that moved from the end of one to the
        // start of the other would be noticed.
        return ReadFileContents(main_path) + "--\n" + ReadFileContents(extra_path);
    }

    TempDir dir;
    std::string main_path, extra_path;
};

// The files with the line of name holding value instead.
std::string WithLine(const std::string &files, const std::string &name, const std::string &value)
{
    // The name must start a line and be followed by a space, so a longer name that contains it is
    // left alone. The group captures the newline before the line, if there is one, and "$1" puts
    // it back.
    std::regex line("(^|\n)" + name + " +[^\n]*\n");
    std::string padded = name + std::string(name.size() < 29 ? 30 - name.size() : 1, ' ');
    // The replacement is a format string, in which "$" is special, so the value must not contain
    // one. A name found nowhere leaves the text unchanged.
    return std::regex_replace(files, line, "$1" + padded + value + "\n",
                              std::regex_constants::format_first_only);
}

TEST_F(SettingsCommandLine, ValuesOfEveryKindRoundTrip)
{
    // written is the value as it stands in the file, got is what -get prints. They differ for
    // texts, which the file wraps in quotes without escaping those inside, so an empty text is ""
    // in the file and an empty line as an answer. Numbers are brought to one form: 0x10 becomes 16
    // for an integer, 544 becomes 0x220 for a hex setting (2 * 256 + 2 * 16), and 0.7 gets six
    // decimals.
    const struct
    {
        const char *game, *name, *value, *written, *got;
    } cases[] = {
        {"gorv", "sfx_volume", "12", "12", "12"},
        {"gorv", "screenblocks", "-3", "-3", "-3"},
        {"malvane", "snd_samplerate", "0x10", "16", "16"},
        {"malvane", "opl_io_port", "0x220", "0x220", "0x220"},
        {"malvane", "opl_io_port", "544", "0x220", "0x220"},
        {"gorv", "libsamplerate_scale", "0.7", "0.700000", "0.700000"},
        {"tolbe", "mouse_acceleration", "-1.25", "-1.250000", "-1.250000"},
        {"pindle", "player_name", "say \"hi\" – Zoë", "\"say \"hi\" – Zoë\"", "say \"hi\" – Zoë"},
        {"malvane", "player_name", "\"quoted\"", "\"\"quoted\"\"", "\"quoted\""},
        {"tolbe", "snd_musiccmd", "", "\"\"", ""},
        {"gorv", "key_fire", "30", "30", "30"},
        // the keypad's minus keeps its own scan code
        {"pindle", "key_fire", "74", "74", "74"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(std::string(c.game) + " " + c.name + "=" + c.value);
        // The fixture has run this once already; doing it again gives each case unchanged files,
        // as the cases use different games.
        SetUp();
        SaveOnce(c.game);
        const std::string before = Files();

        ProcessResult set = Run(c.game, {"-set", std::string(c.name) + "=" + c.value});
        ASSERT_EQ(set.status, 0) << set.err;
        EXPECT_EQ(set.out, "");
        // The whole of both files is compared, so a set that touched any other line would fail
        // here too.
        EXPECT_EQ(Files(), WithLine(before, c.name, c.written));

        ProcessResult get = Run(c.game, {"-get", c.name});
        EXPECT_EQ(get.status, 0) << get.err;
        EXPECT_EQ(get.out, std::string(c.got) + "\n");
    }
}

TEST_F(SettingsCommandLine, RefusedNamesAndValuesWriteNothing)
{
    // The limits are tried one step outside: 2147483648 is one more than the largest 32-bit int,
    // and 128 one more than the highest key value allowed. A -1 for the hex setting must be
    // refused, not wrapped round to 4294967295. 1e39 would fit a double but exceeds the largest
    // float, about 3.4e38. Names are matched with their case, so SFX_VOLUME is unknown.
    const struct
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"-set", "nosuch=1"}, "Gorv has no setting 'nosuch'"},
        // Pindle's, not Gorv's
        {{"-set", "show_talk=1"}, "Gorv has no setting 'show_talk'"},
        {{"-get", "SFX_VOLUME"}, "Gorv has no setting 'SFX_VOLUME'"},
        {{"-reset", "video_display"}, "Gorv has no setting 'video_display'"},
        {{"-set", "sfx_volume=abc"}, "cannot set sfx_volume to 'abc': not a whole number"},
        {{"-set", "sfx_volume=1.5"}, "cannot set sfx_volume to '1.5': not a whole number"},
        {{"-set", "sfx_volume="}, "cannot set sfx_volume to '': not a whole number"},
        {{"-set", "sfx_volume=2147483648"},
         "cannot set sfx_volume to '2147483648': out of range: the value must be from "
         "-2147483648 to 2147483647"},
        {{"-set", "opl_io_port=-1"},
         "cannot set opl_io_port to '-1': out of range: the value must be from 0 to 4294967295"},
        {{"-set", "key_fire=128"},
         "cannot set key_fire to '128': out of range: the value must be from 0 to 127"},
        {{"-set", "key_fire=a"}, "cannot set key_fire to 'a': not a scan code (a whole number)"},
        {{"-set", "libsamplerate_scale=fast"},
         "cannot set libsamplerate_scale to 'fast': not a number"},
        {{"-set", "libsamplerate_scale=1e39"},
         "cannot set libsamplerate_scale to '1e39': out of range: the value must be a finite "
         "number"},
        {{"-set", "libsamplerate_scale=nan"},
         "cannot set libsamplerate_scale to 'nan': out of range: the value must be a finite "
         "number"},
        {{"-set", "player_name=two\nlines"},
         "cannot set player_name to 'two\nlines': a line break cannot be part of a text"},
        // a good change does not go in with a bad one
        {{"-set", "sfx_volume=5", "-set", "music_volume=x"},
         "cannot set music_volume to 'x': not a whole number"},
        {{"-set", "sfx_volume"}, "-set takes NAME=VALUE, not 'sfx_volume'\nUsage: pelmy-setup"},
        {{"-get"}, "-get needs a setting's name after it\nUsage: pelmy-setup"},
        {{"--reset"}, "--reset needs a setting's name after it\nUsage: pelmy-setup"},
    };
    SaveOnce("gorv");
    // Taken once for all cases, as none of them may change the files.
    const std::string before = Files();
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.args.back());
        ProcessResult r = Run("gorv", c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // Looks for the message inside the output, because some cases have the usage text after
        // it.
        EXPECT_NE(r.err.find("pelmy-setup: " + c.message), std::string::npos) << r.err;
        // For the case with two -set options this shows that changes are written together or not
        // at all: the files still hold sfx_volume 3, not 5.
        EXPECT_EQ(Files(), before);
    }
}

TEST_F(SettingsCommandLine, ResetGivesTheGamesStartValue)
{
    // The start value depends on the game, 8 or 10. SaveOnce leaves 3 in the file, so a reset that
    // did nothing would be seen.
    const struct
    {
        const char *game, *start;
    } cases[] = {{"gorv", "8"}, {"malvane", "10"}, {"tolbe", "10"}, {"pindle", "8"}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.game);
        SetUp();
        SaveOnce(c.game);
        const std::string before = Files();

        // Both options in one run: the answer must already be the reset value, not the 3 that was
        // loaded.
        ProcessResult r = Run(c.game, {"-reset", "sfx_volume", "-get", "sfx_volume"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, std::string(c.start) + "\n");
        EXPECT_EQ(Files(), WithLine(before, "sfx_volume", c.start));
    }
}

// Each line of the files, with the padding after the name as one space.
std::string AsList(const std::string &file)
{
    // With multiline, ^ matches at each line's start, so just the first run of spaces in a line
    // shrinks: sfx_volume, 20 spaces and 3 become "sfx_volume 3". Spaces inside a value stay as
    // they are.
    return std::regex_replace(file, std::regex("^(\\S+) +", std::regex::multiline), "$1 ");
}

size_t AsLines(const std::string &text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(SettingsCommandLine, ListPrintsEverySettingInTheFilesNotation)
{
    for (const char *option : {"-list", "--list"})
    {
        SaveOnce("malvane");
        ProcessResult r = Run("malvane", {option});
        EXPECT_EQ(r.status, 0) << r.err;
        // Fixes the order as well: the main file's settings first, then the extra file's, as the
        // files list them.
        EXPECT_EQ(r.out, AsList(ReadFileContents(main_path) + ReadFileContents(extra_path)));
    }
}

TEST_F(SettingsCommandLine, ListAsJsonHasOneObjectForEachSetting)
{
    SaveOnce("gorv");
    ProcessResult r = Run("gorv", {"-list", "-json"});
    ASSERT_EQ(r.status, 0) << r.err;

    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> objects;
    while (std::getline(lines, line))
    {
        // One whole object to a line, with the name first; this is what lets the test work line by
        // line without a JSON parser.
        EXPECT_TRUE(std::regex_match(line, std::regex("\\{\"name\": \"\\w+\", .*\\}"))) << line;
        objects.push_back(line);
    }
    // as many as the files have lines
    EXPECT_EQ(objects.size(), AsLines(ReadFileContents(main_path) + ReadFileContents(extra_path)));
    // One example for each kind. Hex values are quoted, since JSON has no hexadecimal numbers,
    // while integers, keys and floats stand bare. In sfx_volume, key_fire and window_position the
    // value differs from the default, so mixing up the two would show.
    for (
        const char *expected : {
            R"({"name": "sfx_volume", "value": 3, "default": 8, "kind": "integer", "file": "main"})",
            R"({"name": "key_fire", "value": 31, "default": 29, "kind": "key", "file": "main"})",
            R"({"name": "opl_io_port", "value": "0x388", "default": "0x388", "kind": "hex", "file": "extra"})",
            R"({"name": "libsamplerate_scale", "value": 0.650000, "default": 0.650000, "kind": "float", "file": "extra"})",
            R"({"name": "window_position", "value": "center", "default": "", "kind": "text", "file": "extra"})",
        })
    {
        // Compares complete lines, so a change in spacing, field order or number format fails as
        // well.
        EXPECT_NE(std::find(objects.begin(), objects.end(), expected), objects.end()) << expected;
    }
}

TEST_F(SettingsCommandLine, DoubleDashSpellingsAreTheSame)
{
    SaveOnce("tolbe");
    ProcessResult r = Run("tolbe", {"--set", "sfx_volume=4", "--get", "sfx_volume"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "4\n");
    // A second process, which starts from the 4 that the first one saved and must answer with
    // Tolbe's start value.
    r = Run("tolbe", {"--reset", "sfx_volume", "--get", "sfx_volume"});
    EXPECT_EQ(r.out, "10\n");
}

TEST_F(SettingsCommandLine, OnlyTheAnswersGoToStandardOutput)
{
    SaveOnce("gorv");
    std::string rsp = dir.WriteFile("game.rsp", "-game gorv\n");
    // The game is left to the response file. The notice about that file, which goes to standard
    // output in a run without settings options, must go to standard error here, so that a script
    // reading the output gets the value alone.
    ProcessResult r = Run("", {"@" + rsp, "-get", "sfx_volume", "-savedir", dir.Path("saves")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "3\n");
    EXPECT_NE(r.err.find("Found response file " + rsp + "!\n"), std::string::npos) << r.err;
}

TEST_F(SettingsCommandLine, TheGameComesFromTheFileNameOrMustBeGiven)
{
    const std::string link = dir.Path("pelmy-pindle-setup");
    // The binary is the same; the link changes just the name it is started by, and that name
    // selects Pindle.
    ASSERT_EQ(symlink(PELMY_SETUP_BINARY, link.c_str()), 0);
    ProcessResult named = Run("", {"-get", "back_flat"}, link);
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, "F_PAVE01\n");

    // Started by its plain name, setup has no game to go by. It must end with a usage error and
    // not answer for some default game.
    ProcessResult unnamed = Run("", {"-get", "sfx_volume"});
    EXPECT_EQ(unnamed.status, 2);
    EXPECT_EQ(unnamed.out, "");
    EXPECT_TRUE(unnamed.err.starts_with("pelmy-setup: give -game NAME")) << unnamed.err;
}

TEST_F(SettingsCommandLine, FailuresToSaveOrAnswerAreReported)
{
    // The directory "missing" is never created, so the extra file cannot be written. Run reads the
    // member at each call, so changing it here is enough.
    extra_path = dir.Path("missing/extra.cfg");
    ProcessResult unsaved = Run("gorv", {"-set", "sfx_volume=4"});
    EXPECT_EQ(unsaved.status, 1);
    EXPECT_NE(unsaved.err.find("pelmy-setup: the settings could not be saved: " + extra_path),
              std::string::npos)
        << unsaved.err;

    // Started directly because Run collects the output itself, while this case needs standard
    // output on /dev/full, where Linux fails writes as if the disk were full. The value is found,
    // but the answer cannot be delivered, and that must give status 1 and not pass as success.
    pid_t pid = StartProcess(
        {PELMY_SETUP_BINARY, "-game", "gorv", "-config", main_path, "-extraconfig",
         dir.Path("extra2.cfg"), "-get", "sfx_volume"},
        {"DISPLAY", "SDL_VIDEODRIVER", "HOME=" + dir.path(), "XDG_DATA_HOME=" + dir.Path("data")},
        "/dev/full", dir.Path("err"));
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForProcess(pid, -1), 1);
    EXPECT_NE(ReadFileContents(dir.Path("err")).find("pelmy-setup: cannot write the answer: "),
              std::string::npos);
}

} // namespace
