#include "compatibility.h"

#include "m_config.h"
#include "mode.h"
#include "textscreen.h"

namespace
{

constexpr pelmy_t PelmyStartValues(void)
{
    pelmy_t start{};

    start.extautomap = 1;
    start.extsaveg = 1;
    start.hires = 1;
    start.smoothscaling = 1;
    start.soundfix = 1;
    start.vsync = 1;
    return start;
}

} // namespace

pelmy_t pelmy_s = PelmyStartValues();

int vanilla_savegame_limit = 0;
int vanilla_demo_limit = 0;

namespace
{

// One feature setting; shared: Malvane binds it as well as Gorv.
struct pelmy_setting_t
{
    const char *name;
    int *location;
    bool shared;
};

// In the order of the extra file.
constexpr pelmy_setting_t pelmy_settings[] = {
    {"pelmy_automapoverlay", &pelmy_s.automapoverlay, false},
    {"pelmy_automaprotate", &pelmy_s.automaprotate, false},
    {"pelmy_automapstats", &pelmy_s.automapstats, true},
    {"pelmy_bobfactor", &pelmy_s.bobfactor, false},
    {"pelmy_brightmaps", &pelmy_s.brightmaps, false},
    {"pelmy_centerweapon", &pelmy_s.centerweapon, false},
    {"pelmy_coloredblood", &pelmy_s.coloredblood, false},
    {"pelmy_coloredhud", &pelmy_s.coloredhud, false},
    {"pelmy_crosshair", &pelmy_s.crosshair, false},
    {"pelmy_crosshairhealth", &pelmy_s.crosshairhealth, false},
    {"pelmy_crosshairtarget", &pelmy_s.crosshairtarget, false},
    {"pelmy_crosshairtype", &pelmy_s.crosshairtype, false},
    {"pelmy_demobar", &pelmy_s.demobar, false},
    {"pelmy_demotimer", &pelmy_s.demotimer, false},
    {"pelmy_demotimerdir", &pelmy_s.demotimerdir, false},
    {"pelmy_extautomap", &pelmy_s.extautomap, false},
    {"pelmy_extsaveg", &pelmy_s.extsaveg, false},
    {"pelmy_flipcorpses", &pelmy_s.flipcorpses, false},
    {"pelmy_freeaim", &pelmy_s.freeaim, false},
    {"pelmy_freelook", &pelmy_s.freelook, false},
    {"pelmy_hires", &pelmy_s.hires, true},
    {"pelmy_jump", &pelmy_s.jump, false},
    {"pelmy_leveltime", &pelmy_s.leveltime, true},
    {"pelmy_mouselook", &pelmy_s.mouselook, false},
    {"pelmy_neghealth", &pelmy_s.neghealth, false},
    {"pelmy_overunder", &pelmy_s.overunder, false},
    {"pelmy_pitch", &pelmy_s.pitch, false},
    {"pelmy_playercoords", &pelmy_s.playercoords, true},
    {"pelmy_recoil", &pelmy_s.recoil, false},
    {"pelmy_secretmessage", &pelmy_s.secretmessage, true},
    {"pelmy_smoothlight", &pelmy_s.smoothlight, false},
    {"pelmy_smoothscaling", &pelmy_s.smoothscaling, true},
    {"pelmy_soundfix", &pelmy_s.soundfix, false},
    {"pelmy_soundfull", &pelmy_s.soundfull, false},
    {"pelmy_soundmono", &pelmy_s.soundmono, false},
    {"pelmy_translucency", &pelmy_s.translucency, false},
    {"pelmy_uncapped", &pelmy_s.uncapped, true},
    {"pelmy_vsync", &pelmy_s.vsync, true},
    {"pelmy_weaponsquat", &pelmy_s.weaponsquat, false},
    {"pelmy_widescreen", &pelmy_s.widescreen, false},
};

} // namespace

void BindCompatibilityVariables(void)
{
    const bool all_features = gamemission == gorv;
    const bool shared_features = gamemission == gorv || gamemission == malvane;

    if (gamemission != gorv)
    {
        M_BindIntVariable("vanilla_savegame_limit", &vanilla_savegame_limit);
        M_BindIntVariable("vanilla_demo_limit", &vanilla_demo_limit);
    }
    for (const pelmy_setting_t &setting : pelmy_settings)
    {
        if (all_features || (setting.shared && shared_features))
        {
            M_BindIntVariable(setting.name, setting.location);
        }
    }
}

void CompatibilitySettings(void *, void *)
{
    TXT_MessageBox(nullptr, "%s is not available yet.",
                   gamemission == gorv ? "Pelmness" : "Compatibility");
}
