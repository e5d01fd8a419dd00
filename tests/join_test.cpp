#include "join.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_config.h"
#include "mainmenu.h"
#include "mode.h"
#include "multiplayer.h"
#include "test_support.h"
#include "textscreen.h"
#include "txt_test_harness.h"
#include "window_test_support.h"

namespace
{

using txt_test::ActivateCaption;
using txt_test::ExpectGolden;
using txt_test::PressKey;
using txt_test::SelectCaption;
using window_test::EnterText;
using window_test::ScreenShows;

// The name server of these tests: it knows one name.
bool FakeResolver(const std::string &host, std::string *numeric, std::string *reason)
{
    if (host == "games.example.org" || host == "www.example.org")
    {
        *numeric = "10.0.0.9";
        return true;
    }
    *reason = "Name or service not known";
    return false;
}

// The join window of a game with no data file installed (the fallback one
// is offered), started with the stand-in game.
class JoinTest : public window_test::LaunchTest
{
  protected:
    void Open(const char *game)
    {
        SetServerNameResolver(FakeResolver);
        SelectGame(game);
        JoinMultiGame(nullptr, nullptr);
        TXT_DrawDesktop();
    }
};

TEST_F(JoinTest, TheWindowOfEachKindOfGame)
{
    for (const char *game : {"gorv", "tolbe"})
    {
        ResetProcessState();
        Open(game);
        ExpectGolden(txt_test::ScreenDump(), std::string("JoinWindow.") + game);
    }
}

TEST_F(JoinTest, TheAddressBoxHasTheFocus)
{
    Open("gorv");
    // typed at once, without moving to the box first
    EnterText("192.168.0.5");
    EXPECT_EQ(Launch(), "-connect 192.168.0.5\n-iwad gorv.wad\n");
}

// Typed straight into the focused box as a keyboard gives it (each key's
// press, then its text): the first "w" starts the edit rather than opening
// Add WADs, and F10 in the middle of the edit takes the text and connects.
TEST_F(JoinTest, TypingIntoTheBoxAndF10Connect)
{
    Open("gorv");
    txt_window_t *join = TXT_GetActiveWindow();
    for (char c : std::string("www.example.org"))
    {
        const char text[2] = {c, '\0'};
        txt_test::PushKey(SDL_GetScancodeFromKey(c));
        txt_test::PushText(text);
        txt_test::DispatchAll();
    }
    EXPECT_EQ(TXT_GetActiveWindow(), join);
    EXPECT_TRUE(ScreenShows("www.example.org"));
    EXPECT_EQ(Launch(), "-connect www.example.org\n-iwad gorv.wad\n");
}

TEST_F(JoinTest, ConnectWritesTheLinesInOrder)
{
    const struct
    {
        const char *game;
        const char *address;
        std::vector<std::string> extra; // lines of the extra parameters window
        std::vector<std::string> wads;  // add-on files
        std::vector<std::string> args;  // setup's own command line
        const char *response;
    } cases[] = {
        {"gorv", "127.0.0.1:2343", {}, {}, {}, "-connect 127.0.0.1:2343\n-iwad gorv.wad\n"},
        {"malvane",
         "games.example.org",
         {},
         {},
         {},
         "-connect games.example.org\n-iwad malvane.wad\n"},
        // the class of the third game comes second
        {"tolbe",
         "10.0.0.7:5000",
         {},
         {},
         {},
         "-connect 10.0.0.7:5000\n-class 0\n-iwad tolbe.wad\n"},
        {"pindle",
         "10.0.0.7",
         {"-nomusic", "-record demo1"},
         {"/wads/My Map.wad"},
         {"-nosound"},
         "-connect 10.0.0.7\n-nomusic\n-record demo1\n-iwad pindle1.wad\n-file\n"
         "\"/wads/My Map.wad\"\n-nosound\n"},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        [&]
        {
            Open(c.game);
            EnterText(c.address);
            if (!c.extra.empty())
            {
                ASSERT_TRUE(ActivateCaption("Add extra parameters..."));
                for (const std::string &line : c.extra)
                {
                    EnterText(line);
                    PressKey(SDL_SCANCODE_DOWN);
                }
                PressKey(SDL_SCANCODE_ESCAPE);
            }
            // the file, under /wads/ in the table, lies in a directory of the test
            std::string response = c.response;
            if (!c.wads.empty())
            {
                const std::string name = c.wads[0].substr(std::string("/wads/").size());
                const std::string path = temp_.WriteFile(name, "");
                response.replace(response.find(c.wads[0]), c.wads[0].size(), path);
                PressKey(SDL_SCANCODE_W);
                EnterText(path);
                PressKey(SDL_SCANCODE_ESCAPE);
            }
            EXPECT_EQ(Launch(c.args), response) << c.game;
        }();
    }
}

// Connect with an add-on file that does not exist asks first; "Yes"
// connects with it.
TEST_F(JoinTest, ConnectWithAMissingFileAsksFirst)
{
    Open("gorv");
    EnterText("10.0.0.7");
    // the address box takes a typed w as text: W=Add WADs from elsewhere
    ASSERT_TRUE(SelectCaption("Add extra parameters..."));
    PressKey(SDL_SCANCODE_W);
    EnterText("/no/such.wad");
    PressKey(SDL_SCANCODE_ESCAPE);
    PressKey(SDL_SCANCODE_F10);
    EXPECT_TRUE(ScreenShows("/no/such.wad does not exist. Start anyway?"));
    EXPECT_FALSE(Launched());
    EXPECT_EXIT(
        {
            CheckLeaksNowNotAtExit();
            txt_test::ActivateCaption("Yes");
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFileContents(record_.Path("record/response")),
              "-connect 10.0.0.7\n-iwad gorv.wad\n-file\n\"/no/such.wad\"\n");
}

TEST_F(JoinTest, TheClassIsTheChosenOne)
{
    Open("tolbe");
    ASSERT_TRUE(SelectCaption("Character class "));
    PressKey(SDL_SCANCODE_RETURN);
    PressKey(SDL_SCANCODE_DOWN);
    PressKey(SDL_SCANCODE_DOWN);
    PressKey(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(SelectCaption("Connect to address: "));
    EnterText("10.1.2.3");
    EXPECT_EQ(Launch(), "-connect 10.1.2.3\n-class 2\n-iwad tolbe.wad\n");
}

TEST_F(JoinTest, AnAddressThatCannotBeUsedIsRefusedWithTheReason)
{
    const struct
    {
        const char *address;
        const char *message;
    } cases[] = {
        {"", "Please enter a server address\nto connect to."},
        {"10.0.0.1 -file x.wad", "The server address holds a space."},
        {"host\"x", "The server address holds a quote."},
        {"10.0.0.1:0", "The server address needs a port from 1 to 65535 after the colon."},
        {"a..b", "The server address is neither a host name nor a numeric address."},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        Open("gorv");
        if (c.address[0] != '\0')
        {
            EnterText(c.address);
        }
        PressKey(SDL_SCANCODE_F10);
        EXPECT_TRUE(ScreenShows(c.message)) << c.address << "\n" << txt_test::ScreenDump();
        EXPECT_FALSE(Launched());
    }
}

TEST_F(JoinTest, AHostNameThatIsNotFoundIsToldAndNothingStarts)
{
    Open("gorv");
    EnterText("nosuch.example.org:2343");
    PressKey(SDL_SCANCODE_F10);
    EXPECT_TRUE(ScreenShows("Could not find the server nosuch.example.org:"))
        << txt_test::ScreenDump();
    EXPECT_TRUE(ScreenShows("Name or service not known."));
    EXPECT_FALSE(Launched());
    // the address stays, to be corrected
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(ScreenShows("nosuch.example.org:2343"));
}

// The multiplayer configuration window over the bound variables of Gorv.
class MultiplayerConfigTest : public window_test::LaunchTest
{
  protected:
    void Open()
    {
        SelectGame("gorv");
        InitBindings();
        SetChatMacroDefaults();
        M_SetVariable("player_name", "Grumpy Imp");
        MultiplayerConfig(nullptr, nullptr);
        TXT_DrawDesktop();
    }
};

TEST_F(MultiplayerConfigTest, TheWindowShowsTheNameAndTheTenMacros)
{
    Open();
    ExpectGolden(txt_test::ScreenDump());
}

TEST_F(MultiplayerConfigTest, TheTenthRowEditsMacroZero)
{
    Open();
    ASSERT_TRUE(SelectCaption("#10 "));
    PressKey(SDL_SCANCODE_BACKSPACE);
    EnterText("Zero");
    ASSERT_TRUE(SelectCaption("#1 "));
    PressKey(SDL_SCANCODE_BACKSPACE);
    EnterText("One");
    EXPECT_STREQ(chat_macros[0], "Zero");
    EXPECT_STREQ(chat_macros[1], "One");
    EXPECT_NE(M_DefaultsText(false).find("\nchatmacro0                    \"Zero\"\n"),
              std::string::npos);
}

TEST_F(MultiplayerConfigTest, TextsAreSavedAsTypedOrRefusedWhenTooLong)
{
    const struct
    {
        const char *caption;
        const char *typed;
        const char *const *variable;
        const char *kept; // what the variable holds afterwards
        bool refused;
    } cases[] = {
        {"Player name:  ", "\"The\" Boss", &net_player_name, "\"The\" Boss", false},
        {"#3 ", "Ça va? \u00bd \"ok\"", &chat_macros[3], "Ça va? \u00bd \"ok\"", false},
        // 40 characters of three bytes each: too long for the file
        {"#4 ", nullptr, &chat_macros[4], "Need ammo over here!", true},
        // 32 of them fit
        {"#5 ", nullptr, &chat_macros[5], nullptr, false},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        [&]
        {
            Open();
            std::string typed;
            if (c.typed != nullptr)
            {
                typed = c.typed;
            }
            else
            {
                for (int i = 0; i < (c.refused ? 40 : 32); ++i)
                {
                    typed += "\u2591"; // light shade
                }
            }
            ASSERT_TRUE(SelectCaption(c.caption));
            PressKey(SDL_SCANCODE_BACKSPACE);
            EnterText(typed);
            const std::string expected = c.kept != nullptr ? c.kept : typed;
            EXPECT_EQ(std::string(*c.variable), expected) << c.caption;
            EXPECT_EQ(ScreenShows("too long for the configuration"), c.refused) << c.caption;

            // what is saved reads back the same
            const std::string main = M_DefaultsText(false), extra = M_DefaultsText(true);
            M_LoadDefaultsText(false, main.data(), main.size());
            M_LoadDefaultsText(true, extra.data(), extra.size());
            EXPECT_EQ(std::string(*c.variable), expected) << c.caption;
        }();
    }
}
} // namespace
