/*
 * Ties configuration keys to global integers and offers two of them for editing. A constant table
 * lists each feature key with its variable, its start value and the level a game needs, and
 * binding walks that table once for the game selected at that time. The two limit flags are bound
 * and shown under the same vanilla_limits test, so the window edits only flags that binding covers
 * for that game. The feature settings get no widgets here.
 */
#include "compatibility.h"

#include "m_config.h"
#include "mode.h"
#include "restore_defaults.h"
#include "textscreen.h"

// Static storage starts every field at 0. A start value of 1, as for pelmy_hires, is only passed
// along in the bind call, so a row skipped for the game leaves its field untouched here.
pelmy_t pelmy_s;

int vanilla_savegame_limit;
int vanilla_demo_limit;

namespace
{

// One feature setting, its start value and the least a game must have to
// bind it.
struct pelmy_setting_t
{
    const char *name;
    int *location;
    // Compared by >= with the game's own level, so the order of the enum's values decides which
    // rows a game gets; reordering them would change the bound keys.
    pelmy_settings_t needs;
    int start;
};

// In the order of the extra file.
constexpr pelmy_setting_t pelmy_settings[] = {
    {"pelmy_automapoverlay", &pelmy_s.automapoverlay, PELMY_SETTINGS_ALL, 0},
    {"pelmy_automaprotate", &pelmy_s.automaprotate, PELMY_SETTINGS_ALL, 0},
    {"pelmy_automapstats", &pelmy_s.automapstats, PELMY_SETTINGS_SHARED, 0},
    {"pelmy_bobfactor", &pelmy_s.bobfactor, PELMY_SETTINGS_ALL, 0},
    {"pelmy_brightmaps", &pelmy_s.brightmaps, PELMY_SETTINGS_ALL, 0},
    {"pelmy_centerweapon", &pelmy_s.centerweapon, PELMY_SETTINGS_ALL, 0},
    {"pelmy_coloredblood", &pelmy_s.coloredblood, PELMY_SETTINGS_ALL, 0},
    {"pelmy_coloredhud", &pelmy_s.coloredhud, PELMY_SETTINGS_ALL, 0},
    {"pelmy_crosshair", &pelmy_s.crosshair, PELMY_SETTINGS_ALL, 0},
    {"pelmy_crosshairhealth", &pelmy_s.crosshairhealth, PELMY_SETTINGS_ALL, 0},
    {"pelmy_crosshairtarget", &pelmy_s.crosshairtarget, PELMY_SETTINGS_ALL, 0},
    {"pelmy_crosshairtype", &pelmy_s.crosshairtype, PELMY_SETTINGS_ALL, 0},
    {"pelmy_demobar", &pelmy_s.demobar, PELMY_SETTINGS_ALL, 0},
    {"pelmy_demotimer", &pelmy_s.demotimer, PELMY_SETTINGS_ALL, 0},
    {"pelmy_demotimerdir", &pelmy_s.demotimerdir, PELMY_SETTINGS_ALL, 0},
    {"pelmy_extautomap", &pelmy_s.extautomap, PELMY_SETTINGS_ALL, 1},
    {"pelmy_extsaveg", &pelmy_s.extsaveg, PELMY_SETTINGS_ALL, 1},
    {"pelmy_flipcorpses", &pelmy_s.flipcorpses, PELMY_SETTINGS_ALL, 0},
    {"pelmy_freeaim", &pelmy_s.freeaim, PELMY_SETTINGS_ALL, 0},
    {"pelmy_freelook", &pelmy_s.freelook, PELMY_SETTINGS_ALL, 0},
    {"pelmy_hires", &pelmy_s.hires, PELMY_SETTINGS_SHARED, 1},
    {"pelmy_jump", &pelmy_s.jump, PELMY_SETTINGS_ALL, 0},
    {"pelmy_leveltime", &pelmy_s.leveltime, PELMY_SETTINGS_SHARED, 0},
    {"pelmy_mouselook", &pelmy_s.mouselook, PELMY_SETTINGS_ALL, 0},
    {"pelmy_neghealth", &pelmy_s.neghealth, PELMY_SETTINGS_ALL, 0},
    {"pelmy_overunder", &pelmy_s.overunder, PELMY_SETTINGS_ALL, 0},
    {"pelmy_pitch", &pelmy_s.pitch, PELMY_SETTINGS_ALL, 0},
    {"pelmy_playercoords", &pelmy_s.playercoords, PELMY_SETTINGS_SHARED, 0},
    {"pelmy_recoil", &pelmy_s.recoil, PELMY_SETTINGS_ALL, 0},
    {"pelmy_secretmessage", &pelmy_s.secretmessage, PELMY_SETTINGS_SHARED, 0},
    {"pelmy_smoothlight", &pelmy_s.smoothlight, PELMY_SETTINGS_ALL, 0},
    {"pelmy_smoothscaling", &pelmy_s.smoothscaling, PELMY_SETTINGS_SHARED, 1},
    {"pelmy_soundfix", &pelmy_s.soundfix, PELMY_SETTINGS_ALL, 1},
    {"pelmy_soundfull", &pelmy_s.soundfull, PELMY_SETTINGS_ALL, 0},
    {"pelmy_soundmono", &pelmy_s.soundmono, PELMY_SETTINGS_ALL, 0},
    {"pelmy_translucency", &pelmy_s.translucency, PELMY_SETTINGS_ALL, 0},
    {"pelmy_uncapped", &pelmy_s.uncapped, PELMY_SETTINGS_SHARED, 0},
    {"pelmy_vsync", &pelmy_s.vsync, PELMY_SETTINGS_SHARED, 1},
    {"pelmy_weaponsquat", &pelmy_s.weaponsquat, PELMY_SETTINGS_ALL, 0},
    {"pelmy_widescreen", &pelmy_s.widescreen, PELMY_SETTINGS_ALL, 0},
};

} // namespace

// Needs the game to be selected first, because the mission configuration is fetched once and
// decides every bind that follows.
void BindCompatibilityVariables(void)
{
    const mission_config_t *game = GetMissionConfig();

    if (game->vanilla_limits)
    {
        M_BindIntVariable("vanilla_savegame_limit", &vanilla_savegame_limit, 0);
        M_BindIntVariable("vanilla_demo_limit", &vanilla_demo_limit, 0);
    }
    for (const pelmy_setting_t &setting : pelmy_settings)
    {
        // A row that needs exactly the game's level is bound too; a row above it is skipped, and
        // its key is then not registered by this loop.
        if (game->pelmy_settings >= setting.needs)
        {
            M_BindIntVariable(setting.name, setting.location, setting.start);
        }
    }
}

void CompatibilitySettings(void *, void *)
{
    // a game without the limits has its settings in its own menu
    if (!GetMissionConfig()->vanilla_limits)
    {
        TXT_MessageBox(nullptr, "Please refer to the in-game Pelmness menu.");
        return;
    }

    txt_window_t *window = TXT_NewWindow("Compatibility");

    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-compat"));
    // The check boxes get the addresses of the same globals that were bound above, so no copying
    // back is needed. The null ends the argument list, and a widget placed after it would not be
    // added.
    TXT_AddWidgets(window, TXT_NewCheckBox("Vanilla savegame limit", &vanilla_savegame_limit),
                   TXT_NewCheckBox("Vanilla demo limit", &vanilla_demo_limit), nullptr);
    AddRestoreDefaults(window);
}
