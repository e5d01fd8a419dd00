#include "multiplayer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mode.h"
#include "textscreen.h"
#include "txt_test_harness.h"

namespace
{

using txt_test::ExpectGolden;
using txt_test::PressKey;
using txt_test::PushText;
using txt_test::ScreenDump;

void NoConfiguration(void) {}

// One step of what a user does in the start window.
struct Step
{
    SDL_Scancode key; // SDL_SCANCODE_UNKNOWN: type the text instead
    int times;
    const char *text;
};

void Do(const std::vector<Step> &steps)
{
    for (const Step &step : steps)
    {
        for (int i = 0; i < step.times; ++i)
        {
            if (step.key == SDL_SCANCODE_UNKNOWN)
            {
                // one character an event, as typing gives them
                for (const char *p = step.text; *p != '\0'; ++p)
                {
                    const char c[2] = {*p, '\0'};
                    PushText(c);
                    txt_test::DispatchAll();
                }
            }
            else
            {
                PressKey(step.key);
            }
        }
        TXT_DrawDesktop();
    }
}

// The start window of a game with no data file installed (the fallback
// one is offered), started with the stand-in game; each test runs the start
// in a child process, since a start ends setup.
class StartGameTest : public txt_test::DesktopTest
{
  protected:
    void Open(const char *game, bool server)
    {
        ScopedArgs args({"pelmy-setup", "-game", game});
        SetupMission(NoConfiguration);
        SetExecutable("pelmy-fake-game");
        if (server)
        {
            StartMultiGame(nullptr, nullptr);
        }
        else
        {
            WarpMenu(nullptr, nullptr);
        }
        TXT_DrawDesktop();
    }

    // Presses F10 in a child process; the response file the game got.
    std::string Start()
    {
        EXPECT_EXIT(
            {
                ScopedArgs args({"pelmy-setup"});
                PressKey(SDL_SCANCODE_F10);
            },
            testing::ExitedWithCode(0), "");
        return ReadFileContents(record_.Path("record/response"));
    }

    void TearDown() override
    {
        SetExecutable("pelmy-gorv");
        DesktopTest::TearDown();
    }

    TempDir record_;
    ScopedEnv record_env_{"PELMY_FAKE_GAME_RECORD", record_.Path("record").c_str()};
    TempDir temp_;
    ScopedEnv temp_env_{"TEMP", temp_.path().c_str()};
    ScopedEnv home_{"XDG_DATA_HOME", temp_.path().c_str()};
};

constexpr SDL_Scancode DOWN = SDL_SCANCODE_DOWN, SPACE = SDL_SCANCODE_SPACE,
                       ENTER = SDL_SCANCODE_RETURN, RIGHT = SDL_SCANCODE_RIGHT;

TEST_F(StartGameTest, StartWritesTheLinesInOrder)
{
    const struct
    {
        const char *game;
        bool server;
        std::vector<Step> steps; // from the skill list
        const char *response;
    } cases[] = {
        {"gorv", false, {}, "-iwad gorv.wad\n-skill 3\n-warp 1 1\n"},
        {"tolbe", false, {}, "-iwad tolbe.wad\n-skill 3\n-class 0\n-warp 1\n"},
        {"malvane",
         false,
         {{ENTER, 1, nullptr}, {DOWN, 2, nullptr}, {ENTER, 1, nullptr}},
         "-iwad malvane.wad\n-skill 5\n-warp 1 1\n"},
        // monsters off, fast, respawning
        {"pindle",
         false,
         {{DOWN, 2, nullptr},
          {SPACE, 1, nullptr},
          {DOWN, 1, nullptr},
          {SPACE, 1, nullptr},
          {DOWN, 1, nullptr},
          {SPACE, 1, nullptr}},
         "-iwad pindle1.wad\n-skill 3\n-nomonsters\n-fast\n-respawn\n-warp 1\n"},
        // co-operative, no time limit, registered: nothing more
        {"gorv", true, {}, "-iwad gorv.wad\n-skill 3\n-warp 1 1\n-server\n-port 2342\n"},
        {"gorv",
         true,
         {{DOWN, 2, nullptr}, {ENTER, 1, nullptr}, {DOWN, 3, nullptr}, {ENTER, 1, nullptr}},
         "-iwad gorv.wad\n-skill 3\n-warp 1 1\n-server\n-port 2342\n-dm3\n"},
        {"malvane",
         true,
         {{DOWN, 2, nullptr}, {ENTER, 1, nullptr}, {DOWN, 1, nullptr}, {ENTER, 1, nullptr}},
         "-iwad malvane.wad\n-skill 3\n-warp 1 1\n-server\n-port 2342\n-deathmatch\n"},
        {"pindle",
         true,
         {{DOWN, 2, nullptr}, {ENTER, 1, nullptr}, {DOWN, 1, nullptr}, {ENTER, 1, nullptr}},
         "-iwad pindle1.wad\n-skill 3\n-warp 1\n-server\n-port 2342\n-altdeath\n"},
        // a time limit, another port, not registered with the master server
        {"tolbe",
         true,
         {{DOWN, 4, nullptr},
          {ENTER, 1, nullptr},
          {SDL_SCANCODE_UNKNOWN, 1, "15"},
          {ENTER, 1, nullptr},
          {DOWN, 4, nullptr},
          {ENTER, 1, nullptr},
          {SDL_SCANCODE_BACKSPACE, 5, nullptr},
          {SDL_SCANCODE_UNKNOWN, 1, "2400"},
          {ENTER, 1, nullptr},
          {DOWN, 1, nullptr},
          {SPACE, 1, nullptr}},
         "-iwad tolbe.wad\n-skill 3\n-class 0\n-warp 1\n-server\n-port 2400\n-timer 15\n"
         "-privateserver\n"},
    };
    // each from the defaults: the choices last as long as setup runs
    for (const auto &c : cases)
    {
        RunIsolated(
            [&]
            {
                Open(c.game, c.server);
                Do(c.steps);
                EXPECT_EQ(Start(), c.response) << c.game << (c.server ? " server" : "");
            });
    }
}

TEST_F(StartGameTest, TheLevelDialogOffersTheLevelsOfTheDataFile)
{
    const struct
    {
        const char *game;
        int downs;               // to the level button
        std::vector<Step> steps; // in the dialog
        const char *button;
        const char *warp;
    } cases[] = {
        {"gorv", 1, {{RIGHT, 1, nullptr}, {DOWN, 2, nullptr}}, "E2M3", "-warp 2 3\n"},
        {"malvane", 1, {{RIGHT, 2, nullptr}, {DOWN, 8, nullptr}}, "E3M9", "-warp 3 9\n"},
        // below the character class
        {"tolbe", 2, {{RIGHT, 5, nullptr}, {DOWN, 9, nullptr}}, "MAP60", "-warp 60\n"},
        {"pindle", 1, {{RIGHT, 1, nullptr}, {DOWN, 1, nullptr}}, "MAP12", "-warp 12\n"},
    };
    for (const auto &c : cases)
    {
        RunIsolated(
            [&]
            {
                Open(c.game, false);
                Do({{DOWN, c.downs, nullptr}, {ENTER, 1, nullptr}});
                ExpectGolden(ScreenDump(), std::string("LevelDialog.") + c.game);
                Do(c.steps);
                Do({{ENTER, 1, nullptr}});
                EXPECT_NE(ScreenDump().find(c.button), std::string::npos) << c.game;
                std::string response = Start();
                EXPECT_NE(response.find(c.warp), std::string::npos) << c.game << "\n" << response;
            });
    }
}

TEST_F(StartGameTest, TheWindowsOfEachForm)
{
    RunIsolated(
        [&]
        {
            Open("tolbe", true);
            ExpectGolden(ScreenDump(), "StartGame.tolbe.server");
        });
    RunIsolated(
        [&]
        {
            Open("gorv", false);
            ExpectGolden(ScreenDump(), "StartGame.gorv.warp");
        });
}

TEST_F(StartGameTest, AddOnFilesAndExtraLines)
{
    Open("gorv", false);
    // two files, in entries 0 and 3
    Do({{SDL_SCANCODE_W, 1, nullptr},
        {ENTER, 1, nullptr},
        {SDL_SCANCODE_UNKNOWN, 1, "/wads/My Level.wad"},
        {ENTER, 1, nullptr},
        {DOWN, 3, nullptr},
        {ENTER, 1, nullptr},
        {SDL_SCANCODE_UNKNOWN, 1, "/wads/b.wad"},
        {ENTER, 1, nullptr},
        {SDL_SCANCODE_ESCAPE, 1, nullptr}});
    // an extra line, verbatim
    Do({{DOWN, 5, nullptr},
        {ENTER, 1, nullptr},
        {ENTER, 1, nullptr},
        {SDL_SCANCODE_UNKNOWN, 1, "-record demo1 -nosound"},
        {ENTER, 1, nullptr},
        {SDL_SCANCODE_ESCAPE, 1, nullptr}});
    EXPECT_EQ(Start(), "-record demo1 -nosound\n-iwad gorv.wad\n-skill 3\n-warp 1 1\n-file\n"
                       "\"/wads/My Level.wad\"\n\"/wads/b.wad\"\n");
}

} // namespace
