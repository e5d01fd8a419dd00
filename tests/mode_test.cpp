/*
 * Runs the choice of game against made-up command lines and temporary data directories, then
 * checks what that choice leaves behind. SetupMission works from the arguments and the data files,
 * leaves its result in gamemission and the profile from GetMissionConfig, and reports through a
 * callback, either before it returns or later, when a dialog button is pressed. BindMiscVariables
 * runs after it, because the settings it binds depend on the chosen game. Directories and
 * arguments must therefore be in place before SetupMission, and callback_runs goes back to zero
 * first wherever a test counts calls.
 */
#include "mode.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_argv.h"
#include "m_config.h"
#include "txt_test_harness.h"
#include "textscreen.h"

namespace
{

using txt_test::ExpectGolden;
using txt_test::ScreenDump;

// Data file directories and per-user files inside a temporary directory,
// with main data files of the given names in GORVWADDIR.
class IsolatedData
{
  public:
    // The files hold just the letters "IWAD", so these tests rest on file names, not contents. The
    // body runs after the members below are built, when the environment already points at the
    // directory.
    explicit IsolatedData(const std::vector<std::string> &wads = {})
    {
        for (const std::string &wad : wads)
        {
            dir_.WriteFile("wads/" + wad, "IWAD");
        }
        dir_.WriteFile("data/.keep", "");
    }
    const TempDir &dir() const { return dir_; }

  private:
    // Must stay the first member. Members are built in the order they are declared, and the ones
    // below call dir_.Path() while being built; in the reverse order of destruction the directory
    // also outlives them.
    TempDir dir_;
    ScopedEnv home_{"HOME", dir_.Path("home").c_str()};
    ScopedEnv data_home_{"XDG_DATA_HOME", dir_.Path("data").c_str()};
    ScopedEnv data_dirs_{"XDG_DATA_DIRS", dir_.Path("shared").c_str()};
    ScopedEnv wad_dir_{"GORVWADDIR", dir_.Path("wads").c_str()};
    ScopedEnv wad_path_{"GORVWADPATH", nullptr};
};

// Nothing in CountRun or SetupMission's callers resets this on its own, so a test that checks the
// count sets it to zero just before calling SetupMission.
int callback_runs = 0;

void CountRun(void)
{
    ++callback_runs;
}

TEST(SetupMission, TheCommandLineOrTheProgramNameSelectsTheGame)
{
    // The option's own name matches in any letter case, as the -GAME row shows, though the game
    // names do not. The title column is checked twice, against GetGameTitle() and against the
    // label in the profile.
    const struct
    {
        std::vector<std::string> args;
        GameMission_t mission;
        const char *executable;
        const char *title;
    } cases[] = {
        {{"/opt/pelmy-setup", "-game", "gorv"}, gorv, "pelmy-gorv", "Gorv"},
        {{"/opt/pelmy-setup", "-game", "malvane"}, malvane, "pelmy-malvane", "Malvane"},
        // Tolbe and Pindle are never offered by the dialog
        {{"/opt/pelmy-setup", "-game", "tolbe"}, tolbe, "pelmy-tolbe", "Tolbe"},
        {{"/opt/pelmy-setup", "-GAME", "pindle"}, pindle, "pelmy-pindle", "Pindle"},
        {{"/opt/pelmy-malvane-setup"}, malvane, "pelmy-malvane", "Malvane"},
        {{"pelmy-pindle-setup", "-iwad", "x.wad"}, pindle, "pelmy-pindle", "Pindle"},
        // the option wins over the name; the directory does not count
        {{"/opt/pelmy-tolbe-setup", "-game", "gorv"}, gorv, "pelmy-gorv", "Gorv"},
        {{"/games/malvane/pelmy-tolbe-setup"}, tolbe, "pelmy-tolbe", "Tolbe"},
        // names match in their case only; with no data file installed the
        // dialog settles on Gorv
        {{"/opt/pelmy-Malvane-setup"}, gorv, "pelmy-gorv", "Gorv"},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        // ASSERT_NE returns from the function it stands in. Inside this lambda it ends one case
        // and the loop goes on to the next, and the directories and arguments are torn down before
        // the next reset.
        [&]
        {
            IsolatedData data;
            ScopedArgs args(c.args);
            callback_runs = 0;

            SetupMission(CountRun);
            EXPECT_EQ(callback_runs, 1) << c.args[0];
            EXPECT_EQ(gamemission, c.mission) << c.args[0];
            EXPECT_STREQ(GetExecutableName(), c.executable) << c.args[0];
            EXPECT_STREQ(GetGameTitle(), c.title) << c.args[0];
            EXPECT_EQ(GetMissionConfig()->mission, c.mission) << c.args[0];
            EXPECT_STREQ(GetMissionConfig()->label, c.title) << c.args[0];
            ASSERT_NE(GetIwads(), nullptr);
        }();
    }
}

// The fields that go together in a profile agree, for every game.
TEST(GetMissionConfig, EachGamesProfileHoldsTogether)
{
    // The names are written out here, so a further game is not checked until it is added to the
    // list.
    for (const char *name : {"gorv", "malvane", "tolbe", "pindle"})
    {
        ResetProcessState();
        IsolatedData data;
        ScopedArgs args({"pelmy-setup", "-game", name});

        SetupMission(CountRun);
        const mission_config_t *config = GetMissionConfig();
        EXPECT_STREQ(config->name, name);
        EXPECT_EQ(config->fallback_iwad.mission, config->mission) << name;
        // one skill table per class, or one for a game without classes
        EXPECT_EQ(config->skills.size(), config->classes.empty() ? 1u : config->classes.size())
            << name;
        EXPECT_FALSE(config->game_types.empty()) << name;
    }
}

TEST(SetupMission, AnUnknownOrMissingGameIsFatal)
{
    const struct
    {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {{"pelmy-setup", "-nogui", "-game", "Malvane"}, "Invalid parameter - 'Malvane'"},
        {{"pelmy-setup", "-nogui", "-game", "quake"}, "Invalid parameter - 'quake'"},
        {{"pelmy-setup", "-nogui", "-game"}, "Invalid parameter - ''"},
    };
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run and
    // globals changed there do not reach later cases. The message is a regular expression searched
    // for in stderr, so other text may surround it. The last row shows that -game without a value
    // is reported as an empty name.
    for (const auto &c : cases)
    {
        ScopedArgs args(c.args);
        EXPECT_EXIT(SetupMission(CountRun), testing::ExitedWithCode(255), c.message);
    }
}

TEST(SetupMission, TheDataFilesOfTheSelectedGameAreOffered)
{
    IsolatedData data({"gorv.wad", "gorv2.wad", "malvane.wad", "tolbe.wad"});
    ScopedArgs args({"pelmy-setup", "-game", "gorv"});

    SetupMission(CountRun);
    const iwad_t **iwads = GetIwads();
    std::vector<std::string> names;
    for (int i = 0; iwads[i] != nullptr; ++i)
    {
        names.push_back(iwads[i]->name);
    }
    // The comparison covers order as well as content: gorv2.wad comes first although gorv.wad was
    // written first, and the files of Malvane and Tolbe are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"gorv2.wad", "gorv.wad"}));
}

TEST(SetupMission, WithoutAChoiceTheGameIsSelectedSilently)
{
    // No row has files for both Gorv and Malvane, so there is nothing to ask. Tolbe and Pindle
    // files do not count as a choice: with tolbe.wad and pindle1.wad alone the result is Gorv, the
    // same as with no files.
    const struct
    {
        std::vector<std::string> wads;
        GameMission_t mission;
    } cases[] = {
        {{}, gorv},
        {{"tolbe.wad", "pindle1.wad"}, gorv},
        {{"malvane1.wad"}, malvane},
        {{"gorv2.wad", "ozk.wad"}, gorv},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        txt_test::ScopedScreen screen;
        IsolatedData data(c.wads);
        ScopedArgs args({"pelmy-setup"});
        callback_runs = 0;

        SetupMission(CountRun);
        EXPECT_EQ(callback_runs, 1);
        EXPECT_EQ(gamemission, c.mission);
        // With a screen set up, a dialog would show as the active window, so null proves that none
        // was left open.
        EXPECT_EQ(TXT_GetActiveWindow(), nullptr);
    }
}

TEST(SetupMission, TheDialogOffersEachInstalledGame)
{
    txt_test::ScopedScreen screen;
    IsolatedData data({"gorv1.wad", "malvane.wad", "tolbe.wad"});
    ScopedArgs args({"pelmy-setup"});
    callback_runs = 0;

    SetupMission(CountRun);
    // SetupMission has returned with the dialog open and the game still undecided. The callback
    // waits for a button, so code that needs the game belongs in the callback, not after the call.
    EXPECT_EQ(callback_runs, 0);
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump());

    // the dialog stays open beneath what comes next
    ASSERT_TRUE(txt_test::ActivateCaption("Malvane"));
    EXPECT_EQ(callback_runs, 1);
    EXPECT_EQ(gamemission, malvane);
    EXPECT_STREQ(GetExecutableName(), "pelmy-malvane");
    EXPECT_STREQ(GetGameTitle(), "Malvane");
    ASSERT_NE(TXT_GetActiveWindow(), nullptr);
    TXT_CloseWindow(TXT_GetActiveWindow());
}

TEST(BindMiscVariables, EachGameBindsItsOwnSettings)
{
    // The two lists are samples. A name in neither of them, such as messageson for Malvane, is not
    // checked for that game.
    const struct
    {
        const char *game;
        std::vector<const char *> bound;
        std::vector<const char *> unbound;
    } cases[] = {
        {"gorv",
         {"detaillevel", "show_messages", "screenblocks"},
         {"savedir", "messageson", "screensize", "back_flat", "nickname", "comport"}},
        {"malvane", {"screenblocks"}, {"detaillevel", "show_messages", "savedir", "screensize"}},
        {"tolbe", {"savedir", "messageson", "screenblocks"}, {"detaillevel", "screensize"}},
        {"pindle",
         {"screensize", "back_flat", "nickname", "comport"},
         {"screenblocks", "detaillevel", "savedir"}},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        IsolatedData data;
        ScopedArgs args({"pelmy-setup", "-game", c.game});
        SetupMission(CountRun);
        M_SetConfigDir(nullptr);
        BindMiscVariables();

        for (const char *name : c.bound)
        {
            // The first letter picks the value: back_flat is the one bound name here starting with
            // b and gets the text "FLAT", while screensize gets "7". Another name starting with b
            // would also be given "FLAT".
            EXPECT_TRUE(M_SetVariable(name, name[0] == 'b' ? "FLAT" : "7"))
                << c.game << " " << name;
        }
        for (const char *name : c.unbound)
        {
            EXPECT_FALSE(M_SetVariable(name, "7")) << c.game << " " << name;
        }
    }
}

TEST(BindMiscVariables, PindleStartsWithItsOwnValues)
{
    IsolatedData data;
    ScopedArgs args({"pelmy-setup", "-game", "pindle"});
    SetupMission(CountRun);
    // Set before binding to show that an earlier value does not carry over: screensize must still
    // read 10, not 3.
    screenblocks = 3;
    BindMiscVariables();
    EXPECT_EQ(M_GetIntVariable("screensize"), 10);
    EXPECT_STREQ(M_GetStringVariable("back_flat"), "F_PAVE01");
    EXPECT_EQ(M_GetStringVariable("nickname"), nullptr);
}

// text with every "$T" replaced by the directory
std::string InDir(std::string text, const TempDir &dir)
{
    // Each search starts again from the beginning, so the loop ends only if the directory's own
    // path has no "$T" in it. With a directory /tmp/x, "$T/saves" becomes "/tmp/x/saves"; text
    // without the mark comes back unchanged.
    for (size_t at; (at = text.find("$T")) != std::string::npos;)
    {
        text.replace(at, 2, dir.path());
    }
    return text;
}

TEST(BindMiscVariables, TolbeSavesInItsOwnFolder)
{
    const struct
    {
        bool config_dir;
        std::vector<std::string> args;
        const char *expected;
    } cases[] = {
        // the usual case: no configuration directory of its own
        {false, {}, "tolbdata/"},
        {false, {"-savedir", "$T/saves"}, "$T/saves/"},
        {true, {}, "$T/data/pelmy-gorv/savegames/tolbe.wad/"},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        IsolatedData data;
        std::vector<std::string> argv = {"pelmy-setup", "-game", "tolbe"};
        for (const std::string &arg : c.args)
        {
            // The temporary path is known only at run time, so the table holds "$T" and both
            // arguments and expected results are filled in here and below. In the second row
            // "$T/saves" goes in and "$T/saves/" must come out, with a slash added.
            argv.push_back(InDir(arg, data.dir()));
        }
        ScopedArgs args(argv);
        SetupMission(CountRun);
        // Comes before binding because the save folder depends on it: an empty string gives
        // "tolbdata/", while null gives a folder under XDG_DATA_HOME.
        M_SetConfigDir(c.config_dir ? nullptr : "");
        BindMiscVariables();

        std::string expected = InDir(c.expected, data.dir());
        EXPECT_STREQ(savedir, expected.c_str());
        EXPECT_STREQ(M_GetStringVariable("savedir"), expected.c_str());
    }
}
} // namespace
