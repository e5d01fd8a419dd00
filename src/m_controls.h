#ifndef M_CONTROLS_H
#define M_CONTROLS_H

#include <span>

#include "d_mode.h"

// The game controls: keys hold key codes of the toolkit (0: no key), mouse
// and gamepad controls button numbers (-1: no button). Binding a group
// gives its controls their start values.

extern int key_right;
extern int key_left;
extern int key_up;
extern int key_alt_up;
extern int key_down;
extern int key_alt_down;
extern int key_strafeleft;
extern int key_alt_strafeleft;
extern int key_straferight;
extern int key_alt_straferight;
extern int key_fire;
extern int key_use;
extern int key_strafe;
extern int key_speed;
extern int key_jump;

extern int key_flyup;
extern int key_flydown;
extern int key_flycenter;
extern int key_lookup;
extern int key_lookdown;
extern int key_lookcenter;
extern int key_invleft;
extern int key_invright;
extern int key_useartifact;

extern int key_usehealth;
extern int key_invquery;
extern int key_mission;
extern int key_invpop;
extern int key_invkey;
extern int key_invhome;
extern int key_invend;
extern int key_invuse;
extern int key_invdrop;

extern int key_message_refresh;
extern int key_pause;

extern int key_multi_msg;
extern int key_multi_msgplayer[8];

extern int key_weapon1;
extern int key_weapon2;
extern int key_weapon3;
extern int key_weapon4;
extern int key_weapon5;
extern int key_weapon6;
extern int key_weapon7;
extern int key_weapon8;
extern int key_prevweapon;
extern int key_nextweapon;

extern int key_arti_quartz;
extern int key_arti_urn;
extern int key_arti_bomb;
extern int key_arti_tome;
extern int key_arti_ring;
extern int key_arti_chaosdevice;
extern int key_arti_shadowsphere;
extern int key_arti_wings;
extern int key_arti_torch;

extern int key_arti_all;
extern int key_arti_health;
extern int key_arti_poisonbag;
extern int key_arti_blastradius;
extern int key_arti_teleport;
extern int key_arti_teleportother;
extern int key_arti_egg;
extern int key_arti_invulnerability;

extern int key_demo_quit;
extern int key_spy;

extern int key_map_north;
extern int key_map_south;
extern int key_map_east;
extern int key_map_west;
extern int key_map_zoomin;
extern int key_map_zoomout;
extern int key_map_toggle;
extern int key_map_maxzoom;
extern int key_map_follow;
extern int key_map_grid;
extern int key_map_mark;
extern int key_map_clearmark;
extern int key_map_overlay;
extern int key_map_rotate;

extern int key_menu_activate;
extern int key_menu_up;
extern int key_menu_down;
extern int key_menu_left;
extern int key_menu_right;
extern int key_menu_back;
extern int key_menu_forward;
extern int key_menu_confirm;
extern int key_menu_abort;
extern int key_menu_help;
extern int key_menu_save;
extern int key_menu_load;
extern int key_menu_volume;
extern int key_menu_detail;
extern int key_menu_qsave;
extern int key_menu_endgame;
extern int key_menu_messages;
extern int key_menu_qload;
extern int key_menu_quit;
extern int key_menu_gamma;
extern int key_menu_incscreen;
extern int key_menu_decscreen;
extern int key_menu_screenshot;
extern int key_menu_cleanscreenshot;
extern int key_menu_del;
extern int key_menu_nextlevel;
extern int key_menu_reloadlevel;

extern int key_reverse;
extern int key_toggleautorun;
extern int key_togglenovert;

extern int mousebfire;
extern int mousebstrafe;
extern int mousebforward;
extern int mousebjump;
extern int mousebstrafeleft;
extern int mousebstraferight;
extern int mousebbackward;
extern int mousebuse;
extern int mousebmouselook;
extern int mousebreverse;
extern int mousebprevweapon;
extern int mousebnextweapon;
extern int mousebinvleft;
extern int mousebinvright;

extern int joybfire;
extern int joybstrafe;
extern int joybuse;
extern int joybspeed; // 20 or more: always run
extern int joybjump;
extern int joybstrafeleft;
extern int joybstraferight;
extern int joybprevweapon;
extern int joybnextweapon;
extern int joybmenu;
extern int joybautomap;

// "Double click acts as use".
extern int dclick_use;

// The binder that binds a control (M_Bind*Controls), which also decides
// which games have it in their configuration files.
typedef enum
{
    CONTROLS_BASE,
    CONTROLS_WEAPONS,
    CONTROLS_MAP,
    CONTROLS_MENU,
    CONTROLS_MALVANE,
    CONTROLS_TOLBE,
    CONTROLS_PINDLE,
    CONTROLS_CHAT,
} control_set_t;

// The controls among which a key or button may be bound only once.
// Controls in no group never clear others and are never cleared.
typedef enum
{
    CONFLICT_NONE,
    CONFLICT_GAME,      // the keys used while playing
    CONFLICT_MENU_NAV,  // moving through the menus
    CONFLICT_SHORTCUTS, // menu shortcuts, messages and chat
    CONFLICT_MAP,       // the automap
    CONFLICT_MOUSE,     // every mouse button
} conflict_group_t;

// The part of a setup window that shows a control.
typedef enum
{
    PLACE_NONE, // no window shows it
    // "Keyboard configuration"
    PLACE_MOVEMENT,
    PLACE_ACTION,
    // "Extra keyboard controls"
    PLACE_VIEW,
    PLACE_ALT_MOVEMENT,
    PLACE_FLYING,
    PLACE_INVENTORY,
    PLACE_ARTIFACTS,
    PLACE_WEAPONS,
    // "Other keys"
    PLACE_MENU_NAV,
    PLACE_SHORTCUTS,
    PLACE_MAP,
    PLACE_CHAT,
    // "Mouse configuration" and "Additional mouse buttons"
    PLACE_MOUSE_MAIN,
    PLACE_MOUSE_EXTRA,
    // "Gamepad/Joystick configuration"
    PLACE_GAMEPAD,
} control_place_t;

// How many virtual buttons the gamepad controls have: each gamepad control
// holds one of them (or -1), and the configuration files map each to a
// physical button of the controller.
constexpr int NUM_VIRTUAL_BUTTONS = 11;

// Mission masks of the games.
constexpr int kGorvGame = 1 << gorv;
constexpr int kMalvaneGame = 1 << malvane;
constexpr int kTolbeGame = 1 << tolbe;
constexpr int kPindleGame = 1 << pindle;
constexpr int kAllGames = kGorvGame | kMalvaneGame | kTolbeGame | kPindleGame;

// One binding of a control: a name in the configuration files and the
// program variable it holds, with its start value and how the setup
// windows show it. A variable bound under a second name (Pindle's
// spellings) has a row for each name; only the first one is shown.
typedef struct
{
    const char *name;
    int *variable;
    int start;
    control_set_t set;
    conflict_group_t group;
    const char *caption; // null: shown in no window; "- " continues the one above
    control_place_t place;
    int slot;          // the order within its place
    int shown_in;      // mission mask of the games whose windows show it
    bool engine_added; // captioned " [*]" where the engine adds it to the game
    // a gamepad control's own virtual button, the one it takes when the
    // buttons are renumbered (0 to NUM_VIRTUAL_BUTTONS - 1, each once); -1
    // for every other row
    int virtual_button;
} control_t;

// Every control, in the order of binding.
extern const std::span<const control_t> controls_table;

// Adjusts defaults for the platform before binding (nothing to do here).
void M_ApplyPlatformDefaults(void);

// Bind one group of controls to their configuration variables, in table
// order.
void M_BindBaseControls(void);
void M_BindWeaponControls(void);
void M_BindMapControls(void);
void M_BindMenuControls(void);

// Malvane and Tolbe.
void M_BindMalvaneControls(void);

// Tolbe only.
void M_BindTolbeControls(void);

// Pindle only; first gives six shared controls Pindle's own defaults.
void M_BindPindleControls(void);

// Binds the groups of controls that the game has, in the order above:
// every game the base, weapon, map and menu groups.
void M_BindGameControls(GameMission_t mission);

// Binds "key_multi_msg" and the chat keys of players 1 to num_players
// (at most 8).
void M_BindChatControls(unsigned int num_players);

#endif
