#include "mainmenu.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "execute.h"
#include "form.h"
#include "i_platform.h"
#include "m_config.h"
#include "m_controls.h"
#include "mode.h"
#include "textscreen.h"
#include "txt_test_harness.h"

namespace
{

namespace fs = std::filesystem;

using txt_test::ActivateCaption;
using txt_test::ExpectGolden;
using txt_test::PressKey;
using txt_test::ScreenDump;

void NoConfiguration(void) {}

// Selects the game as the command line would, without configuration.
void SelectGame(const char *game)
{
    ScopedArgs args({"pelmy-setup", "-game", game});
    SetupMission(NoConfiguration);
}

bool ScreenShows(const std::string &text)
{
    TXT_DrawDesktop();
    return ScreenDump().find(text) != std::string::npos;
}

// The main menu of Gorv, with launches going into a temporary directory.
class MainMenuTest : public txt_test::DesktopTest
{
  protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        OpenMainMenu();
    }

    // A fresh start of setup up to its main menu.
    static void OpenMainMenu()
    {
        SelectGame("gorv");
        SetWindowTitle();
        MainMenu();
        // as the main loop does before it takes input
        TXT_DrawDesktop();
    }

    void TearDown() override
    {
        SetExecutable("pelmy-gorv");
        DesktopTest::TearDown();
    }

    bool TempIsEmpty() const { return fs::is_empty(temp_.path()); }

    // Loads the defaults with both configuration files in a directory that
    // is not there, so that a save fails; the main file's path.
    std::string LoadDefaultsInMissingDirectory() const
    {
        std::string main = temp_.Path("missing/main.cfg");
        ScopedArgs args(
            {"pelmy-setup", "-config", main, "-extraconfig", temp_.Path("missing/extra.cfg")});
        testing::internal::CaptureStdout();
        M_LoadDefaults();
        testing::internal::GetCapturedStdout();
        return main;
    }

    static void PressLaunch() { ASSERT_TRUE(ActivateCaption("Save parameters and launch GORV")); }

    TempDir record_;
    ScopedEnv record_env_{"PELMY_FAKE_GAME_RECORD", record_.Path("record").c_str()};
    TempDir temp_;
    ScopedEnv temp_env_{"TEMP", temp_.path().c_str()};
};

TEST_F(MainMenuTest, EachGameHasItsOwnTitleAndButtons)
{
    for (const char *game : {"gorv", "malvane", "tolbe", "pindle"})
    {
        TXT_CloseWindow(TXT_GetActiveWindow());
        SelectGame(game);
        SetWindowTitle();
        MainMenu();
        TXT_DrawDesktop();
        ExpectGolden(ScreenDump(), std::string("MainMenu.") + game);
    }
}

TEST_F(MainMenuTest, EscapeAsksWhetherToSaveAndEscapeAgainGoesBack)
{
    txt_window_t *menu = TXT_GetActiveWindow();

    PressKey(SDL_SCANCODE_ESCAPE);
    TXT_DrawDesktop();
    ExpectGolden(ScreenDump(txt_test::Area{26, 8, 28, 8}));

    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(TXT_GetActiveWindow(), menu);
}

// The window manager's close button asks at once, from a window above the
// main menu too, and a second press opens no second dialog.
TEST_F(MainMenuTest, TheCloseButtonAsksWhetherToSaveFromAnyWindow)
{
    ASSERT_TRUE(ActivateCaption("Configure Keyboard"));
    txt_window_t *keyboard = TXT_GetActiveWindow();

    for (int press = 0; press < 2; ++press)
    {
        txt_test::PushQuit();
        txt_test::DispatchAll();
        EXPECT_TRUE(ScreenShows("Exiting setup.")) << press;
    }
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(TXT_GetActiveWindow(), keyboard);
}

// Keys that come faster than the screen is drawn: Enter reaches "  Yes  " of
// the dialog that Escape opened in the same pass, before that dialog was
// ever drawn. The save fails on purpose, so that the dialog's answer shows.
TEST_F(MainMenuTest, EnterInThePassThatOpenedTheQuitDialogAnswersYes)
{
    const std::string main = LoadDefaultsInMissingDirectory();
    txt_test::PushKey(SDL_SCANCODE_ESCAPE);
    txt_test::PushKey(SDL_SCANCODE_RETURN);
    testing::internal::CaptureStderr();
    txt_test::DispatchAll();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ScreenShows("Could not save " + main + ":"));
}

// "  Yes  " in the quit dialog, and the launch button: with configuration
// files in a directory that is not there, each says why and stays.
TEST_F(MainMenuTest, ASaveThatFailsSaysWhyAndKeepsSetupOpen)
{
    const struct
    {
        const char *what;
        bool quit_first; // "  Yes  " in the quit dialog, else the launch button
        const char *caption;
    } cases[] = {
        {"quit", true, "Yes"},
        {"launch", false, "Save parameters and launch GORV"},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        OpenMainMenu();
        SetExecutable("pelmy-fake-game");
        const std::string main = LoadDefaultsInMissingDirectory();

        if (c.quit_first)
        {
            PressKey(SDL_SCANCODE_ESCAPE);
        }
        testing::internal::CaptureStderr();
        EXPECT_TRUE(ActivateCaption(c.caption)) << c.what;
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ScreenShows("Could not save " + main + ":")) << c.what;
        EXPECT_TRUE(ScreenShows("No such file or directory")) << c.what;
        EXPECT_FALSE(fs::exists(record_.Path("record"))) << c.what;

        // the dialog (or the menu) is there again, to try once more
        txt_window_t *message = TXT_GetActiveWindow();
        PressKey(SDL_SCANCODE_ESCAPE);
        EXPECT_NE(TXT_GetActiveWindow(), message) << c.what;
        EXPECT_NE(TXT_GetActiveWindow(), nullptr) << c.what;
    }
}

TEST_F(MainMenuTest, ALaunchWithoutATemporaryDirectorySaysWhichAndWhy)
{
    SetExecutable("pelmy-fake-game");
    std::string missing = temp_.Path("missing");
    ScopedEnv temp("TEMP", missing.c_str());
    txt_window_t *menu = TXT_GetActiveWindow();

    testing::internal::CaptureStderr();
    PressLaunch();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ScreenShows("in the temporary directory " + missing + ":"));
    EXPECT_TRUE(ScreenShows("No such file or directory"));
    EXPECT_FALSE(fs::exists(record_.Path("record")));
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(TXT_GetActiveWindow(), menu);
}

// A file with the execute permission that the system cannot run passes the
// check before the launch; its start fails, and setup must say so and stay.
TEST_F(MainMenuTest, AGameThatCannotRunSaysSoAndKeepsSetupOpen)
{
    char *dir = I_GetExecutableDirectory();
    const std::string name = "pelmy-not-a-game-" + std::to_string(getpid());
    const std::string path = std::string(dir) + "/" + name;
    free(dir);
    {
        std::ofstream(path) << "echo this has no interpreter line\n";
    }
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
    SetExecutable(name.c_str());
    txt_window_t *menu = TXT_GetActiveWindow();

    PressLaunch();
    EXPECT_TRUE(ScreenShows("The game cannot be started:")) << ScreenDump();
    EXPECT_TRUE(ScreenShows(strerror(ENOEXEC)));
    EXPECT_TRUE(TempIsEmpty());
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(TXT_GetActiveWindow(), menu);
    remove(path.c_str());
}

// The game's reader ends at a double quote that is not closed on its line,
// so such an extra parameter line is refused before anything runs.
TEST_F(MainMenuTest, ALineWithAnOpenQuoteIsRefusedNamingIt)
{
    SetExecutable("pelmy-fake-game");
    execute_context_t *context = NewExecuteContext();
    AddCmdLineParameter(context, "-warp 1 2");
    AddCmdLineParameter(context, "-file \"my maps/e1.wad");

    FinishLaunch(context, true);
    EXPECT_TRUE(ScreenShows("This line has a double quote that is not closed,"));
    EXPECT_TRUE(ScreenShows("-file \"my maps/e1.wad"));
    EXPECT_FALSE(fs::exists(record_.Path("record")));
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(MainMenuTest, TheMultiplayerButtonsOpenTheirWindows)
{
    const struct
    {
        const char *caption;
        const char *title;
    } cases[] = {
        {"Join a Network Game", "Join multiplayer game"},
        {"Multiplayer Configuration", "Multiplayer Configuration"},
    };
    txt_window_t *menu = TXT_GetActiveWindow();

    for (const auto &c : cases)
    {
        ASSERT_TRUE(ActivateCaption(c.caption));
        txt_window_t *window = TXT_GetActiveWindow();
        ASSERT_NE(window, menu) << c.caption;
        EXPECT_STREQ(window->title, c.title);
        PressKey(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(TXT_GetActiveWindow(), menu);
    }
}

TEST_F(MainMenuTest, TheHiddenSequenceAppliesTheAlternativeDefaults)
{
    const struct
    {
        const char *typed;
        bool applied;
    } cases[] = {
        {"xyzzyxqqwer", true},
        {"xyzzyxqqwe", false},
        // a wrong key restarts the match at the key after it
        {"xyzkxyzzyxqqwer", true},
        {"xyzzyxqkqwer", false},
        // the wrong key is not compared with the first entry
        {"xxyzzyxqqwer", false},
        {"xyzzyxqqwerxyzzyxqqwer", true},
    };
    for (const auto &c : cases)
    {
        key_up = KEY_UPARROW;
        txt_window_t *menu = TXT_GetActiveWindow();
        for (const char *p = c.typed; *p != '\0'; ++p)
        {
            PressKey(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (*p - 'a')));
        }
        EXPECT_EQ(key_up, c.applied ? 'w' : KEY_UPARROW) << c.typed;
        EXPECT_EQ(TXT_GetActiveWindow() != menu, c.applied) << c.typed;
        if (c.applied)
        {
            EXPECT_TRUE(ScreenShows("    \u263a    ")) << c.typed;
            PressKey(SDL_SCANCODE_ESCAPE);
        }
        // the sequence starts afresh for the next case
        PressKey(SDL_SCANCODE_K);
    }
}

TEST_F(MainMenuTest, ALaunchWithoutTheGameSaysWhichFileIsMissing)
{
    txt_window_t *menu = TXT_GetActiveWindow();

    PressLaunch();
    EXPECT_NE(TXT_GetActiveWindow(), menu);
    EXPECT_TRUE(ScreenShows("The game cannot be started:"));
    EXPECT_TRUE(ScreenShows("/pelmy-gorv"));
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(MainMenuTest, ALaunchRefusesAnArgumentThatCannotBePassedOn)
{
    SetExecutable("pelmy-fake-game");
    ScopedArgs args({"pelmy-setup", "-file", "/wads/a\" -warp 9 \".wad"});

    PressLaunch();
    EXPECT_TRUE(ScreenShows("holds a double quote"));
    EXPECT_TRUE(TempIsEmpty());
    EXPECT_FALSE(fs::exists(record_.Path("record")));
}

// A file dropped on the window, as SDL reports it.
void DropFile(const std::string &path)
{
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup(path.c_str());
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    txt_test::DispatchAll();
    TXT_DrawDesktop();
}

TEST_F(MainMenuTest, ADroppedFileJoinsTheGamesOptionsAndTheMenuSaysSo)
{
    ScopedArgs args({"pelmy-setup", "-nomusic"});

    DropFile("/wads/My Map.wad");
    EXPECT_TRUE(ScreenShows("Added My Map.wad to the game's options after -merge."))
        << txt_test::ScreenDump();
    DropFile("/wads/fix.deh");
    DropFile("/wads/other.lmp");
    EXPECT_TRUE(ScreenShows("Added other.lmp to the game's options after -merge."));
    EXPECT_EQ(CurrentArgs(),
              (std::vector<std::string>{"pelmy-setup", "-nomusic", "-merge", "/wads/My Map.wad",
                                        "/wads/other.lmp", "-deh", "/wads/fix.deh"}));

    DropFile("/wads/readme.txt");
    EXPECT_TRUE(ScreenShows("Not added: readme.txt is no data or patch file."));
    EXPECT_EQ(CurrentArgs().size(), 7u);
    // the menu still works
    EXPECT_TRUE(ActivateCaption("Configure Sound"));
}

// A window with the Test action, as the input settings windows have.
class TestActionTest : public MainMenuTest
{
  protected:
    void SetUp() override
    {
        MainMenuTest::SetUp();
        window_ = TXT_NewWindow("Controls");
        AddTestAction(window_);
    }

    txt_window_t *window_ = nullptr;
};

TEST_F(TestActionTest, TestRunsTheGameAndComesBack)
{
    SetExecutable("pelmy-fake-game");
    // neither setup's own arguments nor a data file go to a test
    ScopedArgs args({"pelmy-setup", "-iwad", "gorv.wad", "-warp", "1"});

    PressKey(SDL_SCANCODE_T);
    EXPECT_EQ(TXT_GetActiveWindow(), window_);
    std::string response = ReadFileContents(record_.Path("record/response"));
    EXPECT_TRUE(std::regex_match(response, std::regex("-testcontrols\n-config \"[^\"\n]*\"\n"
                                                      "-extraconfig \"[^\"\n]*\"\n")))
        << response;
    EXPECT_TRUE(TempIsEmpty());
}

// What the screen showed while the game ran: the main loop has not drawn
// since.
TEST_F(TestActionTest, WhileTheGameRunsTheBoxNamesItAndOffersNoClose)
{
    SelectGame("malvane");
    SetExecutable("pelmy-fake-game");
    // out of the box's way
    TXT_SetWindowPosition(window_, TXT_HORIZ_LEFT, TXT_VERT_TOP, 0, 1);
    TXT_DrawDesktop();

    PressKey(SDL_SCANCODE_T);
    ASSERT_TRUE(fs::exists(record_.Path("record/response")));
    const std::string text = "Starting Malvane to test the";
    int row = 0;
    while (row < TXT_SCREEN_H && txt_test::Row(row).find(text) == std::string::npos)
    {
        ++row;
    }
    ASSERT_LT(row, TXT_SCREEN_H) << ScreenDump();
    const std::string box = ScreenDump({0, row - 2, TXT_SCREEN_W, 7});
    EXPECT_NE(box.find("Starting Malvane"), box.rfind(text)) << box;
    EXPECT_NE(box.find("settings.  Please wait."), std::string::npos) << box;
    EXPECT_EQ(box.find("Gorv"), std::string::npos) << box;
    EXPECT_EQ(box.find("ESC="), std::string::npos) << box;
}

TEST_F(TestActionTest, TestThatCannotSaveSaysWhyAndRunsNothing)
{
    // the file size limit lasts as long as the process: in a child of its own
    RunIsolated(
        [&]
        {
            SetExecutable("pelmy-fake-game");
            int detail = 7;
            M_BindIntVariable("detaillevel", &detail);
            // no file may grow beyond a few bytes, so the save fails
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {4, 4};
            setrlimit(RLIMIT_FSIZE, &limit);

            testing::internal::CaptureStderr();
            PressKey(SDL_SCANCODE_T);
            testing::internal::GetCapturedStderr();
            EXPECT_TRUE(ScreenShows("Could not save"));
            EXPECT_TRUE(ScreenShows("File too large"));
            EXPECT_FALSE(fs::exists(record_.Path("record")));
            EXPECT_TRUE(TempIsEmpty());
        });
}

TEST_F(TestActionTest, TestWithoutTheGameSaysWhichFileIsMissing)
{
    PressKey(SDL_SCANCODE_T);
    EXPECT_NE(TXT_GetActiveWindow(), window_);
    EXPECT_TRUE(ScreenShows("/pelmy-gorv"));
    EXPECT_TRUE(TempIsEmpty());
}

TEST(SensibleDefaults, SetsTheBoundSettingsByName)
{
    int novert = 0, musicdevice = 0;
    char *dmxoption = nullptr;
    FreeAtEnd free_dmxoption(&dmxoption);
    M_BindIntVariable("novert", &novert);
    M_BindIntVariable("snd_musicdevice", &musicdevice);
    M_BindStringVariable("snd_dmxoption", &dmxoption);
    joybspeed = 2;
    key_multi_msgplayer[7] = 0;

    SensibleDefaults();
    EXPECT_EQ(novert, 1);
    EXPECT_EQ(musicdevice, 3);
    EXPECT_STREQ(dmxoption, "-opl3 -reverse");
    EXPECT_EQ(joybspeed, 29);
    EXPECT_EQ(key_multi_msgplayer[7], 'm');
    EXPECT_EQ(key_lookup, KEY_PGUP);
}

// What a player of each game finds after the hidden sequence, by the names
// the game's files use: the keys of the alternative set for the controls
// that game has.
TEST(SensibleDefaults, GivesEachGameTheKeysItsPlayersExpect)
{
    constexpr int every = kAllGames, flying = kMalvaneGame | kTolbeGame;
    const struct
    {
        const char *fact;
        int games;
        std::vector<std::pair<const char *, int>> keys;
    } facts[] = {
        {"moves and strafes with W S A D",
         every,
         {{"key_up", 'w'}, {"key_down", 's'}, {"key_strafeleft", 'a'}, {"key_straferight", 'd'}}},
        {"jumps with /", every, {{"key_jump", '/'}}},
        {"looks up, down and ahead with PgUp, PgDn and Home",
         every,
         {{"key_lookup", KEY_PGUP}, {"key_lookdown", KEY_PGDN}, {"key_lookcenter", KEY_HOME}}},
        {"the second names of the look keys agree",
         kPindleGame,
         {{"key_lookUp", KEY_PGUP}, {"key_lookDown", KEY_PGDN}}},
        {"flies up, down and level with Ins, Del and End",
         flying,
         {{"key_flyup", KEY_INS}, {"key_flydown", KEY_DEL}, {"key_flycenter", KEY_END}}},
        {"walks the inventory with [ and ]", flying, {{"key_invleft", '['}, {"key_invright", ']'}}},
        {"walks the inventory with [ and ], under Pindle's names",
         kPindleGame,
         {{"key_invLeft", '['}, {"key_invRight", ']'}}},
        {"shows mission, weapons and keys with I, O and P",
         kPindleGame,
         {{"key_mission", 'i'}, {"key_invPop", 'o'}, {"key_invKey", 'p'}}},
        {"changes weapons with , and . and the mouse wheel",
         every,
         {{"key_prevweapon", ','},
          {"key_nextweapon", '.'},
          {"mouseb_prevweapon", 4},
          {"mouseb_nextweapon", 3}}},
        {"reads the last message again with '", every, {{"key_message_refresh", '\''}}},
        {"chats to four players with G H J K",
         kGorvGame | kMalvaneGame,
         {{"key_multi_msgplayer1", 'g'},
          {"key_multi_msgplayer2", 'h'},
          {"key_multi_msgplayer3", 'j'},
          {"key_multi_msgplayer4", 'k'}}},
        {"chats to eight players with G H J K V B N M",
         kTolbeGame,
         {{"key_multi_msgplayer1", 'g'},
          {"key_multi_msgplayer2", 'h'},
          {"key_multi_msgplayer3", 'j'},
          {"key_multi_msgplayer4", 'k'},
          {"key_multi_msgplayer5", 'v'},
          {"key_multi_msgplayer6", 'b'},
          {"key_multi_msgplayer7", 'n'},
          {"key_multi_msgplayer8", 'm'}}},
        {"always runs with the gamepad and uses without a double click",
         every,
         {{"joyb_speed", 29}, {"dclick_use", 0}}},
    };
    const struct
    {
        const char *name;
        int game;
    } games[] = {{"gorv", kGorvGame},
                 {"malvane", kMalvaneGame},
                 {"tolbe", kTolbeGame},
                 {"pindle", kPindleGame}};
    for (const auto &game : games)
    {
        SelectGame(game.name);
        InitBindings();
        SensibleDefaults();
        for (const auto &fact : facts)
        {
            if ((fact.games & game.game) == 0)
            {
                continue;
            }
            for (auto [name, key] : fact.keys)
            {
                const default_t *variable = M_FindVariable(name);
                ASSERT_NE(variable, nullptr) << name;
                ASSERT_TRUE(variable->bound) << game.name << " " << fact.fact << ": " << name;
                EXPECT_EQ(*variable->location.i, key)
                    << game.name << " " << fact.fact << ": " << name;
            }
        }
        ResetProcessState();
    }
}

TEST(InitTextscreen, AScreenThatCannotStartEndsSetup)
{
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    EXPECT_EXIT(InitTextscreen(), testing::ExitedWithCode(255), "Failed to initialize GUI\n");
}

TEST(InitTextscreen, SetsTheGamesTitleAndSetupsColours)
{
    ScopedEnv font("TEXTSCREEN_FONT", "normal");
    const struct
    {
        const char *game;
        const char *title;
    } cases[] = {
        {"gorv", "Pelmy Gorv Setup ver 5.8.0"},
        {"malvane", "Pelmy Malvane Setup ver 5.8.0"},
        {"tolbe", "Pelmy Tolbe Setup ver 5.8.0"},
        {"pindle", "Pelmy Pindle Setup ver 5.8.0"},
    };
    for (const auto &c : cases)
    {
        SelectGame(c.game);
        InitTextscreen();
        ASSERT_NE(TXT_SDLWindow, nullptr);
        EXPECT_STREQ(SDL_GetWindowTitle(TXT_SDLWindow), c.title);

        TXT_UpdateScreen();
        const struct
        {
            txt_color_t color;
            int r, g, b;
        } colours[] = {
            {TXT_COLOR_BLUE, 4, 20, 64},   {TXT_COLOR_BRIGHT_GREEN, 249, 227, 0},
            {TXT_COLOR_CYAN, 220, 153, 0}, {TXT_COLOR_BRIGHT_CYAN, 76, 160, 223},
            {TXT_COLOR_RED, 0xa8, 0, 0},
        };
        for (const auto &colour : colours)
        {
            SDL_Color got = txt_test::PaletteColor(colour.color);
            EXPECT_EQ((std::vector<int>{got.r, got.g, got.b}),
                      (std::vector<int>{colour.r, colour.g, colour.b}))
                << c.game << " colour " << colour.color;
        }
        TXT_Shutdown();
    }
    SelectGame("gorv");
}
} // namespace
