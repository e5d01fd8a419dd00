#include "m_controls.h"

#include <span>

#include "m_config.h"
#include "m_misc.h"
#include "txt_keys.h"

int key_right = KEY_RIGHTARROW;
int key_left = KEY_LEFTARROW;
int key_up = KEY_UPARROW;
int key_alt_up = 'w';
int key_down = KEY_DOWNARROW;
int key_alt_down = 's';
int key_strafeleft = ',';
int key_alt_strafeleft = 'a';
int key_straferight = '.';
int key_alt_straferight = 'd';
int key_fire = KEY_RCTRL;
int key_use = ' ';
int key_strafe = KEY_RALT;
int key_speed = KEY_RSHIFT;
int key_jump = '/';

int key_flyup = KEY_PGUP;
int key_flydown = KEY_INS;
int key_flycenter = KEY_HOME;
int key_lookup = KEY_PGDN;
int key_lookdown = KEY_DEL;
int key_lookcenter = KEY_END;
int key_invleft = '[';
int key_invright = ']';
int key_useartifact = KEY_ENTER;

int key_usehealth = 'h';
int key_invquery = 'q';
int key_mission = 'w';
int key_invpop = 'z';
int key_invkey = 'k';
int key_invhome = KEY_HOME;
int key_invend = KEY_END;
int key_invuse = KEY_ENTER;
int key_invdrop = KEY_BACKSPACE;

int key_message_refresh = KEY_ENTER;
int key_pause = KEY_PAUSE;

int key_multi_msg = 't';
int key_multi_msgplayer[8];

int key_weapon1 = '1';
int key_weapon2 = '2';
int key_weapon3 = '3';
int key_weapon4 = '4';
int key_weapon5 = '5';
int key_weapon6 = '6';
int key_weapon7 = '7';
int key_weapon8 = '8';
int key_prevweapon = 0;
int key_nextweapon = 0;

int key_arti_quartz = 0;
int key_arti_urn = 0;
int key_arti_bomb = 0;
int key_arti_tome = KEY_BACKSPACE;
int key_arti_ring = 0;
int key_arti_chaosdevice = 0;
int key_arti_shadowsphere = 0;
int key_arti_wings = 0;
int key_arti_torch = 0;

int key_arti_all = KEY_BACKSPACE;
int key_arti_health = '\\';
int key_arti_poisonbag = '0';
int key_arti_blastradius = '9';
int key_arti_teleport = '8';
int key_arti_teleportother = '7';
int key_arti_egg = '6';
int key_arti_invulnerability = '5';

int key_demo_quit = 'q';
int key_spy = KEY_F12;

int key_map_north = KEY_UPARROW;
int key_map_south = KEY_DOWNARROW;
int key_map_east = KEY_RIGHTARROW;
int key_map_west = KEY_LEFTARROW;
int key_map_zoomin = '=';
int key_map_zoomout = '-';
int key_map_toggle = KEY_TAB;
int key_map_maxzoom = '0';
int key_map_follow = 'f';
int key_map_grid = 'g';
int key_map_mark = 'm';
int key_map_clearmark = 'c';
int key_map_overlay = 'o';
int key_map_rotate = 'r';

int key_menu_activate = KEY_ESCAPE;
int key_menu_up = KEY_UPARROW;
int key_menu_down = KEY_DOWNARROW;
int key_menu_left = KEY_LEFTARROW;
int key_menu_right = KEY_RIGHTARROW;
int key_menu_back = KEY_BACKSPACE;
int key_menu_forward = KEY_ENTER;
int key_menu_confirm = 'y';
int key_menu_abort = 'n';
int key_menu_help = KEY_F1;
int key_menu_save = KEY_F2;
int key_menu_load = KEY_F3;
int key_menu_volume = KEY_F4;
int key_menu_detail = KEY_F5;
int key_menu_qsave = KEY_F6;
int key_menu_endgame = KEY_F7;
int key_menu_messages = KEY_F8;
int key_menu_qload = KEY_F9;
int key_menu_quit = KEY_F10;
int key_menu_gamma = KEY_F11;
int key_menu_incscreen = '=';
int key_menu_decscreen = '-';
int key_menu_screenshot = 0;
int key_menu_cleanscreenshot = 0;
int key_menu_del = KEY_DEL;
int key_menu_nextlevel = 0;
int key_menu_reloadlevel = 0;

int key_reverse = 0;
int key_toggleautorun = KEY_CAPSLOCK;
int key_togglenovert = 0;

int mousebfire = 0;
int mousebstrafe = 1;
int mousebforward = 2;
int mousebjump = -1;
int mousebstrafeleft = -1;
int mousebstraferight = -1;
int mousebbackward = -1;
int mousebuse = -1;
int mousebmouselook = -1;
int mousebreverse = -1;
int mousebprevweapon = 4;
int mousebnextweapon = 3;
int mousebinvleft = -1;
int mousebinvright = -1;

int joybfire = 0;
int joybstrafe = 1;
int joybuse = 3;
int joybspeed = 2;
int joybjump = -1;
int joybstrafeleft = -1;
int joybstraferight = -1;
int joybprevweapon = -1;
int joybnextweapon = -1;
int joybmenu = -1;
int joybautomap = -1;

int dclick_use = 1;

namespace
{

struct control_binding_t
{
    const char *name;
    int *location;
};

constexpr control_binding_t base_controls[] = {
    {"key_right", &key_right},
    {"key_left", &key_left},
    {"key_up", &key_up},
    {"key_alt_up", &key_alt_up},
    {"key_down", &key_down},
    {"key_alt_down", &key_alt_down},
    {"key_strafeleft", &key_strafeleft},
    {"key_alt_strafeleft", &key_alt_strafeleft},
    {"key_straferight", &key_straferight},
    {"key_alt_straferight", &key_alt_straferight},
    {"key_fire", &key_fire},
    {"key_use", &key_use},
    {"key_strafe", &key_strafe},
    {"key_speed", &key_speed},
    {"mouseb_fire", &mousebfire},
    {"mouseb_strafe", &mousebstrafe},
    {"mouseb_forward", &mousebforward},
    {"joyb_fire", &joybfire},
    {"joyb_strafe", &joybstrafe},
    {"joyb_use", &joybuse},
    {"joyb_speed", &joybspeed},
    {"joyb_menu_activate", &joybmenu},
    {"joyb_toggle_automap", &joybautomap},
    {"joyb_strafeleft", &joybstrafeleft},
    {"joyb_straferight", &joybstraferight},
    {"mouseb_strafeleft", &mousebstrafeleft},
    {"mouseb_straferight", &mousebstraferight},
    {"mouseb_use", &mousebuse},
    {"mouseb_backward", &mousebbackward},
    {"dclick_use", &dclick_use},
    {"key_pause", &key_pause},
    {"key_message_refresh", &key_message_refresh},
    {"key_lookup", &key_lookup},
    {"key_lookdown", &key_lookdown},
    {"key_lookcenter", &key_lookcenter},
    {"key_jump", &key_jump},
    {"mouseb_jump", &mousebjump},
    {"joyb_jump", &joybjump},
    {"mouseb_mouselook", &mousebmouselook},
    {"mouseb_reverse", &mousebreverse},
    {"key_reverse", &key_reverse},
    {"key_toggleautorun", &key_toggleautorun},
    {"key_togglenovert", &key_togglenovert},
};

constexpr control_binding_t weapon_controls[] = {
    {"key_weapon1", &key_weapon1},
    {"key_weapon2", &key_weapon2},
    {"key_weapon3", &key_weapon3},
    {"key_weapon4", &key_weapon4},
    {"key_weapon5", &key_weapon5},
    {"key_weapon6", &key_weapon6},
    {"key_weapon7", &key_weapon7},
    {"key_weapon8", &key_weapon8},
    {"key_prevweapon", &key_prevweapon},
    {"key_nextweapon", &key_nextweapon},
    {"joyb_prevweapon", &joybprevweapon},
    {"joyb_nextweapon", &joybnextweapon},
    {"mouseb_prevweapon", &mousebprevweapon},
    {"mouseb_nextweapon", &mousebnextweapon},
};

constexpr control_binding_t map_controls[] = {
    {"key_map_north", &key_map_north},     {"key_map_south", &key_map_south},
    {"key_map_east", &key_map_east},       {"key_map_west", &key_map_west},
    {"key_map_zoomin", &key_map_zoomin},   {"key_map_zoomout", &key_map_zoomout},
    {"key_map_toggle", &key_map_toggle},   {"key_map_maxzoom", &key_map_maxzoom},
    {"key_map_follow", &key_map_follow},   {"key_map_grid", &key_map_grid},
    {"key_map_mark", &key_map_mark},       {"key_map_clearmark", &key_map_clearmark},
    {"key_map_overlay", &key_map_overlay}, {"key_map_rotate", &key_map_rotate},
};

constexpr control_binding_t menu_controls[] = {
    {"key_menu_activate", &key_menu_activate},
    {"key_menu_up", &key_menu_up},
    {"key_menu_down", &key_menu_down},
    {"key_menu_left", &key_menu_left},
    {"key_menu_right", &key_menu_right},
    {"key_menu_back", &key_menu_back},
    {"key_menu_forward", &key_menu_forward},
    {"key_menu_confirm", &key_menu_confirm},
    {"key_menu_abort", &key_menu_abort},
    {"key_menu_help", &key_menu_help},
    {"key_menu_save", &key_menu_save},
    {"key_menu_load", &key_menu_load},
    {"key_menu_volume", &key_menu_volume},
    {"key_menu_detail", &key_menu_detail},
    {"key_menu_qsave", &key_menu_qsave},
    {"key_menu_endgame", &key_menu_endgame},
    {"key_menu_messages", &key_menu_messages},
    {"key_menu_qload", &key_menu_qload},
    {"key_menu_quit", &key_menu_quit},
    {"key_menu_gamma", &key_menu_gamma},
    {"key_menu_incscreen", &key_menu_incscreen},
    {"key_menu_decscreen", &key_menu_decscreen},
    {"key_menu_screenshot", &key_menu_screenshot},
    {"key_menu_cleanscreenshot", &key_menu_cleanscreenshot},
    {"key_menu_del", &key_menu_del},
    {"key_demo_quit", &key_demo_quit},
    {"key_spy", &key_spy},
    {"key_menu_nextlevel", &key_menu_nextlevel},
    {"key_menu_reloadlevel", &key_menu_reloadlevel},
};

constexpr control_binding_t malvane_controls[] = {
    {"key_flyup", &key_flyup},
    {"key_flydown", &key_flydown},
    {"key_flycenter", &key_flycenter},
    {"key_invleft", &key_invleft},
    {"key_invright", &key_invright},
    {"key_useartifact", &key_useartifact},
    {"mouseb_invleft", &mousebinvleft},
    {"mouseb_invright", &mousebinvright},
    {"key_arti_quartz", &key_arti_quartz},
    {"key_arti_urn", &key_arti_urn},
    {"key_arti_bomb", &key_arti_bomb},
    {"key_arti_tome", &key_arti_tome},
    {"key_arti_ring", &key_arti_ring},
    {"key_arti_chaosdevice", &key_arti_chaosdevice},
    {"key_arti_shadowsphere", &key_arti_shadowsphere},
    {"key_arti_wings", &key_arti_wings},
    {"key_arti_torch", &key_arti_torch},
};

constexpr control_binding_t tolbe_controls[] = {
    {"key_arti_all", &key_arti_all},
    {"key_arti_health", &key_arti_health},
    {"key_arti_poisonbag", &key_arti_poisonbag},
    {"key_arti_blastradius", &key_arti_blastradius},
    {"key_arti_teleport", &key_arti_teleport},
    {"key_arti_teleportother", &key_arti_teleportother},
    {"key_arti_egg", &key_arti_egg},
    {"key_arti_invulnerability", &key_arti_invulnerability},
};

// key_lookUp and key_lookDown are Pindle's second names for the look keys,
// so its files carry both spellings with one value.
constexpr control_binding_t pindle_controls[] = {
    {"key_jump", &key_jump},         {"key_lookUp", &key_lookup},
    {"key_lookDown", &key_lookdown}, {"key_invLeft", &key_invleft},
    {"key_invRight", &key_invright}, {"key_useHealth", &key_usehealth},
    {"key_invquery", &key_invquery}, {"key_mission", &key_mission},
    {"key_invPop", &key_invpop},     {"key_invKey", &key_invkey},
    {"key_invHome", &key_invhome},   {"key_invEnd", &key_invend},
    {"key_invUse", &key_invuse},     {"key_invDrop", &key_invdrop},
    {"mouseb_jump", &mousebjump},    {"joyb_jump", &joybjump},
};

void BindControls(std::span<const control_binding_t> controls)
{
    for (const control_binding_t &control : controls)
    {
        M_BindIntVariable(control.name, control.location);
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
    key_message_refresh = '/';
    key_jump = 'a';
    key_lookup = KEY_PGUP;
    key_lookdown = KEY_PGDN;
    key_invleft = KEY_INS;
    key_invright = KEY_DEL;

    BindControls(pindle_controls);
}

void M_BindChatControls(unsigned int num_players)
{
    M_BindIntVariable("key_multi_msg", &key_multi_msg);

    for (unsigned int i = 0; i < num_players; ++i)
    {
        char name[32];
        M_snprintf(name, sizeof(name), "key_multi_msgplayer%u", i + 1);
        M_BindIntVariable(name, &key_multi_msgplayer[i]);
    }
}
