#include "multiplayer.h"

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_config.h"
#include "m_controls.h"
#include "mainmenu.h"
#include "mode.h"
#include "settings_test_support.h"
#include "test_support.h"
#include "textscreen.h"
#include "txt_test_harness.h"
#include "window_test_support.h"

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
    enum
    {
        kKey,      // press key, times times
        kText,     // type text
        kSelect,   // select the widget the caption text names
        kActivate, // select it and press Enter
    } kind;
    const char *text;
    SDL_Scancode key;
    int times;
};

Step Press(SDL_Scancode key, int times = 1)
{
    return {Step::kKey, nullptr, key, times};
}

Step Type(const char *text)
{
    return {Step::kText, text, SDL_SCANCODE_UNKNOWN, 1};
}

Step Select(const char *caption)
{
    return {Step::kSelect, caption, SDL_SCANCODE_UNKNOWN, 1};
}

Step Activate(const char *caption)
{
    return {Step::kActivate, caption, SDL_SCANCODE_UNKNOWN, 1};
}

void Do(const std::vector<Step> &steps)
{
    for (const Step &step : steps)
    {
        switch (step.kind)
        {
        case Step::kKey:
            for (int i = 0; i < step.times; ++i)
            {
                PressKey(step.key);
            }
            break;
        case Step::kText:
            // one character an event, as typing gives them
            for (const char *p = step.text; *p != '\0'; ++p)
            {
                const char c[2] = {*p, '\0'};
                PushText(c);
                txt_test::DispatchAll();
            }
            break;
        case Step::kSelect:
            EXPECT_TRUE(txt_test::SelectCaption(step.text)) << step.text;
            break;
        case Step::kActivate:
            EXPECT_TRUE(txt_test::ActivateCaption(step.text)) << step.text;
            break;
        }
        TXT_DrawDesktop();
    }
}

// The text beside a caption of the open start window, without the spaces
// around it; empty when no row has that caption.
std::string ValueBeside(const std::string &caption)
{
    TXT_DrawDesktop();
    const std::string dump = ScreenDump(), start = "\u2502 " + caption + " ";
    size_t at = dump.find(start);
    if (at == std::string::npos)
    {
        return "";
    }
    at += start.size();
    std::string value = dump.substr(at, dump.find("\u2502", at) - at);
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
}

// The start window of a game with no data file installed (the fallback
// one is offered) unless a test installs some, started with the stand-in
// game.
class StartGameTest : public window_test::LaunchTest
{
  protected:
    void Open(const char *game, bool server)
    {
        SelectGame(game);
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
    std::string Start() { return Launch(); }
};

constexpr SDL_Scancode SPACE = SDL_SCANCODE_SPACE, ENTER = SDL_SCANCODE_RETURN;

TEST_F(StartGameTest, StartWritesTheLinesInOrder)
{
    const struct
    {
        const char *game;
        bool server;
        std::vector<Step> steps;
        const char *response;
    } cases[] = {
        {"gorv", false, {}, "-iwad gorv.wad\n-skill 3\n-warp 1 1\n"},
        {"tolbe", false, {}, "-iwad tolbe.wad\n-skill 3\n-class 0\n-warp 1\n"},
        {"tolbe",
         false,
         {Activate("Character class"), Activate("Sorcerer")},
         "-iwad tolbe.wad\n-skill 3\n-class 2\n-warp 1\n"},
        {"malvane",
         false,
         {Activate("Skill"), Activate("Archmage")},
         "-iwad malvane.wad\n-skill 5\n-warp 1 1\n"},
        // monsters off, fast, respawning
        {"pindle",
         false,
         {Select("Monsters enabled"), Press(SPACE), Select("Fast monsters"), Press(SPACE),
          Select("Respawning monsters"), Press(SPACE)},
         "-iwad pindle1.wad\n-skill 3\n-nomonsters\n-fast\n-respawn\n-warp 1\n"},
        // co-operative, no time limit, registered: nothing more
        {"gorv", true, {}, "-iwad gorv.wad\n-skill 3\n-warp 1 1\n-server\n-port 2342\n"},
        {"gorv",
         true,
         {Activate("Game type"), Activate("Deathmatch 2.0")},
         "-iwad gorv.wad\n-skill 3\n-warp 1 1\n-server\n-port 2342\n-altdeath\n"},
        {"gorv",
         true,
         {Activate("Game type"), Activate("Deathmatch 3.0")},
         "-iwad gorv.wad\n-skill 3\n-warp 1 1\n-server\n-port 2342\n-dm3\n"},
        {"malvane",
         true,
         {Activate("Game type"), Activate("Deathmatch")},
         "-iwad malvane.wad\n-skill 3\n-warp 1 1\n-server\n-port 2342\n-deathmatch\n"},
        {"pindle",
         true,
         {Activate("Game type"), Activate("Items respawn")},
         "-iwad pindle1.wad\n-skill 3\n-warp 1\n-server\n-port 2342\n-altdeath\n"},
        // a time limit, another port, not registered with the master server
        {"tolbe",
         true,
         {Activate("Time limit"), Type("15"), Press(ENTER), Activate("UDP port"),
          Press(SDL_SCANCODE_BACKSPACE, 5), Type("2400"), Press(ENTER),
          Select("Register with master server"), Press(SPACE)},
         "-iwad tolbe.wad\n-skill 3\n-class 0\n-warp 1\n-server\n-port 2400\n-timer 15\n"
         "-privateserver\n"},
    };
    // each from the defaults: the choices last as long as setup runs
    for (const auto &c : cases)
    {
        ResetProcessState();
        Open(c.game, c.server);
        Do(c.steps);
        EXPECT_EQ(Start(), c.response) << c.game << (c.server ? " server" : "");
    }
}

// The label of the selected button of the active window, without the
// spaces around it.
std::string SelectedButton()
{
    auto *button = reinterpret_cast<txt_button_t *>(TXT_GetSelectedWidget(TXT_GetActiveWindow()));
    if (button == nullptr || button->widget.widget_class != &txt_button_class)
    {
        return "";
    }
    std::string label = button->label;
    label.erase(0, label.find_first_not_of(' '));
    label.erase(label.find_last_not_of(' ') + 1);
    return label;
}

TEST_F(StartGameTest, TheLevelDialogOffersTheLevelsOfTheDataFile)
{
    const struct
    {
        const char *game;
        const char *button;
        const char *warp;
    } cases[] = {
        {"gorv", "E2M3", "-warp 2 3\n"},
        {"malvane", "E3M9", "-warp 3 9\n"},
        {"tolbe", "MAP60", "-warp 60\n"},
        {"pindle", "MAP12", "-warp 12\n"},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        Open(c.game, false);
        Do({Activate("Level warp")});
        ExpectGolden(ScreenDump(), std::string("LevelDialog.") + c.game);
        Do({Activate(c.button)});
        EXPECT_NE(ScreenDump().find(c.button), std::string::npos) << c.game;
        std::string response = Start();
        EXPECT_NE(response.find(c.warp), std::string::npos) << c.game << "\n" << response;
    }
}

TEST_F(StartGameTest, TheSkillNamesFollowTheGameTheDataFileAndTheClass)
{
    const struct
    {
        const char *game;
        std::vector<std::string> wads;
        std::vector<Step> steps;
        const char *skill; // the middle one of five
    } cases[] = {
        {"gorv", {}, {}, "Fair fight"},
        {"malvane", {}, {}, "Adept"},
        {"pindle", {}, {}, "Veteran"},
        // the total conversion has names of its own
        {"gorv", {"fribb.wad"}, {}, "Fair"},
        {"gorv", {"gorv.wad", "fribb.wad"}, {}, "Fair fight"},
        {"gorv", {"gorv.wad", "fribb.wad"}, {Activate("Game"), Activate("Fribb Quest")}, "Fair"},
        // one table for each character class
        {"tolbe", {}, {}, "Soldier"},
        {"tolbe", {}, {Activate("Character class"), Activate("Priest")}, "Priest"},
        {"tolbe", {}, {Activate("Character class"), Activate("Sorcerer")}, "Sorcerer"},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        Install(c.wads);
        Open(c.game, false);
        Do(c.steps);
        EXPECT_EQ(ValueBeside("Skill"), c.skill) << c.game << " " << c.wads.size();
    }
}

TEST_F(StartGameTest, AnotherLevelNumberingStartsAgainAtTheFirstLevel)
{
    // the choices last as long as setup runs
    Install({"gorv2.wad", "gorv.wad"});

    Open("gorv", false);
    EXPECT_EQ(ValueBeside("Game"), "Gorv II");
    EXPECT_EQ(ValueBeside("Level warp"), "MAP01");
    Do({Activate("Level warp")});
    EXPECT_EQ(SelectedButton(), "MAP01");
    Do({Activate("MAP12")});
    EXPECT_EQ(ValueBeside("Level warp"), "MAP12");

    Do({Activate("Game"), Activate("Gorv")});
    EXPECT_EQ(ValueBeside("Game"), "Gorv");
    EXPECT_EQ(ValueBeside("Level warp"), "E1M1");
    Do({Activate("Level warp"), Activate("E2M3")});
    EXPECT_EQ(ValueBeside("Level warp"), "E2M3");

    // a second opening shows the choices, and the dialog starts at the
    // chosen level
    Do({Press(SDL_SCANCODE_ESCAPE)});
    WarpMenu(nullptr, nullptr);
    EXPECT_EQ(ValueBeside("Game"), "Gorv");
    EXPECT_EQ(ValueBeside("Level warp"), "E2M3");
    Do({Activate("Level warp")});
    EXPECT_EQ(SelectedButton(), "E2M3");
    Do({Activate("E3M3")});
    EXPECT_EQ(ValueBeside("Level warp"), "E3M3");

    Do({Activate("Game"), Activate("Gorv II")});
    EXPECT_EQ(ValueBeside("Game"), "Gorv II");
    EXPECT_EQ(ValueBeside("Level warp"), "MAP01");
    EXPECT_EQ(Start(), "-iwad gorv2.wad\n-skill 3\n-warp 1\n");
}

TEST_F(StartGameTest, TheWindowsOfEachForm)
{
    Open("tolbe", true);
    ExpectGolden(ScreenDump(), "StartGame.tolbe.server");

    ResetProcessState();
    Open("gorv", false);
    ExpectGolden(ScreenDump(), "StartGame.gorv.warp");
}

TEST_F(StartGameTest, AddOnFilesAndExtraLines)
{
    // the files and lines last as long as setup runs
    Open("gorv", false);
    // two files, in entries 0 and 3: the entries have no captions,
    // their place is what counts
    const std::string a = temp_.WriteFile("My Level.wad", "");
    const std::string b = temp_.WriteFile("b.wad", "");
    Do({Press(SDL_SCANCODE_W), Press(ENTER), Type(a.c_str()), Press(ENTER),
        Press(SDL_SCANCODE_DOWN, 3), Press(ENTER), Type(b.c_str()), Press(ENTER)});
    EXPECT_FALSE(window_test::ScreenShows("(missing)"));
    Do({Press(SDL_SCANCODE_ESCAPE)});
    // an extra line, verbatim
    Do({Activate("Add extra parameters..."), Press(ENTER), Type("-record demo1 -nosound"),
        Press(ENTER), Press(SDL_SCANCODE_ESCAPE)});
    EXPECT_EQ(Start(), "-record demo1 -nosound\n-iwad gorv.wad\n-skill 3\n-warp 1 1\n-file\n\"" +
                           a + "\"\n\"" + b + "\"\n");
}

// A file that does not exist is marked as soon as it is typed, and a start
// with it asks first: "No" starts nothing, "Yes" goes on.
TEST_F(StartGameTest, AMissingFileIsMarkedAndAskedAbout)
{
    Open("gorv", false);
    Do({Press(SDL_SCANCODE_W), Press(ENTER), Type("/no/such.wad"), Press(ENTER)});
    txt_test::ExpectGolden(ActiveWindowDump(), "AddWads.missing");
    Do({Press(SDL_SCANCODE_ESCAPE), Press(SDL_SCANCODE_F10)});
    EXPECT_TRUE(ActiveWindowShows("/no/such.wad does not exist. Start anyway?"))
        << ActiveWindowDump();
    Do({Activate("No")});
    EXPECT_FALSE(ActiveWindowShows("does not exist"));
    EXPECT_FALSE(Launched());

    // "Yes" goes on with the launch, once (the join test sees the file
    // reach the game)
    int launches = 0;
    LaunchUnlessAWadIsMissing([](void *, void *count) { ++*static_cast<int *>(count); },
                              &launches);
    EXPECT_EQ(launches, 0);
    Do({Activate("Yes")});
    EXPECT_EQ(launches, 1);
    EXPECT_FALSE(ActiveWindowShows("does not exist"));
}
} // namespace

namespace
{

// Binds every variable of the game as start-up does, with the defaults of
// the chat macros and the player name.
void BindGame(const char *game)
{
    ScopedArgs args({"pelmy-setup", "-game", game});
    SetupMission(NoConfiguration);
    InitBindings();
    SetChatMacroDefaults();
    SetPlayerNameDefault();
}

// The names of the lines of a saved file that start with prefix, in order.
std::vector<std::string> NamesStartingWith(const std::string &text, const std::string &prefix)
{
    std::vector<std::string> names;
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
    {
        if (text.compare(at, prefix.size(), prefix) == 0)
        {
            names.push_back(text.substr(at, text.find(' ', at) - at));
        }
    }
    return names;
}

TEST(MultiplayerBinding, EachGameBindsItsNameMacrosAndChatKeys)
{
    const struct
    {
        const char *game;
        std::vector<int> chat_keys; // players 1 onwards
    } cases[] = {
        {"gorv", {'g', 'i', 'b', 'r'}},
        {"malvane", {'g', 'y', 'r', 'b'}},
        {"tolbe", {'b', 'r', 'y', 'g', 'j', 'w', 'h', 'p'}},
        {"pindle", {}},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        [&]
        {
            BindGame(c.game);
            const std::string main = M_DefaultsText(false), extra = M_DefaultsText(true);

            EXPECT_EQ(NamesStartingWith(main, "chatmacro").size(), 10u) << c.game;
            for (int i = 0; i < kNumChatMacros; ++i)
            {
                ASSERT_NE(chat_macros[i], nullptr);
                EXPECT_NE(main.find(std::string("\"") + chat_macros[i] + "\"\n"),
                          std::string::npos);
            }
            EXPECT_EQ(NamesStartingWith(main, "player_name").size(), 0u);
            EXPECT_EQ(NamesStartingWith(extra, "player_name").size(), 1u);
            EXPECT_TRUE(std::regex_search(
                extra, std::regex("(^|\n)player_name {19}\"[A-Za-z-]+ [A-Za-z-]+\"\n")))
                << extra;

            std::vector<std::string> chat_names;
            for (size_t i = 0; i < c.chat_keys.size(); ++i)
            {
                chat_names.push_back("key_multi_msgplayer" + std::to_string(i + 1));
                EXPECT_EQ(key_multi_msgplayer[i], c.chat_keys[i]) << c.game << " " << i;
            }
            EXPECT_EQ(NamesStartingWith(extra, "key_multi_msgplayer"), chat_names) << c.game;
            const auto chat = NamesStartingWith(extra, "key_multi_msg");
            EXPECT_EQ(std::count(chat.begin(), chat.end(), "key_multi_msg"),
                      c.chat_keys.empty() ? 0 : 1)
                << c.game;
        }();
    }
}

TEST(MultiplayerBinding, TheDefaultsGiveWayToStoredValues)
{
    BindGame("gorv");
    const std::string default_name = net_player_name;
    EXPECT_EQ(std::string(chat_macros[0]), "Good game, everyone!");

    // values of every kind survive a load and an unchanged save
    const std::string main = "chatmacro0                    \"say \"hi\" \xc3\xa9t\xc3\xa9\"\n"
                             "chatmacro9                    \"\"\n";
    const std::string extra = "player_name                   \"Anne \"the\" Ace\"\n";
    M_LoadDefaultsText(false, main.data(), main.size());
    M_LoadDefaultsText(true, extra.data(), extra.size());
    EXPECT_EQ(std::string(chat_macros[0]), "say \"hi\" \xc3\xa9t\xc3\xa9");
    EXPECT_EQ(std::string(chat_macros[9]), "");
    EXPECT_EQ(std::string(net_player_name), "Anne \"the\" Ace");
    EXPECT_NE(M_DefaultsText(false).find(main.substr(0, main.find('\n') + 1)), std::string::npos);
    EXPECT_NE(M_DefaultsText(false).find(main.substr(main.find('\n') + 1)), std::string::npos);
    EXPECT_NE(M_DefaultsText(true).find(extra), std::string::npos);

    // values that are there already are kept
    SetChatMacroDefaults();
    SetPlayerNameDefault();
    EXPECT_EQ(std::string(chat_macros[9]), "");
    EXPECT_EQ(std::string(net_player_name), "Anne \"the\" Ace");
    EXPECT_NE(default_name, "");
}
} // namespace
