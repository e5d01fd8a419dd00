#ifndef M_CONTROLS_H
#define M_CONTROLS_H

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

// Adjusts defaults for the platform before binding (nothing to do here).
void M_ApplyPlatformDefaults(void);

// Bind one group of controls to their configuration variables. Every game
// binds the base, weapon, map and menu groups.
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

// Binds "key_multi_msg" and the chat keys of players 1 to num_players.
void M_BindChatControls(unsigned int num_players);

#endif
