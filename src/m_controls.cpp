/*
 * Keeps the program variables behind the keyboard, mouse and gamepad controls, together with one
 * table that gives each control its name in the configuration file, its start value, its set and
 * its place in the setup windows. The bind functions walk that table for one set at a time and
 * pass the matching rows to M_BindIntVariable, which also stores the start value.
 * M_BindGameControls chooses the sets for a game, while the chat keys are bound by a separate call
 * that knows the number of players. All binding belongs before M_LoadDefaults, and the order of
 * the sets matters because a later set can give a variable a new start value.
 */
#include "m_controls.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "m_config.h"
#include "txt_keys.h"

// These variables are globals because the constexpr table below stores their addresses, which
// needs static storage. They are zero until the set that names them is bound.
int key_right;
int key_left;
int key_up;
int key_alt_up;
int key_down;
int key_alt_down;
int key_strafeleft;
int key_alt_strafeleft;
int key_straferight;
int key_alt_straferight;
int key_fire;
int key_use;
int key_strafe;
int key_speed;
// Bound in the base set with '/' and, for Pindle, bound again under the same name with 'a'.
int key_jump;

int key_flyup;
int key_flydown;
int key_flycenter;
// Two file names lead to this one variable in a Pindle game: "key_lookup" from the base set and
// "key_lookUp" from Pindle's own. Variable names are case-sensitive, so they are separate entries
// in the file.
int key_lookup;
int key_lookdown;
int key_lookcenter;
// The Malvane set binds this as "key_invleft" and the Pindle set as "key_invLeft". No game in
// game_sets binds both sets, so only one of the two names applies at a time.
int key_invleft;
int key_invright;
int key_useartifact;

int key_usehealth;
int key_invquery;
int key_mission;
int key_invpop;
int key_invkey;
int key_invhome;
int key_invend;
int key_invuse;
int key_invdrop;

// Starts as Enter in the base set; M_BindPindleControls then changes it to '/'.
int key_message_refresh;
int key_pause;

int key_multi_msg;
// Element n belongs to "key_multi_msgplayer" followed by n + 1. The size has to agree with the
// eight table rows and with the limit of 8 in M_BindChatControls.
int key_multi_msgplayer[8];

int key_weapon1;
int key_weapon2;
int key_weapon3;
int key_weapon4;
int key_weapon5;
int key_weapon6;
int key_weapon7;
int key_weapon8;
int key_prevweapon;
int key_nextweapon;

int key_arti_quartz;
int key_arti_urn;
int key_arti_bomb;
int key_arti_tome;
int key_arti_ring;
int key_arti_chaosdevice;
int key_arti_shadowsphere;
int key_arti_wings;
int key_arti_torch;

int key_arti_all;
int key_arti_health;
int key_arti_poisonbag;
int key_arti_blastradius;
int key_arti_teleport;
int key_arti_teleportother;
int key_arti_egg;
int key_arti_invulnerability;

int key_demo_quit;
int key_spy;

int key_map_north;
int key_map_south;
int key_map_east;
int key_map_west;
int key_map_zoomin;
int key_map_zoomout;
int key_map_toggle;
int key_map_maxzoom;
int key_map_follow;
int key_map_grid;
int key_map_mark;
int key_map_clearmark;
int key_map_overlay;
int key_map_rotate;

int key_menu_activate;
int key_menu_up;
int key_menu_down;
int key_menu_left;
int key_menu_right;
int key_menu_back;
int key_menu_forward;
int key_menu_confirm;
int key_menu_abort;
int key_menu_help;
int key_menu_save;
int key_menu_load;
int key_menu_volume;
int key_menu_detail;
int key_menu_qsave;
int key_menu_endgame;
int key_menu_messages;
int key_menu_qload;
int key_menu_quit;
int key_menu_gamma;
int key_menu_incscreen;
int key_menu_decscreen;
int key_menu_screenshot;
int key_menu_cleanscreenshot;
int key_menu_del;
int key_menu_nextlevel;
int key_menu_reloadlevel;

int key_reverse;
int key_toggleautorun;
int key_togglenovert;

// For mouse buttons 0 is a real button, the start value of Fire, so a control without a button has
// -1. A variable whose set was not bound still holds 0, not -1.
int mousebfire;
int mousebstrafe;
int mousebforward;
int mousebjump;
int mousebstrafeleft;
int mousebstraferight;
int mousebbackward;
int mousebuse;
int mousebmouselook;
int mousebreverse;
int mousebprevweapon;
int mousebnextweapon;
int mousebinvleft;
int mousebinvright;

// Gamepad variables follow the mouse rule: 0 is a button and -1 means none. Each of them also has
// a fixed virtual button in its PadButton row.
int joybfire;
int joybstrafe;
int joybuse;
int joybspeed;
int joybjump;
int joybstrafeleft;
int joybstraferight;
int joybprevweapon;
int joybnextweapon;
int joybmenu;
int joybautomap;

// The one variable here that starts at 1 as a setting without a window row; it is bound with the
// base set like the controls around it.
int dclick_use;

namespace
{

// The games' windows that show a group of controls.
constexpr int with_alt_keys = kGorvGame | kMalvaneGame;
// Also used for "Use artifact", since Pindle has a "Use" row of its own in the inventory window.
constexpr int flying = kMalvaneGame | kTolbeGame;
// Limits only where the jump controls are shown. Their variables are bound in every game, as they
// are in the base set.
constexpr int jumping = kGorvGame | kTolbeGame | kPindleGame;
// Includes Pindle although it does not bind the Malvane set that these rows belong to: its own
// "key_invLeft" and "key_invRight" rows fill the same variables, so the shown rows have a value
// there.
constexpr int carrying = kMalvaneGame | kTolbeGame | kPindleGame;
// Decides only which games show the rows; how many chat keys are bound depends on the count given
// to M_BindChatControls.
constexpr int chatting = kGorvGame | kMalvaneGame | kTolbeGame;

// A control that the windows show.
constexpr control_t Shown(const char *name, int *variable, int start, control_set_t set,
                          conflict_group_t group, const char *caption, control_place_t place,
                          int slot, int shown_in = kAllGames, bool engine_added = false)
{
    // The braces fill control_t by position, so a field added or moved there means changing this
    // return and those of Unshown and PadButton. The final -1 says that the control owns no
    // virtual button.
    return {name, variable, start, set, group, caption, place, slot, shown_in, engine_added, -1};
}

// A control without a window here, or a second name of one.
constexpr control_t Unshown(const char *name, int *variable, int start, control_set_t set)
{
    // The null caption and the empty game mask go together: no game bit is set, so a reader of the
    // table that filters by shown_in does not reach the caption. Code that walks all rows has to
    // expect the null.
    return {name, variable, start, set, CONFLICT_NONE, nullptr, PLACE_NONE, 0, 0, false, -1};
}

// A gamepad action with its own virtual button. The gamepad keeps its
// conflicts by physical button, so the row is in no conflict group.
constexpr control_t PadButton(const char *name, int *variable, int start, control_set_t set,
                              const char *caption, int slot, int virtual_button,
                              int shown_in = kAllGames)
{
    // Virtual buttons are given out once each, which EachVirtualButtonOnce checks. A second row
    // for the same action, such as Pindle's "joyb_jump", therefore has to be made with Unshown,
    // which leaves the number at -1.
    return {name,          variable, start,    set,   CONFLICT_NONE, caption,
            PLACE_GAMEPAD, slot,     shown_in, false, virtual_button};
}

// Map keys have a conflict group to themselves, so they can share keys with the game controls: the
// right arrow starts as both "Turn Right" and "Pan east".
constexpr control_t MapKey(const char *name, int *variable, int start, const char *caption,
                           int slot)
{
    return Shown(name, variable, start, CONTROLS_MAP, CONFLICT_MAP, caption, PLACE_MAP, slot);
}

// Group and place stay parameters because the menu set fills two windows, and because some of its
// rows, such as confirm ('y') and abort ('n'), are in no conflict group.
constexpr control_t MenuKey(const char *name, int *variable, int start, conflict_group_t group,
                            const char *caption, control_place_t place, int slot)
{
    return Shown(name, variable, start, CONTROLS_MENU, group, caption, place, slot);
}

// Navigation is a conflict group apart from the shortcuts and the game keys, which lets the arrow
// keys move the cursor here and the player there.
constexpr control_t NavKey(const char *name, int *variable, int start, const char *caption,
                           int slot)
{
    return MenuKey(name, variable, start, CONFLICT_MENU_NAV, caption, PLACE_MENU_NAV, slot);
}

// The shortcuts share '=' and '-' with the map's zoom keys at the start; the two are in different
// groups.
constexpr control_t ShortcutKey(const char *name, int *variable, int start, const char *caption,
                                int slot)
{
    return MenuKey(name, variable, start, CONFLICT_SHORTCUTS, caption, PLACE_SHORTCUTS, slot);
}

// The set says when a key is bound, shown_in where it is seen, and the two differ: a Tolbe game
// binds the Malvane set too, but the kMalvaneGame mask keeps Malvane's artifacts out of its
// window. Both lists share one place, so their slots run on, 1 to 9 and then 10 to 17.
constexpr control_t ArtifactKey(control_set_t set, const char *name, int *variable, int start,
                                const char *caption, int slot, int shown_in)
{
    return Shown(name, variable, start, set, CONFLICT_GAME, caption, PLACE_ARTIFACTS, slot,
                 shown_in);
}

// Pindle's inventory.
constexpr control_t ItemKey(const char *name, int *variable, int start, const char *caption,
                            int slot)
{
    // Slots start at 3 here, because 1 and 2 of the inventory place are the left and right rows of
    // the Malvane set, and stop at 11, because 12 is "Use artifact".
    return Shown(name, variable, start, CONTROLS_PINDLE, CONFLICT_GAME, caption, PLACE_INVENTORY,
                 slot, kPindleGame);
}

constexpr control_set_t B = CONTROLS_BASE;
constexpr conflict_group_t GAME = CONFLICT_GAME;
constexpr conflict_group_t MOUSE = CONFLICT_MOUSE;

// Each name must be an integer or key variable of the configuration files, as binding an unknown
// name is fatal. Row order counts within a set that is bound in part: the chat set needs
// "key_multi_msg" first and the players in ascending order. Elsewhere the slot number is
// independent of the row order; "Pause game" has shortcut slot 1 and "Display last message" 20,
// though their rows are neighbours. Keys without a start value have 0, buttons -1.
constexpr control_t controls[] = {
    Shown("key_right", &key_right, KEY_RIGHTARROW, B, GAME, "Turn Right", PLACE_MOVEMENT, 7),
    Shown("key_left", &key_left, KEY_LEFTARROW, B, GAME, "Turn Left", PLACE_MOVEMENT, 5),
    Shown("key_up", &key_up, KEY_UPARROW, B, GAME, "Move Forward", PLACE_MOVEMENT, 1),
    Shown("key_alt_up", &key_alt_up, 'w', B, GAME, "Move Forward (alt.)", PLACE_ALT_MOVEMENT, 1,
          with_alt_keys),
    Shown("key_down", &key_down, KEY_DOWNARROW, B, GAME, "Move Backward", PLACE_MOVEMENT, 3),
    Shown("key_alt_down", &key_alt_down, 's', B, GAME, "Move Backward (alt.)", PLACE_ALT_MOVEMENT,
          2, with_alt_keys),
    Shown("key_strafeleft", &key_strafeleft, ',', B, GAME, "Strafe Left", PLACE_MOVEMENT, 2),
    Shown("key_alt_strafeleft", &key_alt_strafeleft, 'a', B, GAME, "Strafe Left (alt.)",
          PLACE_ALT_MOVEMENT, 3, with_alt_keys),
    Shown("key_straferight", &key_straferight, '.', B, GAME, "Strafe Right", PLACE_MOVEMENT, 4),
    Shown("key_alt_straferight", &key_alt_straferight, 'd', B, GAME, "Strafe Right (alt.)",
          PLACE_ALT_MOVEMENT, 4, with_alt_keys),
    Shown("key_fire", &key_fire, KEY_RCTRL, B, GAME, "Fire/Attack", PLACE_ACTION, 1),
    Shown("key_use", &key_use, ' ', B, GAME, "Use", PLACE_ACTION, 2),
    Shown("key_strafe", &key_strafe, KEY_RALT, B, GAME, "Strafe On", PLACE_MOVEMENT, 8),
    Shown("key_speed", &key_speed, KEY_RSHIFT, B, GAME, "Speed On", PLACE_MOVEMENT, 6),
    Shown("mouseb_fire", &mousebfire, 0, B, MOUSE, "Fire/Attack", PLACE_MOUSE_MAIN, 1),
    Shown("mouseb_strafe", &mousebstrafe, 1, B, MOUSE, "Strafe on", PLACE_MOUSE_EXTRA, 6),
    Shown("mouseb_forward", &mousebforward, 2, B, MOUSE, "Move forward", PLACE_MOUSE_EXTRA, 1),
    PadButton("joyb_fire", &joybfire, 0, B, "Fire/Attack", 1, 0),
    PadButton("joyb_strafe", &joybstrafe, 1, B, "Strafe", 6, 2),
    PadButton("joyb_use", &joybuse, 3, B, "Use", 3, 1),
    PadButton("joyb_speed", &joybspeed, 2, B, "Speed", 8, 3),
    PadButton("joyb_menu_activate", &joybmenu, -1, B, "Activate menu", 10, 9),
    PadButton("joyb_toggle_automap", &joybautomap, -1, B, "Toggle Automap", 11, 10),
    PadButton("joyb_strafeleft", &joybstrafeleft, -1, B, "Strafe Left", 2, 4),
    PadButton("joyb_straferight", &joybstraferight, -1, B, "Strafe Right", 4, 5),
    Shown("mouseb_strafeleft", &mousebstrafeleft, -1, B, MOUSE, "Strafe left", PLACE_MOUSE_EXTRA,
          2),
    Shown("mouseb_straferight", &mousebstraferight, -1, B, MOUSE, "Strafe right", PLACE_MOUSE_EXTRA,
          4),
    Shown("mouseb_use", &mousebuse, -1, B, MOUSE, "Use", PLACE_MOUSE_MAIN, 2),
    Shown("mouseb_backward", &mousebbackward, -1, B, MOUSE, "Move backward", PLACE_MOUSE_EXTRA, 3),
    Unshown("dclick_use", &dclick_use, 1, B),
    Shown("key_pause", &key_pause, KEY_PAUSE, B, GAME, "Pause game", PLACE_SHORTCUTS, 1),
    Shown("key_message_refresh", &key_message_refresh, KEY_ENTER, B, CONFLICT_SHORTCUTS,
          "Display last message", PLACE_SHORTCUTS, 20),
    Shown("key_lookup", &key_lookup, KEY_PGDN, B, GAME, "Look up", PLACE_VIEW, 1, kAllGames, true),
    Shown("key_lookdown", &key_lookdown, KEY_DEL, B, GAME, "Look down", PLACE_VIEW, 2, kAllGames,
          true),
    Shown("key_lookcenter", &key_lookcenter, KEY_END, B, GAME, "Center view", PLACE_VIEW, 3,
          kAllGames, true),
    Shown("key_jump", &key_jump, '/', B, GAME, "Jump", PLACE_MOVEMENT, 9, jumping, true),
    Shown("mouseb_jump", &mousebjump, -1, B, MOUSE, "Jump", PLACE_MOUSE_EXTRA, 12, jumping, true),
    PadButton("joyb_jump", &joybjump, -1, B, "Jump", 9, 8, jumping),
    Shown("mouseb_mouselook", &mousebmouselook, -1, B, MOUSE, "Mouse Look [*]", PLACE_MOUSE_EXTRA,
          11, kGorvGame),
    Shown("mouseb_reverse", &mousebreverse, -1, B, MOUSE, "Quick Reverse", PLACE_MOUSE_EXTRA, 10,
          kGorvGame),
    Shown("key_reverse", &key_reverse, 0, B, GAME, "Quick Reverse", PLACE_ALT_MOVEMENT, 7,
          kGorvGame),
    Shown("key_toggleautorun", &key_toggleautorun, KEY_CAPSLOCK, B, GAME, "Toggle always run",
          PLACE_ALT_MOVEMENT, 5, with_alt_keys),
    Shown("key_togglenovert", &key_togglenovert, 0, B, GAME, "Toggle vert. mouse",
          PLACE_ALT_MOVEMENT, 6, with_alt_keys),

    Shown("key_weapon1", &key_weapon1, '1', CONTROLS_WEAPONS, GAME, "Weapon 1", PLACE_WEAPONS, 1),
    Shown("key_weapon2", &key_weapon2, '2', CONTROLS_WEAPONS, GAME, "Weapon 2", PLACE_WEAPONS, 2),
    Shown("key_weapon3", &key_weapon3, '3', CONTROLS_WEAPONS, GAME, "Weapon 3", PLACE_WEAPONS, 3),
    Shown("key_weapon4", &key_weapon4, '4', CONTROLS_WEAPONS, GAME, "Weapon 4", PLACE_WEAPONS, 4),
    Shown("key_weapon5", &key_weapon5, '5', CONTROLS_WEAPONS, GAME, "Weapon 5", PLACE_WEAPONS, 5),
    Shown("key_weapon6", &key_weapon6, '6', CONTROLS_WEAPONS, GAME, "Weapon 6", PLACE_WEAPONS, 6),
    Shown("key_weapon7", &key_weapon7, '7', CONTROLS_WEAPONS, GAME, "Weapon 7", PLACE_WEAPONS, 7),
    Shown("key_weapon8", &key_weapon8, '8', CONTROLS_WEAPONS, GAME, "Weapon 8", PLACE_WEAPONS, 8),
    Shown("key_prevweapon", &key_prevweapon, 0, CONTROLS_WEAPONS, GAME, "Previous weapon",
          PLACE_WEAPONS, 9),
    Shown("key_nextweapon", &key_nextweapon, 0, CONTROLS_WEAPONS, GAME, "Next weapon",
          PLACE_WEAPONS, 10),
    PadButton("joyb_prevweapon", &joybprevweapon, -1, CONTROLS_WEAPONS, "Previous weapon", 5, 6),
    PadButton("joyb_nextweapon", &joybnextweapon, -1, CONTROLS_WEAPONS, "Next weapon", 7, 7),
    Shown("mouseb_prevweapon", &mousebprevweapon, 4, CONTROLS_WEAPONS, MOUSE, "Previous weapon",
          PLACE_MOUSE_EXTRA, 5),
    Shown("mouseb_nextweapon", &mousebnextweapon, 3, CONTROLS_WEAPONS, MOUSE, "Next weapon",
          PLACE_MOUSE_EXTRA, 7),

    MapKey("key_map_north", &key_map_north, KEY_UPARROW, "Pan north", 6),
    MapKey("key_map_south", &key_map_south, KEY_DOWNARROW, "Pan south", 7),
    MapKey("key_map_east", &key_map_east, KEY_RIGHTARROW, "Pan east", 8),
    MapKey("key_map_west", &key_map_west, KEY_LEFTARROW, "Pan west", 9),
    MapKey("key_map_zoomin", &key_map_zoomin, '=', "Zoom in", 2),
    MapKey("key_map_zoomout", &key_map_zoomout, '-', "Zoom out", 3),
    MapKey("key_map_toggle", &key_map_toggle, KEY_TAB, "Toggle map", 1),
    MapKey("key_map_maxzoom", &key_map_maxzoom, '0', "Maximum zoom out", 4),
    MapKey("key_map_follow", &key_map_follow, 'f', "Follow mode", 5),
    MapKey("key_map_grid", &key_map_grid, 'g', "Toggle grid", 10),
    MapKey("key_map_mark", &key_map_mark, 'm', "Mark location", 11),
    MapKey("key_map_clearmark", &key_map_clearmark, 'c', "Clear all marks", 12),
    MapKey("key_map_overlay", &key_map_overlay, 'o', "Overlay mode", 13),
    MapKey("key_map_rotate", &key_map_rotate, 'r', "Rotate mode", 14),

    NavKey("key_menu_activate", &key_menu_activate, KEY_ESCAPE, "Activate menu", 1),
    NavKey("key_menu_up", &key_menu_up, KEY_UPARROW, "Move cursor up", 2),
    NavKey("key_menu_down", &key_menu_down, KEY_DOWNARROW, "Move cursor down", 3),
    NavKey("key_menu_left", &key_menu_left, KEY_LEFTARROW, "Move slider left", 4),
    NavKey("key_menu_right", &key_menu_right, KEY_RIGHTARROW, "Move slider right", 5),
    NavKey("key_menu_back", &key_menu_back, KEY_BACKSPACE, "Go to previous menu", 6),
    NavKey("key_menu_forward", &key_menu_forward, KEY_ENTER, "Activate menu item", 7),
    MenuKey("key_menu_confirm", &key_menu_confirm, 'y', CONFLICT_NONE, "Confirm action",
            PLACE_MENU_NAV, 8),
    MenuKey("key_menu_abort", &key_menu_abort, 'n', CONFLICT_NONE, "Cancel action", PLACE_MENU_NAV,
            9),
    ShortcutKey("key_menu_help", &key_menu_help, KEY_F1, "Help screen", 2),
    ShortcutKey("key_menu_save", &key_menu_save, KEY_F2, "Save game", 3),
    ShortcutKey("key_menu_load", &key_menu_load, KEY_F3, "Load game", 4),
    ShortcutKey("key_menu_volume", &key_menu_volume, KEY_F4, "Sound volume", 5),
    ShortcutKey("key_menu_detail", &key_menu_detail, KEY_F5, "Toggle detail", 6),
    ShortcutKey("key_menu_qsave", &key_menu_qsave, KEY_F6, "Quick save", 7),
    ShortcutKey("key_menu_endgame", &key_menu_endgame, KEY_F7, "End game", 8),
    ShortcutKey("key_menu_messages", &key_menu_messages, KEY_F8, "Toggle messages", 9),
    ShortcutKey("key_menu_qload", &key_menu_qload, KEY_F9, "Quick load", 10),
    ShortcutKey("key_menu_quit", &key_menu_quit, KEY_F10, "Quit game", 11),
    ShortcutKey("key_menu_gamma", &key_menu_gamma, KEY_F11, "Toggle gamma", 12),
    ShortcutKey("key_menu_incscreen", &key_menu_incscreen, '=', "Increase screen size", 16),
    ShortcutKey("key_menu_decscreen", &key_menu_decscreen, '-', "Decrease screen size", 17),
    ShortcutKey("key_menu_screenshot", &key_menu_screenshot, 0, "Save a screenshot", 18),
    ShortcutKey("key_menu_cleanscreenshot", &key_menu_cleanscreenshot, 0, "Save a clean screenshot",
                19),
    NavKey("key_menu_del", &key_menu_del, KEY_DEL, "Delete savegame", 10),
    MenuKey("key_demo_quit", &key_demo_quit, 'q', CONFLICT_NONE, "Finish recording demo",
            PLACE_SHORTCUTS, 21),
    ShortcutKey("key_spy", &key_spy, KEY_F12, "Multiplayer spy", 13),
    ShortcutKey("key_menu_nextlevel", &key_menu_nextlevel, 0, "Go to next level", 14),
    ShortcutKey("key_menu_reloadlevel", &key_menu_reloadlevel, 0, "Restart level/demo", 15),

    Shown("key_flyup", &key_flyup, KEY_PGUP, CONTROLS_MALVANE, GAME, "Fly up", PLACE_FLYING, 1,
          flying),
    Shown("key_flydown", &key_flydown, KEY_INS, CONTROLS_MALVANE, GAME, "Fly down", PLACE_FLYING, 2,
          flying),
    Shown("key_flycenter", &key_flycenter, KEY_HOME, CONTROLS_MALVANE, GAME, "Fly center",
          PLACE_FLYING, 3, flying),
    Shown("key_invleft", &key_invleft, '[', CONTROLS_MALVANE, GAME, "Inventory left",
          PLACE_INVENTORY, 1, carrying),
    Shown("key_invright", &key_invright, ']', CONTROLS_MALVANE, GAME, "Inventory right",
          PLACE_INVENTORY, 2, carrying),
    Shown("key_useartifact", &key_useartifact, KEY_ENTER, CONTROLS_MALVANE, GAME, "Use artifact",
          PLACE_INVENTORY, 12, flying),
    Shown("mouseb_invleft", &mousebinvleft, -1, CONTROLS_MALVANE, MOUSE, "Inventory left",
          PLACE_MOUSE_EXTRA, 8, kMalvaneGame),
    Shown("mouseb_invright", &mousebinvright, -1, CONTROLS_MALVANE, MOUSE, "Inventory right",
          PLACE_MOUSE_EXTRA, 9, kMalvaneGame),
    ArtifactKey(CONTROLS_MALVANE, "key_arti_quartz", &key_arti_quartz, 0, "Quartz Flask", 1,
                kMalvaneGame),
    ArtifactKey(CONTROLS_MALVANE, "key_arti_urn", &key_arti_urn, 0, "Mystic Urn", 2, kMalvaneGame),
    ArtifactKey(CONTROLS_MALVANE, "key_arti_bomb", &key_arti_bomb, 0, "Timebomb", 3, kMalvaneGame),
    ArtifactKey(CONTROLS_MALVANE, "key_arti_tome", &key_arti_tome, KEY_BACKSPACE, "Tome of Power",
                4, kMalvaneGame),
    ArtifactKey(CONTROLS_MALVANE, "key_arti_ring", &key_arti_ring, 0, "Ring of Invincibility ", 5,
                kMalvaneGame),
    ArtifactKey(CONTROLS_MALVANE, "key_arti_chaosdevice", &key_arti_chaosdevice, 0, "Chaos Device",
                6, kMalvaneGame),
    ArtifactKey(CONTROLS_MALVANE, "key_arti_shadowsphere", &key_arti_shadowsphere, 0,
                "Shadowsphere", 7, kMalvaneGame),
    ArtifactKey(CONTROLS_MALVANE, "key_arti_wings", &key_arti_wings, 0, "Wings of Wrath", 8,
                kMalvaneGame),
    ArtifactKey(CONTROLS_MALVANE, "key_arti_torch", &key_arti_torch, 0, "Torch", 9, kMalvaneGame),

    ArtifactKey(CONTROLS_TOLBE, "key_arti_all", &key_arti_all, KEY_BACKSPACE, "One of each", 10,
                kTolbeGame),
    ArtifactKey(CONTROLS_TOLBE, "key_arti_health", &key_arti_health, '\\', "Quartz Flask", 11,
                kTolbeGame),
    ArtifactKey(CONTROLS_TOLBE, "key_arti_poisonbag", &key_arti_poisonbag, '0', "Flechette", 12,
                kTolbeGame),
    ArtifactKey(CONTROLS_TOLBE, "key_arti_blastradius", &key_arti_blastradius, '9',
                "Disc of Repulsion", 13, kTolbeGame),
    ArtifactKey(CONTROLS_TOLBE, "key_arti_teleport", &key_arti_teleport, '8', "Chaos Device", 14,
                kTolbeGame),
    ArtifactKey(CONTROLS_TOLBE, "key_arti_teleportother", &key_arti_teleportother, '7',
                "Banishment Device", 15, kTolbeGame),
    ArtifactKey(CONTROLS_TOLBE, "key_arti_egg", &key_arti_egg, '6', "Porkalator", 16, kTolbeGame),
    ArtifactKey(CONTROLS_TOLBE, "key_arti_invulnerability", &key_arti_invulnerability, '5',
                "Icon of the Defender", 17, kTolbeGame),

    // key_lookUp and key_lookDown are Pindle's second names for the look
    // keys, so its files carry both spellings with one value
    Unshown("key_jump", &key_jump, 'a', CONTROLS_PINDLE),
    Unshown("key_lookUp", &key_lookup, KEY_PGUP, CONTROLS_PINDLE),
    Unshown("key_lookDown", &key_lookdown, KEY_PGDN, CONTROLS_PINDLE),
    Unshown("key_invLeft", &key_invleft, KEY_INS, CONTROLS_PINDLE),
    Unshown("key_invRight", &key_invright, KEY_DEL, CONTROLS_PINDLE),
    ItemKey("key_useHealth", &key_usehealth, 'h', "Use health", 11),
    ItemKey("key_invquery", &key_invquery, 'q', "Query", 5),
    ItemKey("key_mission", &key_mission, 'w', "Show mission", 8),
    ItemKey("key_invPop", &key_invpop, 'z', "Show weapons", 7),
    ItemKey("key_invKey", &key_invkey, 'k', "Show keys", 9),
    ItemKey("key_invHome", &key_invhome, KEY_HOME, "Home", 3),
    ItemKey("key_invEnd", &key_invend, KEY_END, "End", 4),
    ItemKey("key_invUse", &key_invuse, KEY_ENTER, "Use", 10),
    ItemKey("key_invDrop", &key_invdrop, KEY_BACKSPACE, "Drop", 6),
    Unshown("mouseb_jump", &mousebjump, -1, CONTROLS_PINDLE),
    Unshown("joyb_jump", &joybjump, -1, CONTROLS_PINDLE),

    // players 1 to 4 on the shortcuts, as the original games had them
    Shown("key_multi_msg", &key_multi_msg, 't', CONTROLS_CHAT, CONFLICT_SHORTCUTS, "Send message",
          PLACE_CHAT, 1, chatting),
    Shown("key_multi_msgplayer1", &key_multi_msgplayer[0], 0, CONTROLS_CHAT, CONFLICT_SHORTCUTS,
          "- to player 1", PLACE_CHAT, 2, chatting),
    Shown("key_multi_msgplayer2", &key_multi_msgplayer[1], 0, CONTROLS_CHAT, CONFLICT_SHORTCUTS,
          "- to player 2", PLACE_CHAT, 3, chatting),
    Shown("key_multi_msgplayer3", &key_multi_msgplayer[2], 0, CONTROLS_CHAT, CONFLICT_SHORTCUTS,
          "- to player 3", PLACE_CHAT, 4, chatting),
    Shown("key_multi_msgplayer4", &key_multi_msgplayer[3], 0, CONTROLS_CHAT, CONFLICT_SHORTCUTS,
          "- to player 4", PLACE_CHAT, 5, chatting),
    Shown("key_multi_msgplayer5", &key_multi_msgplayer[4], 0, CONTROLS_CHAT, CONFLICT_NONE,
          "- to player 5", PLACE_CHAT, 6, kTolbeGame),
    Shown("key_multi_msgplayer6", &key_multi_msgplayer[5], 0, CONTROLS_CHAT, CONFLICT_NONE,
          "- to player 6", PLACE_CHAT, 7, kTolbeGame),
    Shown("key_multi_msgplayer7", &key_multi_msgplayer[6], 0, CONTROLS_CHAT, CONFLICT_NONE,
          "- to player 7", PLACE_CHAT, 8, kTolbeGame),
    Shown("key_multi_msgplayer8", &key_multi_msgplayer[7], 0, CONTROLS_CHAT, CONFLICT_NONE,
          "- to player 8", PLACE_CHAT, 9, kTolbeGame),
};

// Each virtual button is the own one of exactly one gamepad control, so that
// renumbering the buttons maps every one of them.
constexpr bool EachVirtualButtonOnce()
{
    // One counter for each virtual button, all starting at zero.
    int owners[NUM_VIRTUAL_BUTTONS] = {};
    for (const control_t &control : controls)
    {
        // Tested before the number is used as an index, so a number that is too large fails the
        // assertion below instead of reaching past the array.
        if (control.virtual_button >= NUM_VIRTUAL_BUTTONS)
        {
            return false;
        }
        // Rows with -1 are passed over: keys, mouse buttons and the Unshown rows. Button 8 is thus
        // counted once although "joyb_jump" appears twice in the table.
        if (control.virtual_button >= 0)
        {
            ++owners[control.virtual_button];
        }
    }
    // Comparing with exactly 1 finds gaps and duplicates alike. If the jump row were given 7
    // instead of 8, owners[7] would be 2 and owners[8] would be 0, and either one makes the result
    // false.
    return std::ranges::all_of(owners, [](int owned) { return owned == 1; });
}
// Checked while compiling. The rows use 0 to 10, so NUM_VIRTUAL_BUTTONS has to be 11; raising it
// requires a new PadButton row for each added number.
static_assert(EachVirtualButtonOnce(), "a virtual button without exactly one gamepad control");

// The games that bind each group, in the order they are bound.
constexpr struct
{
    // The order of the rows is the order of the calls. Pindle's set has to follow the base set,
    // because both bind "key_jump" and the look keys' variables and the last start value stays.
    void (*bind)(void);
    // A mask with one bit for each game, the bit's position being the mission number that
    // M_BindGameControls shifts by.
    int games;
} game_sets[] = {
    {M_BindBaseControls, kAllGames},
    {M_BindWeaponControls, kAllGames},
    {M_BindMapControls, kAllGames},
    {M_BindMenuControls, kAllGames},
    {M_BindMalvaneControls, kMalvaneGame | kTolbeGame},
    {M_BindTolbeControls, kTolbeGame},
    {M_BindPindleControls, kPindleGame},
};

// Binds the first limit rows of the set.
void BindControls(control_set_t set, size_t limit = SIZE_MAX)
{
    // Goes through the whole table, since the rows of a set need not be adjacent: "key_menu_del"
    // and "key_demo_quit" show that even kinds of row are mixed within one.
    for (const control_t &control : controls)
    {
        // The limit counts bound rows, not visited ones. At 0 nothing more is bound, and the
        // default SIZE_MAX is far beyond the table's size, so it takes the whole set.
        if (limit == 0)
        {
            return;
        }
        if (control.set == set)
        {
            // This overload overwrites the variable with the start value. Binding a set after the
            // files were loaded would therefore discard what they had set.
            M_BindIntVariable(control.name, control.variable, control.start);
            --limit;
        }
    }
}

} // namespace

// Views the static array above, so it stays valid for the whole run and its size follows the table
// when rows are added.
const std::span<const control_t> controls_table = controls;

void M_ApplyPlatformDefaults(void) {}

// Comes before M_BindPindleControls. Called after it, this would put back '/' for jump, Page Down
// for look up and Enter for the last message.
void M_BindBaseControls(void)
{
    BindControls(CONTROLS_BASE);
}

// All eight weapon keys are bound for every game, along with the previous and next weapon controls
// of keyboard, mouse and gamepad.
void M_BindWeaponControls(void)
{
    BindControls(CONTROLS_WEAPONS);
}

void M_BindMapControls(void)
{
    BindControls(CONTROLS_MAP);
}

void M_BindMenuControls(void)
{
    BindControls(CONTROLS_MENU);
}

// Serves Tolbe as well, which takes its flying and inventory keys from this set.
void M_BindMalvaneControls(void)
{
    BindControls(CONTROLS_MALVANE);
}

// Adds only the artifact keys that are Tolbe's own; flying and inventory keys come from
// M_BindMalvaneControls, which M_BindGameControls calls first.
void M_BindTolbeControls(void)
{
    BindControls(CONTROLS_TOLBE);
}

// Needs the base set bound before it, or that set's Enter would replace the value assigned here. A
// plain assignment is enough to change the start value, because the store takes as start value
// what a variable holds when M_LoadDefaults begins.
void M_BindPindleControls(void)
{
    // bound in the base group; the others get Pindle's start values here
    key_message_refresh = '/';
    // Gives jump 'a' in place of '/', the key just assigned to the last message, and gives Enter
    // to "key_invUse".
    BindControls(CONTROLS_PINDLE);
}

// For a Tolbe game this runs six of the seven sets: base, weapons, map, menu, Malvane and Tolbe.
// The chat keys are not among them and need their own call to M_BindChatControls.
void M_BindGameControls(GameMission_t mission)
{
    for (const auto &set : game_sets)
    {
        // Tests the mission's bit in the mask. A mission number whose bit is in none of the masks
        // binds nothing.
        if ((set.games & (1 << mission)) != 0)
        {
            set.bind();
        }
    }
}

// With 4 players the limit is 5, which binds the general key and those of players 1 to 4; with 0
// only the general key is bound. Counts above 8 are cut to 8, giving 9 rows, which is all the chat
// set has.
void M_BindChatControls(unsigned int num_players)
{
    // "key_multi_msg", then one key for each player
    BindControls(CONTROLS_CHAT, 1 + std::min(num_players, 8u));
}
