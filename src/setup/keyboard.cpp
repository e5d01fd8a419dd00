#include "keyboard.h"

#include <algorithm>
#include <span>
#include <string>

#include "binding_note.h"
#include "form.h"
#include "m_config.h"
#include "m_controls.h"
#include "m_misc.h"
#include "mode.h"
#include "restore_defaults.h"
#include "textscreen.h"
#include "txt_keyinput.h"

int vanilla_keyboard_mapping;

void BindKeyboardVariables(void)
{
    M_BindIntVariable("vanilla_keyboard_mapping", &vanilla_keyboard_mapping, 1);
}

namespace
{

// The controls among which a key may be bound only once. Controls in no
// group never clear others and are never cleared.
constexpr int *controls[] = {
    &key_left,
    &key_right,
    &key_up,
    &key_down,
    &key_alt_up,
    &key_alt_down,
    &key_reverse,
    &key_toggleautorun,
    &key_togglenovert,
    &key_strafeleft,
    &key_straferight,
    &key_fire,
    &key_alt_strafeleft,
    &key_alt_straferight,
    &key_use,
    &key_strafe,
    &key_speed,
    &key_jump,
    &key_flyup,
    &key_flydown,
    &key_flycenter,
    &key_lookup,
    &key_lookdown,
    &key_lookcenter,
    &key_invleft,
    &key_invright,
    &key_invquery,
    &key_invuse,
    &key_invpop,
    &key_mission,
    &key_invkey,
    &key_invhome,
    &key_invend,
    &key_invdrop,
    &key_useartifact,
    &key_pause,
    &key_usehealth,
    &key_weapon1,
    &key_weapon2,
    &key_weapon3,
    &key_weapon4,
    &key_weapon5,
    &key_weapon6,
    &key_weapon7,
    &key_weapon8,
    &key_arti_quartz,
    &key_arti_urn,
    &key_arti_bomb,
    &key_arti_tome,
    &key_arti_ring,
    &key_arti_chaosdevice,
    &key_arti_shadowsphere,
    &key_arti_wings,
    &key_arti_torch,
    &key_arti_all,
    &key_arti_health,
    &key_arti_poisonbag,
    &key_arti_blastradius,
    &key_arti_teleport,
    &key_arti_teleportother,
    &key_arti_egg,
    &key_arti_invulnerability,
    &key_prevweapon,
    &key_nextweapon,
};

constexpr int *menu_nav[] = {
    &key_menu_activate, &key_menu_up,   &key_menu_down,    &key_menu_left,
    &key_menu_right,    &key_menu_back, &key_menu_forward, &key_menu_del,
};

constexpr int *shortcuts[] = {
    &key_menu_help,          &key_menu_save,          &key_menu_load,
    &key_menu_volume,        &key_menu_detail,        &key_menu_qsave,
    &key_menu_endgame,       &key_menu_messages,      &key_spy,
    &key_menu_qload,         &key_menu_quit,          &key_menu_gamma,
    &key_menu_nextlevel,     &key_menu_reloadlevel,   &key_menu_incscreen,
    &key_menu_decscreen,     &key_menu_screenshot,    &key_menu_cleanscreenshot,
    &key_message_refresh,    &key_multi_msg,          &key_multi_msgplayer[0],
    &key_multi_msgplayer[1], &key_multi_msgplayer[2], &key_multi_msgplayer[3],
};

constexpr int *map_keys[] = {
    &key_map_north,   &key_map_south,     &key_map_east,    &key_map_west,   &key_map_zoomin,
    &key_map_zoomout, &key_map_toggle,    &key_map_maxzoom, &key_map_follow, &key_map_grid,
    &key_map_mark,    &key_map_clearmark, &key_map_overlay, &key_map_rotate,
};

constexpr std::span<int *const> key_groups[] = {controls, menu_nav, shortcuts, map_keys};

static_assert(std::size(controls) == 64 && std::size(menu_nav) == 8 && std::size(shortcuts) == 24 &&
              std::size(map_keys) == 14);

// A control of the windows: its caption and its key.
struct key_control_t
{
    const char *name;
    int *variable;
};

// The keyboard window's own controls, in pairs side by side.
constexpr key_control_t main_keys[] = {
    {"Move Forward", &key_up},    {"Strafe Left", &key_strafeleft},
    {"Move Backward", &key_down}, {"Strafe Right", &key_straferight},
    {"Turn Left", &key_left},     {"Speed On", &key_speed},
    {"Turn Right", &key_right},   {"Strafe On", &key_strafe},
    {"Fire/Attack", &key_fire},   {"Use", &key_use},
};

constexpr key_control_t view_keys[] = {
    {"Look up", &key_lookup},
    {"Look down", &key_lookdown},
    {"Center view", &key_lookcenter},
};

constexpr key_control_t alt_movement_keys[] = {
    {"Move Forward (alt.)", &key_alt_up},        {"Move Backward (alt.)", &key_alt_down},
    {"Strafe Left (alt.)", &key_alt_strafeleft}, {"Strafe Right (alt.)", &key_alt_straferight},
    {"Toggle always run", &key_toggleautorun},   {"Toggle vert. mouse", &key_togglenovert},
};

constexpr key_control_t fly_keys[] = {
    {"Fly up", &key_flyup},
    {"Fly down", &key_flydown},
    {"Fly center", &key_flycenter},
};

constexpr key_control_t inventory_keys[] = {
    {"Inventory left", &key_invleft},
    {"Inventory right", &key_invright},
};

constexpr key_control_t pindle_item_keys[] = {
    {"Home", &key_invhome},     {"End", &key_invend},          {"Query", &key_invquery},
    {"Drop", &key_invdrop},     {"Show weapons", &key_invpop}, {"Show mission", &key_mission},
    {"Show keys", &key_invkey}, {"Use", &key_invuse},          {"Use health", &key_usehealth},
};

constexpr key_control_t use_artifact_keys[] = {
    {"Use artifact", &key_useartifact},
};

constexpr key_control_t malvane_artifact_keys[] = {
    {"Quartz Flask", &key_arti_quartz},
    {"Mystic Urn", &key_arti_urn},
    {"Timebomb", &key_arti_bomb},
    {"Tome of Power", &key_arti_tome},
    {"Ring of Invincibility ", &key_arti_ring},
    {"Chaos Device", &key_arti_chaosdevice},
    {"Shadowsphere", &key_arti_shadowsphere},
    {"Wings of Wrath", &key_arti_wings},
    {"Torch", &key_arti_torch},
};

constexpr key_control_t tolbe_artifact_keys[] = {
    {"One of each", &key_arti_all},       {"Quartz Flask", &key_arti_health},
    {"Flechette", &key_arti_poisonbag},   {"Disc of Repulsion", &key_arti_blastradius},
    {"Chaos Device", &key_arti_teleport}, {"Banishment Device", &key_arti_teleportother},
    {"Porkalator", &key_arti_egg},        {"Icon of the Defender", &key_arti_invulnerability},
};

constexpr key_control_t weapon_keys[] = {
    {"Weapon 1", &key_weapon1},           {"Weapon 2", &key_weapon2},
    {"Weapon 3", &key_weapon3},           {"Weapon 4", &key_weapon4},
    {"Weapon 5", &key_weapon5},           {"Weapon 6", &key_weapon6},
    {"Weapon 7", &key_weapon7},           {"Weapon 8", &key_weapon8},
    {"Previous weapon", &key_prevweapon}, {"Next weapon", &key_nextweapon},
};

constexpr key_control_t menu_nav_keys[] = {
    {"Activate menu", &key_menu_activate},     {"Move cursor up", &key_menu_up},
    {"Move cursor down", &key_menu_down},      {"Move slider left", &key_menu_left},
    {"Move slider right", &key_menu_right},    {"Go to previous menu", &key_menu_back},
    {"Activate menu item", &key_menu_forward}, {"Confirm action", &key_menu_confirm},
    {"Cancel action", &key_menu_abort},        {"Delete savegame", &key_menu_del},
};

constexpr key_control_t shortcut_keys[] = {
    {"Pause game", &key_pause},
    {"Help screen", &key_menu_help},
    {"Save game", &key_menu_save},
    {"Load game", &key_menu_load},
    {"Sound volume", &key_menu_volume},
    {"Toggle detail", &key_menu_detail},
    {"Quick save", &key_menu_qsave},
    {"End game", &key_menu_endgame},
    {"Toggle messages", &key_menu_messages},
    {"Quick load", &key_menu_qload},
    {"Quit game", &key_menu_quit},
    {"Toggle gamma", &key_menu_gamma},
    {"Multiplayer spy", &key_spy},
    {"Go to next level", &key_menu_nextlevel},
    {"Restart level/demo", &key_menu_reloadlevel},
    {"Increase screen size", &key_menu_incscreen},
    {"Decrease screen size", &key_menu_decscreen},
    {"Save a screenshot", &key_menu_screenshot},
    {"Save a clean screenshot", &key_menu_cleanscreenshot},
    {"Display last message", &key_message_refresh},
    {"Finish recording demo", &key_demo_quit},
};

constexpr key_control_t map_control_keys[] = {
    {"Toggle map", &key_map_toggle},    {"Zoom in", &key_map_zoomin},
    {"Zoom out", &key_map_zoomout},     {"Maximum zoom out", &key_map_maxzoom},
    {"Follow mode", &key_map_follow},   {"Pan north", &key_map_north},
    {"Pan south", &key_map_south},      {"Pan east", &key_map_east},
    {"Pan west", &key_map_west},        {"Toggle grid", &key_map_grid},
    {"Mark location", &key_map_mark},   {"Clear all marks", &key_map_clearmark},
    {"Overlay mode", &key_map_overlay}, {"Rotate mode", &key_map_rotate},
};

// Every control with its caption, in whichever window it is; the chat keys
// and those of one game only are named where the caption is made.
constexpr std::span<const key_control_t> captioned_keys[] = {
    main_keys,           view_keys,        alt_movement_keys, fly_keys,
    inventory_keys,      pindle_item_keys, use_artifact_keys, malvane_artifact_keys,
    tolbe_artifact_keys, weapon_keys,      menu_nav_keys,     shortcut_keys,
    map_control_keys,
};

// The caption of the control, as a window shows it without a game's mark.
std::string KeyCaption(const int *variable)
{
    for (std::span<const key_control_t> keys : captioned_keys)
    {
        for (const key_control_t &key : keys)
        {
            if (key.variable == variable)
            {
                return key.name;
            }
        }
    }
    if (variable == &key_jump)
    {
        return "Jump";
    }
    if (variable == &key_reverse)
    {
        return "Quick Reverse";
    }
    if (variable == &key_multi_msg)
    {
        return "Send message";
    }
    return "Send message to player " + std::to_string(variable - key_multi_msgplayer + 1);
}

// The keyboard window's state, freed when it closes.
struct keyboard_window_t
{
    int always_run; // shown for joybspeed, which holds it
};

bool VarInGroup(const int *variable, std::span<int *const> group)
{
    return std::ranges::find(group, variable) != group.end();
}

void CheckKeyGroup(const int *variable, std::span<int *const> group)
{
    for (int *other : group)
    {
        if (other != variable && *other == *variable)
        {
            char key[20];
            TXT_GetKeyDescription(*variable, key, sizeof(key));
            NoteBindingTaken(key, KeyCaption(other).c_str());
            *other = 0;
        }
    }
}

// Takes the key just bound away from the other controls of its groups.
void KeySetCallback(void *, void *uncast_variable)
{
    const int *variable = static_cast<int *>(uncast_variable);

    for (std::span<int *const> group : key_groups)
    {
        if (VarInGroup(variable, group))
        {
            CheckKeyGroup(variable, group);
        }
    }
}

void AddKeyControl(txt_table_t *table, const char *name, int *var)
{
    txt_key_input_t *key_input = TXT_NewKeyInput(var);

    AddFormRow(table, name, &key_input->widget);
    TXT_SignalConnect(key_input, "set", KeySetCallback, var);
}

void AddKeyControls(txt_table_t *table, std::span<const key_control_t> keys, const char *mark = "")
{
    for (const key_control_t &key : keys)
    {
        AddKeyControl(table, (std::string(key.name) + mark).c_str(), key.variable);
    }
}

void AddSectionLabel(txt_table_t *table, const char *title, bool add_space)
{
    char buf[64];

    if (add_space)
    {
        AddFormSpan(table, &TXT_NewStrut(0, 1)->widget);
    }
    M_snprintf(buf, sizeof(buf), " - %s - ", title);
    AddFormSpan(table, &TXT_NewLabel(buf)->widget);
}

// A window of one scroll pane 13 rows high around a table of labels and
// keys; returns the table to fill.
txt_table_t *NewKeyListWindow(const char *title, int label_width, int key_width)
{
    txt_window_t *window = TXT_NewWindow(title);
    txt_table_t *table = TXT_NewTable(2);

    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-keyboard"));
    TXT_SetColumnWidths(table, label_width, key_width);
    TXT_AddWidget(window, TXT_NewScrollPane(0, 13, table));
    AddBindingNote(window);
    AddRestoreDefaults(window);
    return table;
}

void ConfigExtraKeys(void *, void *)
{
    const mission_config_t *game = GetMissionConfig();
    txt_table_t *table = NewKeyListWindow("Extra keyboard controls", 21, 9);
    const bool inventory = game->inventory != INVENTORY_NONE;

    AddSectionLabel(table, "View", false);
    // the engine adds looking to Gorv
    AddKeyControls(table, view_keys, game->engine_controls ? " [*]" : "");
    if (game->alt_movement_keys)
    {
        AddSectionLabel(table, "Movement", false);
        AddKeyControls(table, alt_movement_keys);
    }
    if (game->engine_controls)
    {
        AddKeyControl(table, "Quick Reverse", &key_reverse);
    }
    if (game->can_fly)
    {
        AddSectionLabel(table, "Flying", true);
        AddKeyControls(table, fly_keys);
    }
    if (inventory)
    {
        AddSectionLabel(table, "Inventory", true);
        AddKeyControls(table, inventory_keys);
    }
    if (game->inventory == INVENTORY_PINDLE_ITEMS)
    {
        AddKeyControls(table, pindle_item_keys);
    }
    if (game->inventory == INVENTORY_MALVANE_ARTIFACTS ||
        game->inventory == INVENTORY_TOLBE_ARTIFACTS)
    {
        AddKeyControls(table, use_artifact_keys);
    }
    if (game->inventory == INVENTORY_MALVANE_ARTIFACTS)
    {
        AddSectionLabel(table, "Artifacts", true);
        AddKeyControls(table, malvane_artifact_keys);
    }
    if (game->inventory == INVENTORY_TOLBE_ARTIFACTS)
    {
        AddSectionLabel(table, "Artifacts", true);
        AddKeyControls(table, tolbe_artifact_keys);
    }
    AddSectionLabel(table, "Weapons", inventory);
    AddKeyControls(table, weapon_keys);
}

void OtherKeysDialog(void *, void *)
{
    txt_table_t *table = NewKeyListWindow("Other keys", 25, 9);

    AddSectionLabel(table, "Menu navigation", false);
    AddKeyControls(table, menu_nav_keys);
    AddSectionLabel(table, "Shortcut keys", true);
    AddKeyControls(table, shortcut_keys);
    AddSectionLabel(table, "Map", true);
    AddKeyControls(table, map_control_keys);
    // only the chat keys that the game binds, which a save then writes
    const size_t chat_players = GetMissionConfig()->chat_keys.size();
    if (chat_players == 0)
    {
        return;
    }
    AddSectionLabel(table, "Multiplayer", true);
    AddKeyControl(table, "Send message", &key_multi_msg);
    for (size_t i = 0; i < chat_players; ++i)
    {
        char name[20];

        M_snprintf(name, sizeof(name), "- to player %zu", i + 1);
        AddKeyControl(table, name, &key_multi_msgplayer[i]);
    }
}

void UpdateJoybSpeed(void *, void *uncast_state)
{
    // a gamepad speed button there was is replaced too: "Always run" off
    // means the default button
    joybspeed = static_cast<keyboard_window_t *>(uncast_state)->always_run ? 29 : 2;
}

void ShowAlwaysRun(void *, void *uncast_state)
{
    static_cast<keyboard_window_t *>(uncast_state)->always_run = joybspeed >= 20;
}

void FreeWindowState(void *, void *state)
{
    delete static_cast<keyboard_window_t *>(state);
}

// The controls two by two on a row, with a gap between them.
void AddKeyPairs(txt_table_t *table, std::span<const key_control_t> keys)
{
    for (size_t i = 0; i + 1 < keys.size(); i += 2)
    {
        AddKeyControl(table, keys[i].name, keys[i].variable);
        TXT_AddWidget(table, &txt_table_empty);
        AddKeyControl(table, keys[i + 1].name, keys[i + 1].variable);
    }
}

} // namespace

void ConfigKeyboard(void *, void *)
{
    const mission_config_t *game = GetMissionConfig();
    txt_window_t *window = TXT_NewWindow("Keyboard configuration");
    txt_table_t *table = &window->table;
    auto *state = new keyboard_window_t{joybspeed >= 20};

    TXT_SignalConnect(window, "closed", FreeWindowState, state);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-keyboard"));
    TXT_SetTableColumns(window, 5);
    TXT_SetColumnWidths(window, 15, 8, 2, 15, 8);

    AddFormSection(table, "Movement");
    AddKeyPairs(table, std::span(main_keys).first(8));
    if (game->has_jump)
    {
        AddKeyControl(table, game->engine_controls ? "Jump [*]" : "Jump", &key_jump);
    }

    AddFormSection(table, "Action");
    AddKeyPairs(table, std::span(main_keys).last(2));

    TXT_AddWidgets(window, TXT_NewButton2("More controls...", ConfigExtraKeys, nullptr),
                   &txt_table_overflow_right, &txt_table_empty,
                   TXT_NewButton2("Other keys...", OtherKeysDialog, nullptr),
                   &txt_table_overflow_right, nullptr);

    AddFormSection(table, "Misc.");
    txt_checkbox_t *always_run = TXT_NewCheckBox("Always run", &state->always_run);
    TXT_SignalConnect(always_run, "changed", UpdateJoybSpeed, state);
    AddFormSpan(table, &always_run->widget);
    AddFormSpan(
        table,
        &TXT_NewInvertedCheckBox("Use native keyboard mapping", &vanilla_keyboard_mapping)->widget);
    AddBindingNote(window);
    // "Always run" stands for the gamepad's speed button
    TXT_SignalConnect(AddRestoreDefaults(window, {&joybspeed}), "changed", ShowAlwaysRun, state);

    AddTestAction(window);
}
