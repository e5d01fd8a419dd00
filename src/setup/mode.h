#ifndef MODE_H
#define MODE_H

#include <span>

#include "d_iwad.h"
#include "d_mode.h"

// The game being configured: which of the four it is, chosen from the
// command line, from setup's own file name or in the "Select game" dialog;
// its executable, title and installed main data files; the binding of every
// configuration variable and the loading of the game's two configuration
// files; and the few settings that belong to no settings window.

// The game being configured; gorv until a game is selected.
extern GameMission_t gamemission;

// The number of skill levels of every game, from the easiest.
constexpr int kNumSkills = 5;

// How many of the engine's feature settings (the "pelmy_" keys) a game has.
typedef enum
{
    PELMY_SETTINGS_NONE,
    PELMY_SETTINGS_SHARED, // the few that Malvane has as well
    PELMY_SETTINGS_ALL,
} pelmy_settings_t;

// The profile of one game setup can configure: what it is called, its files,
// and the facts on which the windows differ between the games. Windows read
// these fields rather than asking which game it is.
typedef struct
{
    const char *label; // shown to the user, and the game's title
    GameMission_t mission;
    int mask;                        // missions whose main data files count for it
    const char *name;                // the value of "-game", and part of setup's file name
    const char *config_file;         // base name of the main configuration file
    const char *extra_config_file;   // base name of the extra configuration file
    const char *executable;          // the game's executable, next to setup
    const char *launch_label;        // the main menu's button that saves and launches
    const char *compatibility_label; // the main menu's button to the compatibility window
    // the character classes a player picks from; empty when the game has none
    std::span<const char *const> classes;
    // kNumSkills names per class, or one table when the game has no classes
    std::span<const char *const *const> skills;
    // the game types a server offers, co-operative first
    std::span<const char *const> game_types;
    // the game types are Pindle's, on pindle_altdeath rather than deathmatch
    bool altdeath_game_types;
    // offered when none of the game's main data files is installed
    iwad_t fallback_iwad;
    // display: the game's own start-up screen, its end screen, the disk icon
    bool graphical_startup;
    bool show_engorv;
    bool show_diskicon;
    // sound: PC speaker effects; voices with their volume and text instead
    // of pitch-shifted sounds; start volumes and pitch shifting
    bool pc_speaker;
    bool voices;
    int sfx_volume;
    int music_volume;
    int pitch_shift;
    // compatibility: the original executables' limits (without them, the
    // settings are the game's own menu's); the feature settings it has
    bool vanilla_limits;
    pelmy_settings_t pelmy_settings;
    // keyboard and mouse: the engine's own controls (separate horizontal
    // and vertical mouse settings; jumping and looking, which it adds, are
    // captioned "[*]"); which controls a game has is the control table's
    bool engine_controls;
    // the chat keys bound for the game (M_BindChatControls), with their
    // defaults, player 1 first, one for each player they reach; empty when
    // it binds none
    std::span<const int> chat_keys;
    // settings without a window (BindMiscVariables): the names under which
    // the game saves showMessages and screenblocks (null: it has none);
    // whether it keeps detailLevel; the data file whose save folder is
    // savedir (null: no savedir), with the folder to use when the store
    // has none; and the menu background, nickname and serial port that the
    // game's original setup program kept
    const char *show_messages_key;
    const char *screen_size_key;
    bool detail_level;
    const char *savedir_iwad;
    const char *savedir_fallback;
    bool original_setup_settings;
} mission_config_t;

// The profile of the selected game; Gorv's until one is selected.
const mission_config_t *GetMissionConfig(void);

// Settings without a window of their own (bound by BindMiscVariables).
extern int detailLevel;
extern int showMessages;
extern int screenblocks;
extern char *savedir;
extern char *back_flat;
extern char *nickname;
extern int comport;

// Run once the game is known.
typedef void (*GameSelectedFunc)(void);

// Selects the game: "-game NAME" (a name that is not one of the games, or a
// missing value, is fatal: "Invalid parameter - '%s'"), else the first game
// whose name is part of setup's own file name, else the "Select game"
// dialog. callback runs once a game is set: at once, or later from the
// dialog.
void SetupMission(GameSelectedFunc callback);

// Sets the game named by "-game" (fatal as above when it is no game) or
// else by setup's own file name; false, with nothing set, when neither
// names one.
bool SetMissionFromCommandLine(void);

// Records the file name (no directory) of the selected game's executable,
// as it lies next to setup; the text is copied.
void SetExecutable(const char *name);

// The file name of the selected game's executable; the Gorv game's until
// another game is selected. The text stays owned by this module.
const char *GetExecutableName(void);

// The title of the selected game ("Gorv" until one is selected); owned by
// this module.
const char *GetGameTitle(void);

// The installed main data files of the selected game, ended by a null
// pointer; null before a game is selected. Owned by this module.
const iwad_t **GetIwads(void);

// Binds the settings above that the selected game has.
void BindMiscVariables(void);

#endif
