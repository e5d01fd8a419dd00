/*
 * Drives the keyboard configuration windows with simulated key presses and compares the screen
 * text, the key variables and the saved settings with what is expected. Many tests call Open,
 * which picks the game, binds the settings and shows the window, then find a control by its
 * caption and press keys on it. The key variables are globals that the windows edit, so a test can
 * set them beforehand and read them afterwards. Loops over games close the windows or reset the
 * process between passes, because the rows depend on the game.
 */
#include "keyboard.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "m_config.h"
#include "m_controls.h"
#include "mainmenu.h"
#include "settings_test_support.h"
#include "test_support.h"
#include "textscreen.h"
#include "txt_test_harness.h"

namespace
{

using txt_test::ActivateCaption;
using txt_test::ExpectGolden;
using txt_test::PressKey;
using txt_test::SelectCaption;

// One setting is all that BindKeyboardVariables is expected to bind, with 1 as its start value.
TEST(KeyboardBinder, BindsTheKeyboardMappingForEveryGame)
{
    ExpectBoundLines(BindKeyboardVariables, {},
                     {
                         {"vanilla_keyboard_mapping", "1", ALL_GAMES},
                     });
}

// The keyboard windows of a game, with every setting bound.
class KeyboardWindowTest : public txt_test::DesktopTest
{
  protected:
    // The game comes first, since the settings bound and the rows shown depend on it; the window
    // opens last, on settings that are already bound.
    static void Open(const char *game)
    {
        SelectGame(game);
        InitBindings();
        ConfigKeyboard(nullptr, nullptr);
    }
};

TEST_F(KeyboardWindowTest, TheMainMenuOpensIt)
{
    const std::string window = OpenFromMainMenu("pindle", "Configure Keyboard");
    EXPECT_NE(window.find("Keyboard configuration"), std::string::npos) << window;
}

TEST_F(KeyboardWindowTest, EachGameHasItsKeyboardWindow)
{
    for (const char *game : {"gorv", "malvane", "tolbe"})
    {
        Open(game);
        // The golden's name carries the game, as one test compares several dumps.
        ExpectGolden(ActiveWindowDump(), std::string("KeyboardWindow.") + game);
        CloseAllWindows();
    }
}

// The two windows of further keys, at the top and scrolled to the end.
TEST_F(KeyboardWindowTest, TheKeyListsScroll)
{
    const struct
    {
        const char *game;
        const char *button;
        const char *golden;
    } cases[] = {
        {"gorv", "More controls...", "ExtraKeys.gorv"},
        {"malvane", "More controls...", "ExtraKeys.malvane"},
        {"tolbe", "More controls...", "ExtraKeys.tolbe"},
        {"pindle", "More controls...", "ExtraKeys.pindle"},
        {"gorv", "Other keys...", "OtherKeys.gorv"},
        {"tolbe", "Other keys...", "OtherKeys.tolbe"},
    };
    for (const auto &c : cases)
    {
        Open(c.game);
        // Without the further window the dumps would be of the wrong one, so a missing button ends
        // the test here.
        ASSERT_TRUE(ActivateCaption(c.button)) << c.golden;
        ExpectGolden(ActiveWindowDump(), std::string(c.golden) + ".top");
        // Ten pages are enough to reach the end of these lists; a list that outgrew them would
        // need more presses before its .end golden is taken.
        for (int i = 0; i < 10; ++i)
        {
            PressKey(SDL_SCANCODE_PAGEDOWN);
        }
        ExpectGolden(ActiveWindowDump(), std::string(c.golden) + ".end");
        CloseAllWindows();
    }
}

// The chat keys offered are the ones a save writes: Pindle binds none.
TEST_F(KeyboardWindowTest, OnlyTheChatKeysThatAreSavedAreOffered)
{
    // players is the number of player chat keys a game offers; 0 means that the Send message row
    // is absent as well.
    const struct
    {
        const char *game;
        int players;
    } cases[] = {{"gorv", 4}, {"malvane", 4}, {"tolbe", 8}, {"pindle", 0}};
    for (const auto &c : cases)
    {
        // Settings bound for the game before must not be found by SavedLine for this one.
        ResetProcessState();
        // ASSERT_TRUE returns from the function around it. Inside a lambda it ends this game's
        // pass only, and the loop still gets to the others.
        [&]
        {
            Open(c.game);
            ASSERT_TRUE(ActivateCaption("Other keys..."));
            EXPECT_EQ(SelectCaption("Send message"), c.players > 0) << c.game;
            // All eight numbers are tried for each game, so a row too many is caught as well as
            // one too few: with malvane, 1 to 4 must be offered and 5 to 8 must not.
            for (int i = 1; i <= 8; ++i)
            {
                const std::string n = std::to_string(i);
                const bool offered = SelectCaption("- to player " + n);
                EXPECT_EQ(offered, i <= c.players) << c.game << n;
                if (offered)
                {
                    EXPECT_NE(SavedLine("key_multi_msgplayer" + n), "") << c.game << n;
                }
            }
        }();
    }
}

// Binding a key through the prompt takes it away from the other controls
// of the groups the control belongs to, and from no others.
TEST_F(KeyboardWindowTest, ABoundKeyIsClearedOnlyInsideItsGroups)
{
    using values = std::vector<std::pair<int *, int>>;
    // Letter keys are stored as characters, 'f' for F, and 0 stands for no key. before lists the
    // variables set ahead of the prompt; after lists those checked when it has closed, including
    // ones that must not change.
    const struct
    {
        const char *name;
        const char *game;
        const char *window; // the button that opens it, or null
        const char *caption;
        SDL_Scancode key;
        // Held while Return opens the prompt, not while the new key is pressed.
        SDL_Keymod held;
        values before, after;
        const char *note; // the line under the window, "" for none
    } cases[] = {
        {"F to Fire clears a weapon key but not the map key",
         "gorv",
         nullptr,
         "Fire/Attack",
         SDL_SCANCODE_F,
         KMOD_NONE,
         {{&key_weapon3, 'f'}, {&key_map_follow, 'f'}},
         {{&key_fire, 'f'}, {&key_weapon3, 0}, {&key_map_follow, 'f'}},
         "F was taken from Weapon 3."},
        {"with Shift held nothing is cleared",
         "gorv",
         nullptr,
         "Fire/Attack",
         SDL_SCANCODE_F,
         KMOD_LSHIFT,
         {{&key_weapon3, 'f'}, {&key_map_follow, 'f'}},
         {{&key_fire, 'f'}, {&key_weapon3, 'f'}, {&key_map_follow, 'f'}},
         ""},
        {"Escape is not bound and clears nothing",
         "gorv",
         nullptr,
         "Fire/Attack",
         SDL_SCANCODE_ESCAPE,
         KMOD_NONE,
         {{&key_fire, 'f'}, {&key_weapon3, 'f'}},
         {{&key_fire, 'f'}, {&key_weapon3, 'f'}},
         ""},
        {"a map key clears map keys only",
         "gorv",
         "Other keys...",
         "Follow mode",
         SDL_SCANCODE_G,
         KMOD_NONE,
         {{&key_map_grid, 'g'}, {&key_use, 'g'}},
         {{&key_map_follow, 'g'}, {&key_map_grid, 0}, {&key_use, 'g'}},
         "G was taken from Toggle grid."},
        {"a menu key leaves the controls in no group",
         "malvane",
         "Other keys...",
         "Activate menu",
         SDL_SCANCODE_N,
         KMOD_NONE,
         {{&key_menu_back, 'n'}, {&key_menu_abort, 'n'}},
         {{&key_menu_activate, 'n'}, {&key_menu_back, 0}, {&key_menu_abort, 'n'}},
         "N was taken from Go to previous menu."},
        {"a control in no group clears nothing",
         "gorv",
         "Other keys...",
         "Confirm action",
         SDL_SCANCODE_M,
         KMOD_NONE,
         {{&key_menu_activate, 'm'}, {&key_menu_abort, 'm'}},
         {{&key_menu_confirm, 'm'}, {&key_menu_activate, 'm'}, {&key_menu_abort, 'm'}},
         ""},
        {"the pause key is a game control, not a shortcut",
         "pindle",
         "Other keys...",
         "Pause game",
         SDL_SCANCODE_P,
         KMOD_NONE,
         {{&key_invkey, 'p'}, {&key_menu_save, 'p'}},
         {{&key_pause, 'p'}, {&key_invkey, 0}, {&key_menu_save, 'p'}},
         "P was taken from Show keys."},
        {"the first four chat keys are shortcuts, the others in no group",
         "tolbe",
         "Other keys...",
         "- to player 1",
         SDL_SCANCODE_K,
         KMOD_NONE,
         {{&key_menu_help, 'k'}, {&key_multi_msgplayer[4], 'k'}},
         {{&key_multi_msgplayer[0], 'k'}, {&key_menu_help, 0}, {&key_multi_msgplayer[4], 'k'}},
         "K was taken from Help screen."},
        {"a chat key is named with the message it sends",
         "tolbe",
         "Other keys...",
         "Help screen",
         SDL_SCANCODE_K,
         KMOD_NONE,
         {{&key_multi_msgplayer[1], 'k'}},
         {{&key_menu_help, 'k'}, {&key_multi_msgplayer[1], 0}},
         "K was taken from Send message to player 2."},
    };
    // In the case of the first chat keys, element 0 takes K: Help screen shares its group and
    // drops to 0, while element 4, the key for player 5, keeps K.
    for (const auto &c : cases)
    {
        Open(c.game);
        // Written after Open, which selects the game and binds the settings, so that these values
        // are the last ones set before the prompt.
        for (auto [variable, value] : c.before)
        {
            *variable = value;
        }
        if (c.window != nullptr)
        {
            ASSERT_TRUE(ActivateCaption(c.window)) << c.name;
        }
        ASSERT_TRUE(SelectCaption(c.caption)) << c.name;
        // Shift counts at this key, when the prompt opens; the key that follows comes without a
        // modifier.
        PressKey(SDL_SCANCODE_RETURN, c.held);
        // Makes sure that the next key goes to the prompt and not to the window below it.
        ASSERT_TRUE(ActiveWindowShows("Press the new key...")) << c.name;
        PressKey(c.key);
        // The prompt has to close after Escape too, although nothing is bound then.
        EXPECT_FALSE(ActiveWindowShows("Press the new key...")) << c.name;
        for (auto [variable, value] : c.after)
        {
            EXPECT_EQ(*variable, value) << c.name;
        }
        // Cases that clear nothing have an empty note, and for them no such line may appear at
        // all.
        if (c.note[0] != '\0')
        {
            EXPECT_TRUE(ActiveWindowShows(c.note)) << c.name << "\n" << ActiveWindowDump();
        }
        else
        {
            EXPECT_FALSE(ActiveWindowShows("was taken from")) << c.name;
        }
        CloseAllWindows();
    }
}

// The line under the window names the control a key was taken from, in
// its caption, until the next key.
TEST_F(KeyboardWindowTest, TheControlAKeyWasTakenFromIsNamedUntilTheNextKey)
{
    Open("gorv");
    // Use alone holds F
    for (boolean extra : {false, true})
    {
        for (default_t &variable : M_Variables(extra))
        {
            // The order of the checks matters: location.i is read only for a bound key setting,
            // where it points to the key's number.
            if (variable.bound && variable.type == DEFAULT_KEY && *variable.location.i == 'f')
            {
                *variable.location.i = 0;
            }
        }
    }
    // Set after the loop, which would have cleared it again.
    key_use = 'f';
    ASSERT_TRUE(ActivateCaption("Fire/Attack"));
    PressKey(SDL_SCANCODE_F);
    EXPECT_EQ(key_use, 0);
    // the line under the window's widgets, above its button
    const std::string shown = ActiveWindowDump();
    // Positions in the dump stand for the order on screen, from top to bottom.
    EXPECT_LT(shown.find("Use native keyboard mapping"), shown.find("F was taken from Use."))
        << shown;
    // find gives npos, the largest value, for a text that is not there, so a missing note fails
    // this comparison.
    EXPECT_LT(shown.find("F was taken from Use."), shown.find("Restore defaults"));
    PressKey(SDL_SCANCODE_DOWN);
    EXPECT_FALSE(ActiveWindowShows("was taken from"));
}

TEST_F(KeyboardWindowTest, BackspaceLeavesTheControlWithoutAKey)
{
    Open("gorv");
    // Selected and not activated: Backspace works on the field itself, without a prompt.
    ASSERT_TRUE(SelectCaption("Fire/Attack"));
    PressKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(key_fire, 0);
    EXPECT_NE(ActiveWindowDump().find("Fire/Attack    (none)"), std::string::npos)
        << ActiveWindowDump();
    // The removal reaches the main file as a 0; the line is not left out.
    EXPECT_NE(M_DefaultsText(false).find(ConfigLine("key_fire", "0")), std::string::npos);
}

// "Always run" shows whether the gamepad's speed button is at 20 or more,
// and sets it to 29 or 2.
TEST_F(KeyboardWindowTest, AlwaysRunFollowsTheGamepadSpeedButton)
{
    // 19 and 20 are the two sides of the limit. toggled is the value after the first press; the
    // second goes to the other of 2 and 29, not back to the start: 20 becomes 2 and then 29, and 3
    // becomes 29 and then 2.
    const struct
    {
        int joybspeed;
        bool ticked;
        int toggled;
    } cases[] = {{29, true, 2}, {20, true, 2}, {19, false, 29}, {3, false, 29}};
    for (const auto &c : cases)
    {
        SelectGame("gorv");
        // Set before the window is built, so that its first drawing already shows the state under
        // test.
        joybspeed = c.joybspeed;
        ConfigKeyboard(nullptr, nullptr);
        EXPECT_TRUE(ActiveWindowShows(c.ticked ? "(•) Always run" : "( ) Always run"))
            << c.joybspeed;
        ASSERT_TRUE(ActivateCaption("Always run"));
        EXPECT_EQ(joybspeed, c.toggled) << c.joybspeed;
        ASSERT_TRUE(ActivateCaption("Always run"));
        EXPECT_EQ(joybspeed, c.toggled == 2 ? 29 : 2) << c.joybspeed;
        CloseAllWindows();
    }
}

// The box is the reverse of the variable: vanilla_keyboard_mapping at 1 shows it empty, and
// ticking it sets 0.
TEST_F(KeyboardWindowTest, NativeMappingIsTickedWhenTheGameMapsKeysItsOwnWay)
{
    SelectGame("malvane");
    vanilla_keyboard_mapping = 1;
    ConfigKeyboard(nullptr, nullptr);
    EXPECT_TRUE(ActiveWindowShows("( ) Use native keyboard mapping"));
    ASSERT_TRUE(ActivateCaption("Use native keyboard mapping"));
    EXPECT_EQ(vanilla_keyboard_mapping, 0);
    EXPECT_TRUE(ActiveWindowShows("(•) Use native keyboard mapping"));
}
} // namespace
