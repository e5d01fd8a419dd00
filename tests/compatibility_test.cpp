#include "compatibility.h"

#include <gtest/gtest.h>

#include "settings_test_support.h"

namespace
{

constexpr unsigned kGorvMalvane = GORV | MALVANE;

TEST(CompatibilityBinder, BindsEachGamesSettingsWithTheirStartValues)
{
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

} // namespace
