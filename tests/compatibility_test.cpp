/*
 * Checks which compatibility settings the four games bind, what their window shows and what a save
 * writes back. One table states the start value of each setting and the games it belongs to. The
 * other tests bind the settings for one game, then open the window or read the saved lines. Where
 * a test loops over games it calls ResetProcessState first, so that bindings and values of one
 * case can't leak into the next.
 */
#include "compatibility.h"

#include <string>

#include <gtest/gtest.h>

#include "settings_test_support.h"
#include "test_support.h"
#include "txt_test_harness.h"

namespace
{

// Games are bits in a mask, so one row can stand for both games.
constexpr unsigned kGorvMalvane = GORV | MALVANE;

TEST(CompatibilityBinder, BindsEachGamesSettingsWithTheirStartValues)
{
    // A row holds the setting's name, its start value as text and the mask of games that bind it.
    // No vanilla_ row includes GORV, and GORV is in the mask of each pelmy_ row.
    ExpectBoundLines(BindCompatibilityVariables, {},
                     {
                         {"vanilla_savegame_limit", "0", MALVANE | TOLBE | PINDLE},
                         {"vanilla_demo_limit", "0", MALVANE | TOLBE | PINDLE},
                         {"pelmy_automapoverlay", "0", GORV},
                         {"pelmy_automaprotate", "0", GORV},
                         {"pelmy_automapstats", "0", kGorvMalvane},
                         {"pelmy_bobfactor", "0", GORV},
                         {"pelmy_brightmaps", "0", GORV},
                         {"pelmy_centerweapon", "0", GORV},
                         {"pelmy_coloredblood", "0", GORV},
                         {"pelmy_coloredhud", "0", GORV},
                         {"pelmy_crosshair", "0", GORV},
                         {"pelmy_crosshairhealth", "0", GORV},
                         {"pelmy_crosshairtarget", "0", GORV},
                         {"pelmy_crosshairtype", "0", GORV},
                         {"pelmy_demobar", "0", GORV},
                         {"pelmy_demotimer", "0", GORV},
                         {"pelmy_demotimerdir", "0", GORV},
                         {"pelmy_extautomap", "1", GORV},
                         {"pelmy_extsaveg", "1", GORV},
                         {"pelmy_flipcorpses", "0", GORV},
                         {"pelmy_freeaim", "0", GORV},
                         {"pelmy_freelook", "0", GORV},
                         {"pelmy_hires", "1", kGorvMalvane},
                         {"pelmy_jump", "0", GORV},
                         {"pelmy_leveltime", "0", kGorvMalvane},
                         {"pelmy_mouselook", "0", GORV},
                         {"pelmy_neghealth", "0", GORV},
                         {"pelmy_overunder", "0", GORV},
                         {"pelmy_pitch", "0", GORV},
                         {"pelmy_playercoords", "0", kGorvMalvane},
                         {"pelmy_recoil", "0", GORV},
                         {"pelmy_secretmessage", "0", kGorvMalvane},
                         {"pelmy_smoothlight", "0", GORV},
                         {"pelmy_smoothscaling", "1", kGorvMalvane},
                         {"pelmy_soundfix", "1", GORV},
                         {"pelmy_soundfull", "0", GORV},
                         {"pelmy_soundmono", "0", GORV},
                         {"pelmy_translucency", "0", GORV},
                         {"pelmy_uncapped", "0", kGorvMalvane},
                         {"pelmy_vsync", "1", kGorvMalvane},
                         {"pelmy_weaponsquat", "0", GORV},
                         {"pelmy_widescreen", "0", GORV},
                     });
}

// Adds nothing to DesktopTest; it only gives the tests that need a text-mode desktop a suite name
// of their own.
class CompatibilityWindowTest : public txt_test::DesktopTest
{
};

TEST_F(CompatibilityWindowTest, GorvPointsToItsOwnMenuTheOthersHaveAWindow)
{
    // Three games share the golden "others", so their windows must come out identical.
    const struct
    {
        const char *game;
        const char *golden;
    } cases[] = {
        {"gorv", "gorv"},
        {"malvane", "others"},
        {"tolbe", "others"},
        {"pindle", "others"},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        BindGame(c.game, BindCompatibilityVariables);
        // The window is opened directly, with both arguments null, so the dump doesn't depend on
        // the main menu.
        CompatibilitySettings(nullptr, nullptr);
        txt_test::ExpectGolden(ActiveWindowDump(), std::string("CompatibilityWindow.") + c.golden);
    }
}

TEST(CompatibilitySettings, ASaveKeepsTheGamesFeatureSettingsAndDropsTheOthers)
{
    // The same three lines are loaded for each game, with values that differ from the start values
    // (0 to 2, 1 to 0, 0 to 1). A saved line therefore proves that the loaded value was kept.
    const std::string lines = ConfigLine("pelmy_crosshair", "2") + ConfigLine("pelmy_hires", "0") +
                              ConfigLine("vanilla_demo_limit", "1");
    const struct
    {
        const char *game;
        // The lines stand in the order in which the check below joins them: crosshair, demo limit,
        // hires. That is why malvane has its demo limit before hires.
        std::string saved;
    } cases[] = {
        {"gorv", ConfigLine("pelmy_crosshair", "2") + ConfigLine("pelmy_hires", "0")},
        {"malvane", ConfigLine("vanilla_demo_limit", "1") + ConfigLine("pelmy_hires", "0")},
        {"tolbe", ConfigLine("vanilla_demo_limit", "1")},
        {"pindle", ConfigLine("vanilla_demo_limit", "1")},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        BindGame(c.game, BindCompatibilityVariables, lines);
        // A setting the game doesn't bind adds nothing to the sum: for tolbe, two of the three
        // calls give an empty string.
        EXPECT_EQ(SavedLine("pelmy_crosshair") + SavedLine("vanilla_demo_limit") +
                      SavedLine("pelmy_hires"),
                  c.saved)
            << c.game;
    }
}

TEST_F(CompatibilityWindowTest, TheMainMenuOpensIt)
{
    const struct
    {
        const char *game;
        const char *button;
        const char *shows;
    } cases[] = {
        {"gorv", "Pelmness", "Please refer to the in-game Pelmness menu."},
        {"malvane", "Compatibility", "Vanilla savegame limit"},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        // A fragment of the opened window's text is enough here, since the full layout is compared
        // with the goldens.
        EXPECT_NE(OpenFromMainMenu(c.game, c.button).find(c.shows), std::string::npos) << c.game;
    }
}

TEST_F(CompatibilityWindowTest, TheBoxesSetTheLimits)
{
    BindGame("pindle", BindCompatibilityVariables);
    CompatibilitySettings(nullptr, nullptr);
    // The value starts at 0, so one activation makes it 1. The demo limit must stay 0, which shows
    // that the box changes its own variable alone.
    ASSERT_TRUE(txt_test::ActivateCaption("Vanilla savegame limit"));
    EXPECT_EQ(SavedLine("vanilla_savegame_limit") + SavedLine("vanilla_demo_limit"),
              ConfigLine("vanilla_savegame_limit", "1") + ConfigLine("vanilla_demo_limit", "0"));
}
} // namespace
