/*
 * Tests the display settings and the window that edits them, without a real display window:
 * settings are bound from config lines, keys and captions drive the text screen, and the results
 * are read back as screen dumps and saved lines. The window tests share one fixture, which binds
 * the settings first and opens the window second. Tests that loop over a table reset the process
 * state before each row, so that no row starts from what the row before it left. The driver tests
 * need no window and look at the SDL_VIDEODRIVER environment variable instead.
 */
#include "display.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "m_config.h"
#include "settings_test_support.h"
#include "test_support.h"
#include "textscreen.h"
#include "txt_test_harness.h"

namespace
{

TEST(DisplayBinder, BindsEachGamesSettingsWithTheirStartValues)
{
    // Each entry is a name, its start value as config text and the games that bind it. A string
    // value keeps its quotes, so an empty one is written as two quote characters. Three entries
    // leave games out: show_diskicon, for one, is bound for GORV and PINDLE only.
    ExpectBoundLines(BindDisplayVariables, {{"usegamma", "0", ALL_GAMES}},
                     {
                         {"video_driver", "\"\"", ALL_GAMES},
                         {"window_position", "\"\"", ALL_GAMES},
                         {"fullscreen", "1", ALL_GAMES},
                         {"aspect_ratio_correct", "1", ALL_GAMES},
                         {"integer_scaling", "0", ALL_GAMES},
                         {"vga_porch_flash", "0", ALL_GAMES},
                         {"window_width", "800", ALL_GAMES},
                         {"window_height", "600", ALL_GAMES},
                         {"fullscreen_width", "0", ALL_GAMES},
                         {"fullscreen_height", "0", ALL_GAMES},
                         {"force_software_renderer", "0", ALL_GAMES},
                         {"max_scaling_buffer_pixels", "16000000", ALL_GAMES},
                         {"startup_delay", "1000", ALL_GAMES},
                         {"graphical_startup", "0", MALVANE | TOLBE | PINDLE},
                         {"show_engorv", "0", GORV | MALVANE | PINDLE},
                         {"show_diskicon", "1", GORV | PINDLE},
                         {"png_screenshots", "1", ALL_GAMES},
                     });
}

using txt_test::ExpectGolden;
using txt_test::PressKey;

// The display window of a game with its settings read from the lines.
class DisplayWindowTest : public txt_test::DesktopTest
{
  protected:
    static void Open(const char *game, const std::string &lines)
    {
        // Binding comes first because the window shows the bound values. Settings that the lines
        // don't name keep their start values, so a test that gives no size opens at 800x600.
        BindGame(game, BindDisplayVariables, lines);
        ConfigDisplay(nullptr, nullptr);
    }
};

// Full screen is on by default and hides the size list, so a test that looks at sizes has to turn
// it off first.
const std::string kWindowed = ConfigLine("fullscreen", "0");

TEST_F(DisplayWindowTest, TheAdvancedOptionsAreTheGamesOwn)
{
    // The main window must look the same for all four games; only the advanced window differs.
    // Pindle is checked against malvane's golden file, so a change to the options of one of them
    // alone fails here.
    const struct
    {
        const char *game;
        const char *golden;
    } cases[] = {
        {"gorv", "gorv"},
        {"malvane", "malvane"},
        {"tolbe", "tolbe"},
        {"pindle", "malvane"},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        Open(c.game, kWindowed);
        ExpectGolden(ActiveWindowDump(), "DisplayWindow.scaled");
        PressKey(SDL_SCANCODE_A);
        ExpectGolden(ActiveWindowDump(), std::string("DisplayWindow.advanced.") + c.golden);
    }
}

// Only the button of both numbers shows as selected; a size that the list
// shown lacks gets a button of its own.
TEST_F(DisplayWindowTest, TheButtonOfTheWindowsSizeIsSelected)
{
    // The first three rows pair sizes of the same width: with 1280x1024 set, a button that
    // compared only the width would also mark 1280x960. The third row opens with 1280x960 in the
    // list and then switches to the list that lacks it, while the second starts in that list.
    const struct
    {
        const char *size;
        const char *aspect;
        bool untick_aspect; // in the advanced window, after opening
        const char *selected;
        const char *not_selected;
    } cases[] = {
        {"1280x1024", "1", false, "1280x1024", "1280x960"},
        {"1280x960", "0", false, "1280x960", "1280x800"},
        {"1280x960", "1", true, "1280x960", "1280x800"},
        {"1280x800", "0", false, "1280x800", "960x600"},
        {"800x600", "1", false, "800x600", "1024x800"},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        // A failed ASSERT returns from the function it stands in. Inside this lambda it ends one
        // row only, and the loop goes on with the next.
        [&]
        {
            const std::string size = c.size;
            // For "1280x1024" x is 4, which gives "1280" before it and "1024" from position 5 on.
            const size_t x = size.find('x');
            Open("gorv", kWindowed + ConfigLine("aspect_ratio_correct", c.aspect) +
                             ConfigLine("window_width", size.substr(0, x)) +
                             ConfigLine("window_height", size.substr(x + 1)));
            if (c.untick_aspect)
            {
                PressKey(SDL_SCANCODE_A);
                ASSERT_TRUE(txt_test::ActivateCaption("Force correct aspect ratio"));
                PressKey(SDL_SCANCODE_ESCAPE);
            }
            const std::string dump = ActiveWindowDump();
            const std::string selected = std::string("(\u2022) ") + c.selected;
            EXPECT_NE(dump.find(selected), std::string::npos) << c.size << "\n" << dump;
            // The first and the last mark being at the same place means there is no second one.
            // This would also hold with no mark at all, which the check before it rules out.
            EXPECT_EQ(dump.find("(\u2022)"), dump.rfind("(\u2022)")) << c.size << "\n" << dump;
            EXPECT_NE(dump.find(std::string("( ) ") + c.not_selected), std::string::npos)
                << c.size << "\n"
                << dump;
            // each size has one button
            EXPECT_EQ(dump.find(std::string(c.selected) + " "),
                      dump.rfind(std::string(c.selected) + " "))
                << c.size << "\n"
                << dump;

            // No size was picked, so leaving the window must keep both numbers as they were read,
            // even after the list was switched.
            PressKey(SDL_SCANCODE_ESCAPE);
            EXPECT_EQ(SavedLine("window_width") + SavedLine("window_height"),
                      ConfigLine("window_width", size.substr(0, x)) +
                          ConfigLine("window_height", size.substr(x + 1)));
        }();
    }
}

TEST_F(DisplayWindowTest, ASizeInNeitherListHasItsOwnButtonAndIsKept)
{
    Open("malvane",
         kWindowed + ConfigLine("window_width", "1234") + ConfigLine("window_height", "567"));
    std::string dump = ActiveWindowDump();
    EXPECT_NE(dump.find("(\u2022) 1234x567"), std::string::npos) << dump;

    // The size must not be moved to a listed one on the way out.
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(SavedLine("window_width"), ConfigLine("window_width", "1234"));
    EXPECT_EQ(SavedLine("window_height"), ConfigLine("window_height", "567"));
}

TEST(SetDisplayDriver, TheUsersEnvironmentWinsOverTheFile)
{
    const struct
    {
        const char *environment; // null: not set
        const char *video_driver;
        const char *expected; // null: not set
    } cases[] = {
        {nullptr, "x11", "x11"},
        {"wayland", "x11", "wayland"},
        // set, even to nothing, is the user's choice
        {"", "x11", ""},
        {nullptr, "", nullptr},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        ScopedEnv env("SDL_VIDEODRIVER", c.environment);
        // The value goes into the file in quotes, so the last row gives an empty string, which
        // must leave the variable unset.
        BindGame("gorv", BindDisplayVariables,
                 ConfigLine("video_driver", std::string("\"") + c.video_driver + "\""));
        SetDisplayDriver();
        const char *now = getenv("SDL_VIDEODRIVER");
        // Set to nothing and not set are different results, so this is compared before the text:
        // the third row expects an empty string, the fourth a null pointer.
        EXPECT_EQ(now != nullptr, c.expected != nullptr) << c.video_driver;
        if (now != nullptr && c.expected != nullptr)
        {
            EXPECT_STREQ(now, c.expected);
        }
    }
}

TEST(SetDisplayDriver, TheEnvironmentIsLookedAtOnceOnly)
{
    ScopedEnv env("SDL_VIDEODRIVER", nullptr);
    BindGame("gorv", BindDisplayVariables, ConfigLine("video_driver", "\"x11\""));
    SetDisplayDriver();
    // a restart finds the variable set by setup itself, not by the user
    M_SetVariable("video_driver", "wayland");
    // If this call took the x11 left by the first one for the user's choice, the variable would
    // still read x11 below.
    SetDisplayDriver();
    EXPECT_STREQ(getenv("SDL_VIDEODRIVER"), "wayland");
}

TEST_F(DisplayWindowTest, TheMainMenuOpensIt)
{
    // The title is enough here, as the other tests compare the window's contents.
    EXPECT_NE(OpenFromMainMenu("tolbe", "Configure Display").find("Display Configuration"),
              std::string::npos);
}

TEST_F(DisplayWindowTest, AspectRatioCorrectionSwitchesTheSizesAtOnce)
{
    Open("gorv", kWindowed);
    PressKey(SDL_SCANCODE_A);
    ASSERT_TRUE(txt_test::ActivateCaption("Force correct aspect ratio"));
    PressKey(SDL_SCANCODE_ESCAPE);
    // the start size is in the other list only, so it gets a button
    ExpectGolden(ActiveWindowDump(), "DisplayWindow.unscaled");
    EXPECT_EQ(SavedLine("aspect_ratio_correct"), ConfigLine("aspect_ratio_correct", "0"));

    // Ticking the box again must also remove the extra 800x600 button, since the dump has to equal
    // that of a freshly opened window.
    PressKey(SDL_SCANCODE_A);
    ASSERT_TRUE(txt_test::ActivateCaption("Force correct aspect ratio"));
    PressKey(SDL_SCANCODE_ESCAPE);
    ExpectGolden(ActiveWindowDump(), "DisplayWindow.scaled");
}

TEST_F(DisplayWindowTest, ASizeButtonSetsBothNumbers)
{
    // Both numbers differ from those of the button pressed below, so a button that set only the
    // width would leave 640x1024 and fail.
    Open("pindle",
         kWindowed + ConfigLine("window_width", "1280") + ConfigLine("window_height", "1024"));
    ASSERT_TRUE(txt_test::ActivateCaption("640x480"));
    EXPECT_EQ(SavedLine("window_width") + SavedLine("window_height"),
              ConfigLine("window_width", "640") + ConfigLine("window_height", "480"));
}

TEST_F(DisplayWindowTest, FullScreenHidesTheSizes)
{
    Open("gorv", kWindowed);
    ASSERT_TRUE(txt_test::ActivateCaption("Full screen"));
    EXPECT_EQ(ActiveWindowDump().find("Window size"), std::string::npos);
    EXPECT_EQ(SavedLine("fullscreen"), ConfigLine("fullscreen", "1"));

    // The second press puts the size list back exactly as it was at the start.
    ASSERT_TRUE(txt_test::ActivateCaption("Full screen"));
    ExpectGolden(ActiveWindowDump(), "DisplayWindow.scaled");
}

// The list changes under a selected size button that the new list does not
// have; the window goes on working.
TEST_F(DisplayWindowTest, TheListCanChangeUnderTheSelection)
{
    Open("gorv", kWindowed);
    // This only moves the selection to the button and does not press it, so the selected button is
    // one that goes away when the list changes.
    ASSERT_TRUE(txt_test::SelectCaption("3200x2400"));
    PressKey(SDL_SCANCODE_A);
    ASSERT_TRUE(txt_test::ActivateCaption("Force correct aspect ratio"));
    PressKey(SDL_SCANCODE_ESCAPE);

    // the selection is somewhere sensible: Enter picks a size
    PressKey(SDL_SCANCODE_RETURN);
    // Had the selection landed on the "Full screen" box, Enter would have turned this to 1.
    EXPECT_EQ(SavedLine("fullscreen"), ConfigLine("fullscreen", "0"));
    ASSERT_TRUE(txt_test::ActivateCaption("3200x2000"));
    EXPECT_EQ(SavedLine("window_width"), ConfigLine("window_width", "3200"));
}
} // namespace
