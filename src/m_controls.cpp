#include "m_controls.h"

#include <span>

#include "m_config.h"
#include "m_misc.h"
#include "txt_keys.h"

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
int key_jump;

int key_flyup;
int key_flydown;
int key_flycenter;
int key_lookup;
int key_lookdown;
int key_lookcenter;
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

int key_message_refresh;
int key_pause;

int key_multi_msg;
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

int dclick_use;

namespace
{

struct control_binding_t
{
    const char *name;
    int *location;
    int start;
};

constexpr control_binding_t base_controls[] = {
    {"key_right", &key_right, KEY_RIGHTARROW},
    {"key_left", &key_left, KEY_LEFTARROW},
    {"key_up", &key_up, KEY_UPARROW},
    {"key_alt_up", &key_alt_up, 'w'},
    {"key_down", &key_down, KEY_DOWNARROW},
    {"key_alt_down", &key_alt_down, 's'},
    {"key_strafeleft", &key_strafeleft, ','},
    {"key_alt_strafeleft", &key_alt_strafeleft, 'a'},
    {"key_straferight", &key_straferight, '.'},
    {"key_alt_straferight", &key_alt_straferight, 'd'},
    {"key_fire", &key_fire, KEY_RCTRL},
    {"key_use", &key_use, ' '},
    {"key_strafe", &key_strafe, KEY_RALT},
    {"key_speed", &key_speed, KEY_RSHIFT},
    {"mouseb_fire", &mousebfire, 0},
    {"mouseb_strafe", &mousebstrafe, 1},
    {"mouseb_forward", &mousebforward, 2},
    {"joyb_fire", &joybfire, 0},
    {"joyb_strafe", &joybstrafe, 1},
    {"joyb_use", &joybuse, 3},
    {"joyb_speed", &joybspeed, 2},
    {"joyb_menu_activate", &joybmenu, -1},
    {"joyb_toggle_automap", &joybautomap, -1},
    {"joyb_strafeleft", &joybstrafeleft, -1},
    {"joyb_straferight", &joybstraferight, -1},
    {"mouseb_strafeleft", &mousebstrafeleft, -1},
    {"mouseb_straferight", &mousebstraferight, -1},
    {"mouseb_use", &mousebuse, -1},
    {"mouseb_backward", &mousebbackward, -1},
    {"dclick_use", &dclick_use, 1},
    {"key_pause", &key_pause, KEY_PAUSE},
    {"key_message_refresh", &key_message_refresh, KEY_ENTER},
    {"key_lookup", &key_lookup, KEY_PGDN},
    {"key_lookdown", &key_lookdown, KEY_DEL},
    {"key_lookcenter", &key_lookcenter, KEY_END},
    {"key_jump", &key_jump, '/'},
    {"mouseb_jump", &mousebjump, -1},
    {"joyb_jump", &joybjump, -1},
    {"mouseb_mouselook", &mousebmouselook, -1},
    {"mouseb_reverse", &mousebreverse, -1},
    {"key_reverse", &key_reverse, 0},
    {"key_toggleautorun", &key_toggleautorun, KEY_CAPSLOCK},
    {"key_togglenovert", &key_togglenovert, 0},
};

constexpr control_binding_t weapon_controls[] = {
    {"key_weapon1", &key_weapon1, '1'},          {"key_weapon2", &key_weapon2, '2'},
    {"key_weapon3", &key_weapon3, '3'},          {"key_weapon4", &key_weapon4, '4'},
    {"key_weapon5", &key_weapon5, '5'},          {"key_weapon6", &key_weapon6, '6'},
    {"key_weapon7", &key_weapon7, '7'},          {"key_weapon8", &key_weapon8, '8'},
    {"key_prevweapon", &key_prevweapon, 0},      {"key_nextweapon", &key_nextweapon, 0},
    {"joyb_prevweapon", &joybprevweapon, -1},    {"joyb_nextweapon", &joybnextweapon, -1},
    {"mouseb_prevweapon", &mousebprevweapon, 4}, {"mouseb_nextweapon", &mousebnextweapon, 3},
};

constexpr control_binding_t map_controls[] = {
    {"key_map_north", &key_map_north, KEY_UPARROW},
    {"key_map_south", &key_map_south, KEY_DOWNARROW},
    {"key_map_east", &key_map_east, KEY_RIGHTARROW},
    {"key_map_west", &key_map_west, KEY_LEFTARROW},
    {"key_map_zoomin", &key_map_zoomin, '='},
    {"key_map_zoomout", &key_map_zoomout, '-'},
    {"key_map_toggle", &key_map_toggle, KEY_TAB},
    {"key_map_maxzoom", &key_map_maxzoom, '0'},
    {"key_map_follow", &key_map_follow, 'f'},
    {"key_map_grid", &key_map_grid, 'g'},
    {"key_map_mark", &key_map_mark, 'm'},
    {"key_map_clearmark", &key_map_clearmark, 'c'},
    {"key_map_overlay", &key_map_overlay, 'o'},
    {"key_map_rotate", &key_map_rotate, 'r'},
};

constexpr control_binding_t menu_controls[] = {
    {"key_menu_activate", &key_menu_activate, KEY_ESCAPE},
    {"key_menu_up", &key_menu_up, KEY_UPARROW},
    {"key_menu_down", &key_menu_down, KEY_DOWNARROW},
    {"key_menu_left", &key_menu_left, KEY_LEFTARROW},
    {"key_menu_right", &key_menu_right, KEY_RIGHTARROW},
    {"key_menu_back", &key_menu_back, KEY_BACKSPACE},
    {"key_menu_forward", &key_menu_forward, KEY_ENTER},
    {"key_menu_confirm", &key_menu_confirm, 'y'},
    {"key_menu_abort", &key_menu_abort, 'n'},
    {"key_menu_help", &key_menu_help, KEY_F1},
    {"key_menu_save", &key_menu_save, KEY_F2},
    {"key_menu_load", &key_menu_load, KEY_F3},
    {"key_menu_volume", &key_menu_volume, KEY_F4},
    {"key_menu_detail", &key_menu_detail, KEY_F5},
    {"key_menu_qsave", &key_menu_qsave, KEY_F6},
    {"key_menu_endgame", &key_menu_endgame, KEY_F7},
    {"key_menu_messages", &key_menu_messages, KEY_F8},
    {"key_menu_qload", &key_menu_qload, KEY_F9},
    {"key_menu_quit", &key_menu_quit, KEY_F10},
    {"key_menu_gamma", &key_menu_gamma, KEY_F11},
    {"key_menu_incscreen", &key_menu_incscreen, '='},
    {"key_menu_decscreen", &key_menu_decscreen, '-'},
    {"key_menu_screenshot", &key_menu_screenshot, 0},
    {"key_menu_cleanscreenshot", &key_menu_cleanscreenshot, 0},
    {"key_menu_del", &key_menu_del, KEY_DEL},
    {"key_demo_quit", &key_demo_quit, 'q'},
    {"key_spy", &key_spy, KEY_F12},
    {"key_menu_nextlevel", &key_menu_nextlevel, 0},
    {"key_menu_reloadlevel", &key_menu_reloadlevel, 0},
};

constexpr control_binding_t malvane_controls[] = {
    {"key_flyup", &key_flyup, KEY_PGUP},
    {"key_flydown", &key_flydown, KEY_INS},
    {"key_flycenter", &key_flycenter, KEY_HOME},
    {"key_invleft", &key_invleft, '['},
    {"key_invright", &key_invright, ']'},
    {"key_useartifact", &key_useartifact, KEY_ENTER},
    {"mouseb_invleft", &mousebinvleft, -1},
    {"mouseb_invright", &mousebinvright, -1},
    {"key_arti_quartz", &key_arti_quartz, 0},
    {"key_arti_urn", &key_arti_urn, 0},
    {"key_arti_bomb", &key_arti_bomb, 0},
    {"key_arti_tome", &key_arti_tome, KEY_BACKSPACE},
    {"key_arti_ring", &key_arti_ring, 0},
    {"key_arti_chaosdevice", &key_arti_chaosdevice, 0},
    {"key_arti_shadowsphere", &key_arti_shadowsphere, 0},
    {"key_arti_wings", &key_arti_wings, 0},
    {"key_arti_torch", &key_arti_torch, 0},
};

constexpr control_binding_t tolbe_controls[] = {
    {"key_arti_all", &key_arti_all, KEY_BACKSPACE},
    {"key_arti_health", &key_arti_health, '\\'},
    {"key_arti_poisonbag", &key_arti_poisonbag, '0'},
    {"key_arti_blastradius", &key_arti_blastradius, '9'},
    {"key_arti_teleport", &key_arti_teleport, '8'},
    {"key_arti_teleportother", &key_arti_teleportother, '7'},
    {"key_arti_egg", &key_arti_egg, '6'},
    {"key_arti_invulnerability", &key_arti_invulnerability, '5'},
};

// key_lookUp and key_lookDown are Pindle's second names for the look keys,
// so its files carry both spellings with one value.
constexpr control_binding_t pindle_controls[] = {
    {"key_jump", &key_jump, 'a'},
    {"key_lookUp", &key_lookup, KEY_PGUP},
    {"key_lookDown", &key_lookdown, KEY_PGDN},
    {"key_invLeft", &key_invleft, KEY_INS},
    {"key_invRight", &key_invright, KEY_DEL},
    {"key_useHealth", &key_usehealth, 'h'},
    {"key_invquery", &key_invquery, 'q'},
    {"key_mission", &key_mission, 'w'},
    {"key_invPop", &key_invpop, 'z'},
    {"key_invKey", &key_invkey, 'k'},
    {"key_invHome", &key_invhome, KEY_HOME},
    {"key_invEnd", &key_invend, KEY_END},
    {"key_invUse", &key_invuse, KEY_ENTER},
    {"key_invDrop", &key_invdrop, KEY_BACKSPACE},
    {"mouseb_jump", &mousebjump, -1},
    {"joyb_jump", &joybjump, -1},
};

void BindControls(std::span<const control_binding_t> controls)
{
    for (const control_binding_t &control : controls)
    {
        M_BindIntVariable(control.name, control.location, control.start);
    }
}

} // namespace

void M_ApplyPlatformDefaults(void) {}

void M_BindBaseControls(void)
{
    BindControls(base_controls);
}

void M_BindWeaponControls(void)
{
    BindControls(weapon_controls);
}

void M_BindMapControls(void)
{
    BindControls(map_controls);
}

void M_BindMenuControls(void)
{
    BindControls(menu_controls);
}

void M_BindMalvaneControls(void)
{
    BindControls(malvane_controls);
}

void M_BindTolbeControls(void)
{
    BindControls(tolbe_controls);
}

void M_BindPindleControls(void)
{
    // bound in the base group; the others get Pindle's start values here
    key_message_refresh = '/';
    BindControls(pindle_controls);
}

void M_BindChatControls(unsigned int num_players)
{
    M_BindIntVariable("key_multi_msg", &key_multi_msg, 't');

    for (unsigned int i = 0; i < num_players; ++i)
    {
        char name[32];
        M_snprintf(name, sizeof(name), "key_multi_msgplayer%u", i + 1);
        M_BindIntVariable(name, &key_multi_msgplayer[i], 0);
    }
}
