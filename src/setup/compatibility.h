#ifndef COMPATIBILITY_H
#define COMPATIBILITY_H

// The compatibility settings: the save game and demo limits of the original
// executables, and the engine's own feature settings (the "pelmy_" keys of
// the extra file), which setup binds only so that a save keeps them.

// The engine's feature settings; each field x is the key "pelmy_x".
typedef struct
{
    int automapoverlay;
    int automaprotate;
    int automapstats;
    int bobfactor;
    int brightmaps;
    int centerweapon;
    int coloredblood;
    int coloredhud;
    int crosshair;
    int crosshairhealth;
    int crosshairtarget;
    int crosshairtype;
    int demotimer;
    int demotimerdir;
    int demobar;
    int extautomap;
    int extsaveg;
    int flipcorpses;
    int freeaim;
    int freelook;
    int hires;
    int jump;
    int leveltime;
    int mouselook;
    int neghealth;
    int overunder;
    int pitch;
    int playercoords;
    int recoil;
    int secretmessage;
    int smoothlight;
    int smoothscaling;
    int soundfix;
    int soundfull;
    int soundmono;
    int translucency;
    int uncapped;
    int vsync;
    int weaponsquat;
    int widescreen;
} pelmy_t;

extern pelmy_t pelmy_s;

// Flags: keep the limits of the original executables.
extern int vanilla_savegame_limit;
extern int vanilla_demo_limit;

// Binds this window's settings for the selected game.
void BindCompatibilityVariables(void);

// Signal callback: opens the window, or for a game whose settings live in
// its own menu, a message that says so.
void CompatibilitySettings(void *widget, void *user_data);

#endif
