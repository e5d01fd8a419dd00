/*
 * Checks the mouse settings and their windows by working them as a user would, with key presses
 * and clicks on a text screen. The window tests select a game, bind its settings, open the window
 * and send input, then read the result from the setting variables or from a text dump of the
 * active window. Those variables are globals shared by the tests, so the cases set the values they
 * depend on. Loops close their windows before opening the next game's.
 */
#include "mouse.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "m_controls.h"
#include "mainmenu.h"
#include "settings_test_support.h"
#include "textscreen.h"
#include "txt_test_harness.h"

namespace
{

using txt_test::ActivateCaption;
using txt_test::ExpectGolden;
using txt_test::PressKey;
using txt_test::SelectCaption;

TEST(MouseBinder, BindsEachGamesSettingsWithTheirStartValues)
{
    // Each row gives a setting, its start value as text and the games that bind it. The value is
    // compared in written form, so an acceleration of 2 has to appear as "2.000000". The settings
    // for vertical movement belong to Gorv alone.
    ExpectBoundLines(BindMouseVariables,
                     {
                         {"mouse_sensitivity", "5", ALL_GAMES},
                         {"mouse_sensitivity_x2", "5", GORV},
                         {"mouse_sensitivity_y", "5", GORV},
                         {"use_mouse", "1", ALL_GAMES},
                     },
                     {
                         {"mouse_acceleration_y", "1.000000", GORV},
                         {"mouse_threshold_y", "0", GORV},
                         {"grabmouse", "1", ALL_GAMES},
                         {"novert", "1", ALL_GAMES},
                         {"mouse_acceleration", "2.000000", ALL_GAMES},
                         {"mouse_threshold", "10", ALL_GAMES},
                         {"pelmy_mouselook", "0", GORV},
                     });
}

// The mouse windows of a game, with every setting bound.
class MouseWindowTest : public txt_test::DesktopTest
{
  protected:
    // set runs once the settings are bound, before the window is made
    static void Open(
        const char *game, const std::function<void()> &set = [] {})
    {
        // The order matters: the bindings depend on the selected game, and set has to run after
        // them so that they cannot replace its values, yet before the window is made from those
        // values.
        SelectGame(game);
        InitBindings();
        set();
        ConfigMouse(nullptr, nullptr);
    }
};

TEST_F(MouseWindowTest, TheMainMenuOpensIt)
{
    const std::string window = OpenFromMainMenu("pindle", "Configure Mouse");
    EXPECT_NE(window.find("Mouse configuration"), std::string::npos) << window;
}

TEST_F(MouseWindowTest, EachGameHasItsMouseWindows)
{
    for (const char *game : {"gorv", "malvane", "tolbe"})
    {
        Open(game);
        // The game's name is part of the golden's name, as in "MouseWindow.gorv", so each game is
        // compared with its own pair of dumps.
        ExpectGolden(ActiveWindowDump(), std::string("MouseWindow.") + game);
        ASSERT_TRUE(ActivateCaption("More controls..."));
        ExpectGolden(ActiveWindowDump(), std::string("MouseButtons.") + game);
        CloseAllWindows();
    }
}

// A button bound through the prompt is taken from every other control,
// unless Shift was held when the prompt opened.
TEST_F(MouseWindowTest, ABoundButtonIsClearedEverywhereElse)
{
    using values = std::vector<std::pair<int *, int>>;
    // The variables do not use SDL's numbers: the left button is stored as 0, the right as 1, and
    // -1 means no button. In the first row Use holds 1; binding the right button to Fire sets
    // mousebfire to 1 and mousebuse to -1. In the last row two controls lose the left button, but
    // the note names just Inventory right.
    const struct
    {
        const char *name;
        const char *caption;
        bool extra; // in "Additional mouse buttons"
        Uint8 button;
        SDL_Keymod held;
        values before, after;
        const char *note; // the line under the window, "" for none
    } cases[] = {
        {"the right button to Fire clears Use",
         "Fire/Attack",
         false,
         SDL_BUTTON_RIGHT,
         KMOD_NONE,
         {{&mousebuse, 1}},
         {{&mousebfire, 1}, {&mousebuse, -1}},
         "RIGHT was taken from Use."},
        {"with Shift held nothing is cleared",
         "Fire/Attack",
         false,
         SDL_BUTTON_RIGHT,
         KMOD_LSHIFT,
         {{&mousebuse, 1}},
         {{&mousebfire, 1}, {&mousebuse, 1}},
         ""},
        {"a button of the second window clears the first window's",
         "Strafe on",
         true,
         SDL_BUTTON_LEFT,
         KMOD_NONE,
         {{&mousebfire, 0}, {&mousebinvright, 0}},
         {{&mousebstrafe, 0}, {&mousebfire, -1}, {&mousebinvright, -1}},
         "LEFT was taken from Inventory right."},
    };
    for (const auto &c : cases)
    {
        Open("gorv");
        for (auto [variable, value] : c.before)
        {
            *variable = value;
        }
        if (c.extra)
        {
            ASSERT_TRUE(ActivateCaption("More controls...")) << c.name;
        }
        ASSERT_TRUE(SelectCaption(c.caption)) << c.name;
        // Shift goes with the key that opens the prompt, not with the click that follows, so the
        // choice to keep other bindings is made at this point.
        PressKey(SDL_SCANCODE_RETURN, c.held);
        ASSERT_NE(ActiveWindowDump().find("Press the new mouse button..."), std::string::npos)
            << c.name;
        txt_test::ClickCell(5, 20, c.button);
        EXPECT_EQ(ActiveWindowDump().find("Press the new mouse button..."), std::string::npos)
            << c.name;
        for (auto [variable, value] : c.after)
        {
            EXPECT_EQ(*variable, value) << c.name;
        }
        const std::string shown = ActiveWindowDump();
        if (c.note[0] != '\0')
        {
            EXPECT_NE(shown.find(c.note), std::string::npos) << c.name << "\n" << shown;
        }
        else
        {
            // Looks for the part common to the notes, so a note about any control fails the case.
            EXPECT_EQ(shown.find("was taken from"), std::string::npos) << c.name;
        }
        CloseAllWindows();
    }
}

TEST_F(MouseWindowTest, BoundButtonsShowAtOnce)
{
    Open("gorv");
    // Gives Use the right button beforehand, so that binding it to Fire takes it away and leaves a
    // control to be shown as "(none)".
    mousebuse = 1;
    ASSERT_TRUE(SelectCaption("Fire/Attack"));
    PressKey(SDL_SCANCODE_RETURN);
    txt_test::ClickCell(5, 20, SDL_BUTTON_RIGHT);
    const std::string dump = ActiveWindowDump();
    EXPECT_NE(dump.find("Fire/Attack"), std::string::npos);
    EXPECT_NE(dump.find("RIGHT"), std::string::npos) << dump;
    EXPECT_NE(dump.find("(none)"), std::string::npos) << dump;
}

// The speed ranges of each game, reached with the arrow keys.
TEST_F(MouseWindowTest, SpeedsStayWithinTheGamesLimits)
{
    // Each start lies one step from its limit. The ranges differ by game: Malvane's speed stops at
    // 1 and 256, while Gorv's stop at 0 and 255.
    const struct
    {
        const char *game;
        const char *caption;
        int *variable;
        int start;
        SDL_Scancode key;
        int limit;
    } cases[] = {
        {"malvane", "Speed", &mouseSensitivity, 2, SDL_SCANCODE_LEFT, 1},
        {"malvane", "Speed", &mouseSensitivity, 255, SDL_SCANCODE_RIGHT, 256},
        {"gorv", "Speed (h/turn)", &mouseSensitivity, 1, SDL_SCANCODE_LEFT, 0},
        {"gorv", "Speed (h/strafe)", &mouseSensitivity_x2, 254, SDL_SCANCODE_RIGHT, 255},
        {"gorv", "Speed (v)", &mouseSensitivity_y, 254, SDL_SCANCODE_RIGHT, 255},
        {"gorv", "Acceleration threshold (v)", &mouse_threshold_y, 31, SDL_SCANCODE_RIGHT, 32},
    };
    for (const auto &c : cases)
    {
        Open(c.game, [&] { *c.variable = c.start; });
        ASSERT_TRUE(SelectCaption(c.caption)) << c.caption;
        PressKey(c.key);
        // The first press reaches the limit and this one must not pass it: 255 goes to 256 and
        // stays there.
        PressKey(c.key);
        EXPECT_EQ(*c.variable, c.limit) << c.game << " " << c.caption;
        CloseAllWindows();
    }
}

} // namespace
