// The real pelmy-setup in a window of its own, driven like a user: copied
// into a temporary directory next to stand-in games, with every per-user
// directory, the temporary directory and the data file search in there too.

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "e2e_harness.h"
#include "setup_e2e_fixture.h"
#include "txt_test_harness.h"

namespace
{

namespace fs = std::filesystem;
using setup_e2e::kGames;
using setup_e2e::SetupE2eTest;
using setup_e2e::WindowTitle;

// Escape in the main menu, and the quit dialog that it opens.
bool OpenQuitDialog(E2eProgram &setup)
{
    setup.Key({"Escape"});
    return setup.WaitForScreenText("Save settings?");
}

// Escape, and the window that showed the text gone: the next input meets
// the window below it.
bool CloseWindow(E2eProgram &setup, const std::string &text)
{
    setup.Key({"Escape"});
    return setup.WaitForScreenTextGone(text);
}

// The quit dialog answered with the button of that caption, and setup gone
// with status 0.
testing::AssertionResult QuitAnswering(E2eProgram &setup, const std::string &answer)
{
    if (!OpenQuitDialog(setup) || !setup.ClickCaption(answer))
    {
        return testing::AssertionFailure() << "no quit dialog with " << answer;
    }
    ProcessResult r = setup.WaitForExit();
    if (r.status != 0)
    {
        return testing::AssertionFailure() << "status " << r.status << ": " << r.err;
    }
    return testing::AssertionSuccess();
}

TEST_F(SetupE2eTest, YesSavesBothFilesOfEachGame)
{
    for (const std::string game : kGames)
    {
        std::string main = root_.Path(game + ".cfg"), extra = root_.Path(game + "-extra.cfg");
        auto setup = Start({"-game", game, "-config", main, "-extraconfig", extra});
        ASSERT_TRUE(setup->WaitForWindow(WindowTitle(game)));
        ASSERT_TRUE(OpenQuitDialog(*setup)) << game;
        setup->Key({"Return"});

        ProcessResult r = setup->WaitForExit();
        EXPECT_EQ(r.status, 0) << game << r.err;
        ExpectFreshStartFiles(game, main, extra);
    }
}

// A dock finds each game's entry (org.pelmy.setup.GAME.desktop, whose
// StartupWMClass is the same name) by the window's class.
TEST_F(SetupE2eTest, EachGamesWindowCarriesTheClassOfItsDesktopEntry)
{
    for (const char *game : kGames)
    {
        auto setup = Start({"-game", game});
        ASSERT_TRUE(setup->WaitForWindow(WindowTitle(game))) << game;
        ProcessResult r = x_.RunClient({"xprop", "-id", setup->window(), "WM_CLASS"});
        const std::string id = std::string("org.pelmy.setup.") + game;
        EXPECT_EQ(r.out, "WM_CLASS(STRING) = \"" + id + "\", \"" + id + "\"\n") << r.err;
        EXPECT_TRUE(QuitAnswering(*setup, "No")) << game;
    }
}

// The screen follows the window's size at whole scales, sharp, and the
// mouse follows the scale. (Full screen needs a window manager, which the
// X server here lacks: the headless tests switch it.)
TEST_F(SetupE2eTest, TheScreenScalesWithTheWindow)
{
    auto setup = Start({"-game", "gorv"});
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("gorv")));
    ASSERT_TRUE(setup->WaitForScreenText("Configure Sound"));
    const std::string at_first = setup->ScreenText();

    // a picture of the window once it is w wide and setup has drawn the
    // screen into it again: the X server resizes the window before setup
    // hears of it, so the first pictures at the new width may be half drawn
    const auto picture_at = [&](int w, ScreenArea *area)
    {
        RgbImage picture;
        for (int i = 0; i < 100; ++i)
        {
            const std::string path = root_.Path("shot.ppm");
            x_.RunClient({"import", "-window", setup->window(), "-depth", "8", "ppm:" + path});
            ReadPpm(ReadFileContents(path), picture);
            if (picture.w == w && ReadTextScreen(picture, area) == at_first)
            {
                break;
            }
        }
        return picture;
    };
    x_.RunClient({"xdotool", "windowmove", setup->window(), "0", "0"});
    x_.RunClient({"xdotool", "windowsize", setup->window(), "1280", "800"});
    ScreenArea area;
    const RgbImage picture = picture_at(1280, &area);
    ASSERT_EQ(picture.w, 1280);
    ASSERT_EQ(picture.h, 800);
    EXPECT_EQ(ReadTextScreen(picture, &area), at_first);
    EXPECT_EQ(area.cell_w, 16); // the 8x16 font at twice its size
    EXPECT_EQ(area.left, 0);

    ASSERT_TRUE(setup->ClickCaption("Configure Sound"));
    EXPECT_TRUE(setup->WaitForScreenText("Sound configuration"));
    setup->Key({"Escape"});
    ASSERT_TRUE(setup->WaitForScreenTextGone("Sound configuration"));
    EXPECT_TRUE(QuitAnswering(*setup, "No"));
}

TEST_F(SetupE2eTest, NoQuitsWithoutSaving)
{
    std::string main = root_.Path("main.cfg"), extra = root_.Path("extra.cfg");
    auto setup = Start({"-game", "tolbe", "-config", main, "-extraconfig", extra});
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("tolbe")));
    EXPECT_TRUE(QuitAnswering(*setup, "No"));
    EXPECT_FALSE(fs::exists(main));
    EXPECT_FALSE(fs::exists(extra));
}

TEST_F(SetupE2eTest, EscapeInTheQuitDialogGoesBackToTheMenu)
{
    std::string main = root_.Path("main.cfg");
    auto setup = Start({"-game", "gorv", "-config", main});
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("gorv")));
    ASSERT_TRUE(OpenQuitDialog(*setup));
    ASSERT_TRUE(CloseWindow(*setup, "Save settings?"));
    ASSERT_TRUE(setup->WaitForScreenText("Main Menu"));
    ASSERT_TRUE(OpenQuitDialog(*setup));
    setup->Key({"Return"});

    ProcessResult r = setup->WaitForExit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(main));
}

TEST_F(SetupE2eTest, TheLaunchButtonSavesAndRunsTheGameWithSetupsArguments)
{
    InstallGames();
    std::string main = root_.Path("main.cfg"), extra = root_.Path("extra.cfg");
    auto setup = Start({"-game", "malvane", "-config", main, "-extraconfig", extra, "-file",
                        root_.Path("my wads/a.wad")});
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("malvane")));
    ASSERT_TRUE(setup->ClickCaption("Save parameters and launch Malvane"));

    ProcessResult r = setup->WaitForExit();
    EXPECT_EQ(r.status, 0) << r.err;
    std::smatch m;
    std::string args = Record("args");
    ASSERT_TRUE(std::regex_match(
        args, m, std::regex("\\$ROOT/bin/pelmy-malvane\n@\\$ROOT/tmp/velantri-\\w{6}\\.rsp\n")))
        << args;
    EXPECT_EQ(Record("response"), "-game\nmalvane\n-config\n$ROOT/main.cfg\n-extraconfig\n"
                                  "$ROOT/extra.cfg\n-file\n\"$ROOT/my wads/a.wad\"\n");
    EXPECT_EQ(Record("modes").substr(0, 13), "response 600\n");
    EXPECT_TRUE(fs::exists(main));
    EXPECT_TRUE(fs::exists(extra));
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(SetupE2eTest, DroppedFilesReachTheGameAsOptions)
{
    InstallGames();
    std::string named = root_.Path("bin/pelmy-malvane-setup");
    fs::copy_file(setup_, named);
    std::string wad = root_.WriteFile("wads/extra.wad", "PWAD");
    std::string patch = root_.WriteFile("wads/fix.deh", "patch");
    std::string rsp = root_.WriteFile("dropped.rsp", patch + "\n" + wad + "\n");
    const struct
    {
        std::vector<std::string> args;
        std::string response;
    } cases[] = {
        {{patch, wad}, "-merge\n$ROOT/wads/extra.wad\n-deh\n$ROOT/wads/fix.deh\n"},
        // dropped files are recognised before response files are read
        {{"@" + rsp}, "$ROOT/wads/fix.deh\n$ROOT/wads/extra.wad\n"},
    };
    for (const auto &c : cases)
    {
        auto setup = StartAs(named, c.args);
        ASSERT_TRUE(setup->WaitForWindow(WindowTitle("malvane")));
        ASSERT_TRUE(setup->ClickCaption("Save parameters and launch Malvane"));

        ProcessResult r = setup->WaitForExit();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Record("response"), c.response) << c.args[0];
    }
}

TEST_F(SetupE2eTest, ALaunchWithoutTheGameKeepsSetupOpen)
{
    std::string main = root_.Path("main.cfg");
    auto setup = Start({"-game", "gorv", "-config", main});
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("gorv")));
    // the message box, then quit without saving
    ASSERT_TRUE(setup->ClickCaption("Save parameters and launch GORV"));
    ASSERT_TRUE(setup->WaitForScreenText("The game cannot be started"));
    ASSERT_TRUE(CloseWindow(*setup, "The game cannot be started"));
    EXPECT_TRUE(QuitAnswering(*setup, "No"));
    EXPECT_FALSE(fs::exists(main));
    EXPECT_FALSE(fs::exists(root_.Path("record")));
    EXPECT_TRUE(TempIsEmpty());
}

// A configuration file that cannot be written is reported and setup stays
// open: once the directory is there, the same choice saves.
TEST_F(SetupE2eTest, AFailedSaveKeepsSetupOpenUntilItCanSave)
{
    InstallGames();
    const struct
    {
        const char *what;
        bool quit_first; // the quit dialog before the caption
        const char *caption;
    } cases[] = {
        {"quit", true, "Yes"},
        {"launch", false, "Save parameters and launch GORV"},
    };
    for (const auto &c : cases)
    {
        std::string dir = root_.Path(std::string("later-") + c.what);
        std::string main = dir + "/main.cfg";
        auto setup = Start({"-game", "gorv", "-config", main});
        ASSERT_TRUE(setup->WaitForWindow(WindowTitle("gorv")));
        if (c.quit_first)
        {
            ASSERT_TRUE(OpenQuitDialog(*setup)) << c.what;
        }
        ASSERT_TRUE(setup->ClickCaption(c.caption)) << c.what;
        ASSERT_TRUE(setup->WaitForScreenText("Could not save " + main + ":")) << c.what;
        EXPECT_TRUE(setup->WaitForScreenText("No such file or directory")) << c.what;
        EXPECT_FALSE(fs::exists(root_.Path("record"))) << c.what;

        fs::create_directory(dir);
        // the message box goes; the dialog or the menu is still there
        ASSERT_TRUE(CloseWindow(*setup, "Could not save")) << c.what;
        ASSERT_TRUE(setup->ClickCaption(c.caption)) << c.what;
        ProcessResult r = setup->WaitForExit();
        EXPECT_EQ(r.status, 0) << c.what << r.err;
        EXPECT_TRUE(fs::exists(main)) << c.what;
        EXPECT_TRUE(TempIsEmpty()) << c.what;
    }
    EXPECT_TRUE(fs::exists(root_.Path("record/response")));
}

// A rename would go around the file's own permission; the save is refused
// as a write to the file would be, and the file keeps what it held.
TEST_F(SetupE2eTest, AReadOnlyConfigurationFileIsNotReplaced)
{
    InstallGames();
    std::string main = root_.WriteFile("readonly.cfg", "screenblocks 7\n");
    chmod(main.c_str(), 0444);
    auto setup = Start({"-game", "gorv", "-config", main});
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("gorv")));

    ASSERT_TRUE(OpenQuitDialog(*setup));
    ASSERT_TRUE(setup->ClickCaption("Yes"));
    ASSERT_TRUE(setup->WaitForScreenText("Could not save " + main + ":"));
    EXPECT_TRUE(setup->WaitForScreenText("Permission denied"));
    EXPECT_EQ(ReadFileContents(main), "screenblocks 7\n");

    ASSERT_TRUE(CloseWindow(*setup, "Could not save"));
    ASSERT_TRUE(setup->ClickCaption("No"));
    EXPECT_EQ(setup->WaitForExit().status, 0);
    EXPECT_EQ(ReadFileContents(main), "screenblocks 7\n");
}

// Without a temporary directory a launch is refused and nothing is lost;
// once the directory is there, the same choice starts the game.
TEST_F(SetupE2eTest, ALaunchWithoutATemporaryDirectoryKeepsSetupOpen)
{
    InstallGames();
    root_.WriteFile("wads/gorv.wad", "IWAD");
    const struct
    {
        const char *what;
        const char *open_key;   // opens the window of the launch, when not null
        const char *caption;    // starts the launch by a click...
        const char *launch_key; // ...or by this key
    } cases[] = {
        {"launch", nullptr, "Save parameters and launch GORV", nullptr},
        {"warp", "F2", nullptr, "F10"},
    };
    for (const auto &c : cases)
    {
        std::string temp = root_.Path(std::string("temp-") + c.what);
        std::string main = root_.Path(std::string(c.what) + ".cfg");
        auto setup = Start({"-game", "gorv", "-config", main},
                           {"TEMP", "TMPDIR=" + temp, "GORVWADDIR=" + root_.Path("wads")});
        ASSERT_TRUE(setup->WaitForWindow(WindowTitle("gorv")));
        auto launch = [&]
        {
            if (c.caption != nullptr)
            {
                ASSERT_TRUE(setup->ClickCaption(c.caption));
            }
            else
            {
                setup->Key({c.launch_key});
            }
        };
        if (c.open_key != nullptr)
        {
            setup->Key({c.open_key});
            ASSERT_TRUE(setup->WaitForScreenText("Level Warp")) << c.what;
        }
        launch();
        ASSERT_TRUE(setup->WaitForScreenText("in the temporary directory " + temp + ":")) << c.what;
        EXPECT_TRUE(setup->WaitForScreenText("No such file or directory")) << c.what;
        EXPECT_TRUE(fs::exists(main)) << c.what;
        EXPECT_FALSE(fs::exists(root_.Path("record"))) << c.what;

        fs::create_directory(temp);
        ASSERT_TRUE(CloseWindow(*setup, "in the temporary directory")) << c.what;
        launch();
        ProcessResult r = setup->WaitForExit();
        EXPECT_EQ(r.status, 0) << c.what << r.err;
        EXPECT_NE(Record("response").find("-game\ngorv\n"), std::string::npos) << c.what;
        EXPECT_TRUE(fs::is_empty(temp)) << c.what;
        fs::remove_all(root_.Path("record"));
    }
}

TEST_F(SetupE2eTest, TheSelectGameDialogOffersTheInstalledGames)
{
    root_.WriteFile("wads/gorv.wad", "IWAD");
    root_.WriteFile("more wads/malvane.wad", "IWAD");
    auto setup =
        Start({}, {"GORVWADDIR=" + root_.Path("wads"),
                   "GORVWADPATH=" + root_.Path("nowhere") + ":" + root_.Path("more wads")});
    // the dialog: Gorv, then Malvane
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("gorv")));
    ASSERT_TRUE(setup->ClickCaption("Malvane"));
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("malvane")));
    ASSERT_TRUE(OpenQuitDialog(*setup));
    setup->Key({"Return"});

    ProcessResult r = setup->WaitForExit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(root_.Path("data/pelmy-gorv/malvane.cfg")));
    EXPECT_TRUE(fs::exists(root_.Path("data/pelmy-gorv/pelmy-malvane.cfg")));
    EXPECT_FALSE(fs::exists(root_.Path("data/pelmy-gorv/default.cfg")));
}

TEST_F(SetupE2eTest, TheLevelWarpStartsTheGameAtTheChosenLevel)
{
    InstallGames();
    root_.WriteFile("wads/gorv.wad", "IWAD");
    auto setup = Start({"-game", "gorv"}, {"GORVWADDIR=" + root_.Path("wads")});
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("gorv")));
    // the level button, then E2M3 in the level dialog
    setup->Key({"F2"});
    ASSERT_TRUE(setup->ClickCaption("E1M1"));
    ASSERT_TRUE(setup->ClickCaption("E2M3"));
    ASSERT_TRUE(setup->WaitForScreenTextGone("Select level"));
    setup->Key({"F10"});

    ProcessResult r = setup->WaitForExit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Record("response"), "-iwad gorv.wad\n-skill 3\n-warp 2 3\n-game\ngorv\n");
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(SetupE2eTest, AServerStartWritesItsOptions)
{
    InstallGames();
    auto setup = Start({"-game", "malvane"});
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("malvane")));
    // "Start a Network Game"; Deathmatch; not registered with the master
    ASSERT_TRUE(setup->ClickCaption("Start a Network Game"));
    ASSERT_TRUE(setup->ClickCaption("Co-operative"));
    ASSERT_TRUE(setup->ClickCaption("Deathmatch"));
    // the list has closed over the choice
    ASSERT_TRUE(setup->WaitForScreenTextGone("Co-operative"));
    ASSERT_TRUE(setup->ClickCaption("Register with master server"));
    setup->Key({"F10"});

    ProcessResult r = setup->WaitForExit();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Record("response"), "-iwad malvane.wad\n-skill 3\n-warp 1 1\n-server\n"
                                  "-port 2342\n-deathmatch\n-privateserver\n-game\nmalvane\n");
    EXPECT_TRUE(TempIsEmpty());
}

// The value of the variable's line in a configuration file's text, or ""
// when there is none.
std::string ValueIn(const std::string &text, const std::string &name)
{
    std::smatch m;
    return std::regex_search(text, m, std::regex("(^|\n)" + name + " +(\\S*)\n")) ? m[2].str() : "";
}

// A key bound through the keyboard window's prompt (opened by a click on
// the key of "Fire/Attack", with or without Shift held) is saved as the
// scan code of the key's position.
TEST_F(SetupE2eTest, AKeyBoundInThePromptIsSavedByItsPosition)
{
    const struct
    {
        const char *name;
        const char *layout; // the X server's keyboard layout
        bool shift;
        const char *key;
        std::string fire, weapon1; // as saved
    } cases[] = {
        {"F", "us", false, "f", "33", "2"},
        {"1 takes Weapon 1's key", "us", false, "1", "2", "0"},
        {"1 with Shift held leaves Weapon 1 its key", "us", true, "1", "2", "2"},
        // the layout's A lies where Q is
        {"A of a French keyboard", "fr", false, "a", "16", "2"},
    };
    for (const auto &c : cases)
    {
        ASSERT_EQ(x_.RunClient({"setxkbmap", c.layout}).status, 0) << c.name;
        std::string main = root_.Path("main.cfg"), extra = root_.Path("extra.cfg");
        auto setup = Start({"-game", "gorv", "-config", main, "-extraconfig", extra});
        ASSERT_TRUE(setup->WaitForWindow(WindowTitle("gorv")));
        ASSERT_TRUE(setup->ClickCaption("Configure Keyboard"));
        // Shift is held until the prompt is there: a press and release sent
        // together may both be taken in before the click is
        const char *shift = c.shift ? "keydown" : "keyup";
        ASSERT_EQ(x_.RunClient({"xdotool", shift, "shift"}).status, 0) << c.name;
        ASSERT_TRUE(setup->ClickCaption("CTRL")) << c.name;
        ASSERT_TRUE(setup->WaitForScreenText("Press the new key...")) << c.name;
        ASSERT_EQ(x_.RunClient({"xdotool", "keyup", "shift"}).status, 0) << c.name;
        setup->Key({c.key});
        ASSERT_TRUE(setup->WaitForScreenTextGone("Press the new key...")) << c.name;
        // the window, then the quit dialog
        ASSERT_TRUE(CloseWindow(*setup, "Keyboard configuration")) << c.name;
        EXPECT_TRUE(QuitAnswering(*setup, "Yes")) << c.name;
        EXPECT_EQ(ValueIn(Contents(main), "key_fire"), c.fire) << c.name;
        EXPECT_EQ(ValueIn(Contents(extra), "key_weapon1"), c.weapon1) << c.name;
        // a map key keeps F
        EXPECT_EQ(ValueIn(Contents(extra), "key_map_follow"), "33") << c.name;
        fs::remove(main);
        fs::remove(extra);
    }
}

// A key taken from a control of another window is named under the
// window until the next key.
TEST_F(SetupE2eTest, AKeyTakenFromAnotherControlIsNamedUntilTheNextKey)
{
    auto setup = Start({"-game", "gorv", "-config", root_.Path("main.cfg"), "-extraconfig",
                        root_.Path("extra.cfg")});
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("gorv")));
    ASSERT_TRUE(setup->ClickCaption("Configure Keyboard"));
    ASSERT_TRUE(setup->ClickCaption("CTRL"));
    ASSERT_TRUE(setup->WaitForScreenText("Press the new key..."));
    setup->Key({"1"});
    ASSERT_TRUE(setup->WaitForScreenText("1 was taken from Weapon 1."));
    setup->Key({"Down"});
    EXPECT_TRUE(setup->WaitForScreenTextGone("was taken from"));
    ASSERT_TRUE(CloseWindow(*setup, "Keyboard configuration"));
    EXPECT_TRUE(QuitAnswering(*setup, "No"));
}

TEST_F(SetupE2eTest, AMouseButtonBoundInThePromptTakesItFromTheOthers)
{
    std::string main = root_.Path("main.cfg");
    auto setup = Start({"-game", "malvane", "-config", main});
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("malvane")));
    ASSERT_TRUE(setup->ClickCaption("Configure Mouse"));
    // the button of "Fire/Attack", then the right button anywhere
    ASSERT_TRUE(setup->ClickCaption("LEFT"));
    ASSERT_TRUE(setup->WaitForScreenText("Press the new mouse button..."));
    setup->ClickCell(2, 22, 3);
    ASSERT_TRUE(setup->WaitForScreenText("RIGHT"));
    ASSERT_TRUE(CloseWindow(*setup, "Mouse configuration"));
    EXPECT_TRUE(QuitAnswering(*setup, "Yes"));
    EXPECT_EQ(ValueIn(Contents(main), "mouseb_fire"), "1");
    EXPECT_EQ(ValueIn(Contents(main), "mouseb_strafe"), "-1");
}

// The Test action runs the game on the settings being edited, saved into
// two private temporary files that are gone afterwards, and comes back.
TEST_F(SetupE2eTest, TheTestActionRunsTheGameOnTheUnsavedSettings)
{
    InstallGames();
    std::string main = root_.Path("main.cfg"), extra = root_.Path("extra.cfg");
    auto setup = Start({"-game", "tolbe", "-config", main, "-extraconfig", extra});
    ASSERT_TRUE(setup->WaitForWindow(WindowTitle("tolbe")));
    ASSERT_TRUE(setup->ClickCaption("Configure Keyboard"));
    ASSERT_TRUE(setup->ClickCaption("CTRL"));
    ASSERT_TRUE(setup->WaitForScreenText("Press the new key..."));
    setup->Key({"f"});
    ASSERT_TRUE(setup->WaitForScreenTextGone("Press the new key..."));
    ASSERT_TRUE(setup->ClickCaption("Test"));

    // back in the window once the game has ended and the files are gone
    const std::string args = root_.Path("record/args");
    for (int i = 0; i < 100 && !(fs::exists(args) && TempIsEmpty()); ++i)
    {
        usleep(100 * 1000);
    }
    ASSERT_TRUE(setup->WaitForScreenText("Keyboard configuration"));
    EXPECT_TRUE(TempIsEmpty());
    std::smatch m;
    std::string response = Record("response");
    EXPECT_TRUE(
        std::regex_match(response, m,
                         std::regex("-testcontrols\n-config \"\\$ROOT/tmp/tmp-\\w{6}\\.cfg\"\n"
                                    "-extraconfig \"\\$ROOT/tmp/extratmp-\\w{6}\\.cfg\"\n")))
        << response;
    EXPECT_EQ(Record("modes"), "response 600\nconfig 600\nextraconfig 600\n");
    EXPECT_EQ(ValueIn(Record("config"), "key_fire"), "33");
    EXPECT_EQ(ValueIn(Record("extraconfig"), "key_map_follow"), "33");

    // quitting without saving leaves no file
    ASSERT_TRUE(CloseWindow(*setup, "Keyboard configuration"));
    EXPECT_TRUE(QuitAnswering(*setup, "No"));
    EXPECT_FALSE(fs::exists(main));
    EXPECT_FALSE(fs::exists(extra));
}


// A change made through the widgets of a settings window reaches its line
// in the configuration files when setup quits with "Yes".
TEST_F(SetupE2eTest, TheSettingsWindowsSaveWhatIsChosen)
{
    const struct
    {
        const char *game;
        std::vector<std::string> clicks;
        std::vector<std::string> windows; // a text of each left open by the clicks, top first
        const char *line;
    } cases[] = {
        {"gorv",
         {"Configure Display", "Full screen"},
         {"Display Configuration"},
         "fullscreen                    0\n"},
        {"malvane",
         {"Configure Display", "Full screen", "640x480"},
         {"Display Configuration"},
         "window_height                 480\n"},
        {"pindle",
         {"Configure Display", "Advanced", "Save screenshots in PNG format"},
         {"Advanced display options", "Display Configuration"},
         "png_screenshots               0\n"},
        {"malvane",
         {"Configure Sound", "GUS (emulated)"},
         {"Sound configuration"},
         "snd_musicdevice               5\n"},
        {"tolbe",
         {"Compatibility", "Vanilla demo limit"},
         {"Vanilla demo limit"},
         "vanilla_demo_limit            1\n"},
    };
    for (const auto &c : cases)
    {
        const std::string what = std::string(c.game) + " " + c.clicks.back();
        std::string main = root_.Path("main.cfg"), extra = root_.Path("extra.cfg");
        fs::remove(main);
        fs::remove(extra);
        auto setup = Start({"-game", c.game, "-config", main, "-extraconfig", extra});
        ASSERT_TRUE(setup->WaitForWindow(WindowTitle(c.game))) << what;
        for (const std::string &caption : c.clicks)
        {
            ASSERT_TRUE(setup->ClickCaption(caption)) << what;
        }
        for (const std::string &text : c.windows)
        {
            ASSERT_TRUE(CloseWindow(*setup, text)) << what;
        }
        EXPECT_TRUE(QuitAnswering(*setup, "Yes")) << what;
        EXPECT_NE((Contents(main) + Contents(extra)).find(c.line), std::string::npos) << what;
    }
}

// Opening and closing every window of the display, sound and compatibility
// settings changes nothing that a fresh start saves.
TEST_F(SetupE2eTest, LookingThroughTheSettingsWindowsChangesNoLine)
{
    for (const std::string game : kGames)
    {
        std::string main = root_.Path(game + ".cfg"), extra = root_.Path(game + "-extra.cfg");
        auto setup = Start({"-game", game, "-config", main, "-extraconfig", extra});
        ASSERT_TRUE(setup->WaitForWindow(WindowTitle(game)));
        ASSERT_TRUE(setup->ClickCaption("Configure Display"));
        ASSERT_TRUE(setup->ClickCaption("Advanced"));
        ASSERT_TRUE(setup->WaitForScreenText("Advanced display options"));
        ASSERT_TRUE(CloseWindow(*setup, "Advanced display options"));
        ASSERT_TRUE(CloseWindow(*setup, "Display Configuration"));
        ASSERT_TRUE(setup->ClickCaption("Configure Sound"));
        ASSERT_TRUE(setup->WaitForScreenText("Sound configuration"));
        ASSERT_TRUE(CloseWindow(*setup, "Sound configuration"));
        ASSERT_TRUE(setup->ClickCaption(game == "gorv" ? "Pelmness" : "Compatibility"));
        const std::string compatibility = game == "gorv" ? "Please refer" : "Vanilla demo limit";
        ASSERT_TRUE(setup->WaitForScreenText(compatibility));
        ASSERT_TRUE(CloseWindow(*setup, compatibility));
        EXPECT_TRUE(QuitAnswering(*setup, "Yes")) << game;
        ExpectFreshStartFiles(game, main, extra);
    }
}

// SDL_VIDEODRIVER from the user's environment beats video_driver from the
// file; without it, the file's driver is the one SDL is asked for.
TEST_F(SetupE2eTest, TheEnvironmentsVideoDriverBeatsTheFile)
{
    std::string extra = root_.WriteFile("extra.cfg", "video_driver \"no-such-driver\"\n");

    auto chosen = Start({"-game", "gorv", "-extraconfig", extra});
    ASSERT_TRUE(chosen->WaitForWindow(WindowTitle("gorv")));
    EXPECT_TRUE(QuitAnswering(*chosen, "No"));

    auto from_file = Start({"-game", "gorv", "-extraconfig", extra}, {"SDL_VIDEODRIVER"});
    ProcessResult r = from_file->WaitForExit();
    EXPECT_EQ(r.status, 255);
    EXPECT_NE(r.err.find("Failed to initialize GUI"), std::string::npos) << r.err;
}

// Whether a window of that name shows on the server within 10 s. SDL's
// message box has a name that xdotool cannot read, so the window tree is
// asked.
bool WindowAppears(const XServer &x, const std::string &name)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do
    {
        if (x.RunClient({"xwininfo", "-root", "-tree"}).out.find('"' + name + '"') !=
            std::string::npos)
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

// A fatal error shows its message in a box until the user closes it, unless
// -nogui is given, on the command line or in a response file; setup then
// ends at once with status 255.
TEST_F(SetupE2eTest, NoguiKeepsTheErrorBoxAway)
{
    const std::string rsp = root_.WriteFile("nogui.rsp", "-nogui\n");
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"-nogui", "-game", "quake"}, {"@" + rsp, "-game", "quake"}})
    {
        auto setup = Start(args);
        ProcessResult r = setup->WaitForExit();
        EXPECT_EQ(r.status, 255) << args[0];
        EXPECT_NE(r.err.find("Invalid parameter - 'quake'"), std::string::npos) << r.err;
    }
    auto setup = Start({"-game", "quake"});
    EXPECT_TRUE(WindowAppears(x_, "Pelmy Gorv 5.8.0"));
}

} // namespace
