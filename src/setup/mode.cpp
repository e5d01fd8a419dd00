/*
 * Holds a table of game profiles and the record of which one is selected, which callers read
 * through small getters. SetupMission drives the choice: one search for data files fills
 * found_iwads, then the command line, the program's own file name or a dialog yields a profile.
 * Each route ends in SetMission, which switches the profile, gamemission, the executable name, the
 * file list and the configuration file names together; only then does the caller's callback run.
 * BindMiscVariables reads the selected profile, so it belongs after that point.
 */
#include "mode.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "i_system.h"
#include "m_argv.h"
#include "m_config.h"
#include "m_controls.h"
#include "m_misc.h"
#include "textscreen.h"

GameMission_t gamemission = gorv;

// These start as zero or null, and BindMiscVariables binds only those the selected game has:
// detailLevel for Gorv alone, savedir for Tolbe alone, and back_flat, nickname and comport for
// Pindle alone.
int detailLevel;
int showMessages;
int screenblocks;
char *savedir;
char *back_flat;
char *nickname;
int comport;

namespace
{

// Game text: class, skill and game type names.
constexpr const char *gorv_skills[kNumSkills] = {"Stroll in the park", "Easy going", "Fair fight",
                                                 "Hard going", "Relentless"};
constexpr const char *malvane_skills[kNumSkills] = {"Apprentice", "Journeyman", "Adept", "Master",
                                                    "Archmage"};
constexpr const char *warrior_skills[kNumSkills] = {"Squire", "Knight", "Soldier", "Berserker",
                                                    "Titan"};
constexpr const char *priest_skills[kNumSkills] = {"Novice", "Acolyte", "Priest", "Bishop",
                                                   "Patriarch"};
constexpr const char *sorcerer_skills[kNumSkills] = {"Pupil", "Enchanter", "Sorcerer", "Warlock",
                                                     "Archsorcerer"};
constexpr const char *pindle_skills[kNumSkills] = {"Training", "Rookie", "Veteran", "Elite",
                                                   "Bloodbath"};

constexpr const char *const *gorv_skill_tables[] = {gorv_skills};
constexpr const char *const *malvane_skill_tables[] = {malvane_skills};
// One table per class, in the order of tolbe_classes: index 1 is priest_skills here and "Priest"
// there. Reordering one list without the other would pair a class with the wrong skill names.
constexpr const char *const *tolbe_skill_tables[] = {warrior_skills, priest_skills,
                                                     sorcerer_skills};
constexpr const char *const *pindle_skill_tables[] = {pindle_skills};

constexpr const char *tolbe_classes[] = {"Warrior", "Priest", "Sorcerer"};

// The default chat keys, player 1 first.
constexpr int gorv_chat_keys[] = {'g', 'i', 'b', 'r'};
constexpr int malvane_chat_keys[] = {'g', 'y', 'r', 'b'};
// Eight keys where Gorv and Malvane have four: the length of the list is also the number of
// players the keys reach.
constexpr int tolbe_chat_keys[] = {'b', 'r', 'y', 'g', 'j', 'w', 'h', 'p'};

// Malvane and Tolbe take the first two entries through first(2), so "Co-operative" and
// "Deathmatch" have to stay in front.
constexpr const char *deathmatch_types[] = {"Co-operative", "Deathmatch", "Deathmatch 2.0",
                                            "Deathmatch 3.0"};
constexpr const char *pindle_game_types[] = {"Normal deathmatch", "Items respawn"};

// Also the order of matching and of the selection dialog.
constexpr mission_config_t mission_configs[] = {
    {
        .label = "Gorv",
        .mission = gorv,
        .mask = 0x3f,
        .name = "gorv",
        .config_file = "default.cfg",
        .extra_config_file = "pelmy-gorv.cfg",
        .executable = "pelmy-gorv",
        .launch_label = "Save parameters and launch GORV",
        .compatibility_label = "Pelmness",
        .classes = {},
        .skills = gorv_skill_tables,
        .game_types = deathmatch_types,
        .altdeath_game_types = false,
        .fallback_iwad = {"gorv.wad", gorv, registered, "Gorv"},
        .graphical_startup = false,
        .show_engorv = true,
        .show_diskicon = true,
        .pc_speaker = true,
        .voices = false,
        .sfx_volume = 8,
        .music_volume = 8,
        .pitch_shift = 0,
        .vanilla_limits = false,
        .pelmy_settings = PELMY_SETTINGS_ALL,
        .engine_controls = true,
        .chat_keys = gorv_chat_keys,
        .show_messages_key = "show_messages",
        .screen_size_key = "screenblocks",
        .detail_level = true,
        .savedir_iwad = nullptr,
        .savedir_fallback = nullptr,
        .original_setup_settings = false,
    },
    {
        .label = "Malvane",
        .mission = malvane,
        .mask = 0x40,
        .name = "malvane",
        .config_file = "malvane.cfg",
        .extra_config_file = "pelmy-malvane.cfg",
        .executable = "pelmy-malvane",
        .launch_label = "Save parameters and launch Malvane",
        .compatibility_label = "Compatibility",
        .classes = {},
        .skills = malvane_skill_tables,
        .game_types = std::span(deathmatch_types).first(2),
        .altdeath_game_types = false,
        .fallback_iwad = {"malvane.wad", malvane, retail, "Malvane"},
        .graphical_startup = true,
        .show_engorv = true,
        .show_diskicon = false,
        .pc_speaker = false,
        .voices = false,
        .sfx_volume = 10,
        .music_volume = 10,
        .pitch_shift = 1,
        .vanilla_limits = true,
        .pelmy_settings = PELMY_SETTINGS_SHARED,
        .engine_controls = false,
        .chat_keys = malvane_chat_keys,
        .show_messages_key = nullptr,
        .screen_size_key = "screenblocks",
        .detail_level = false,
        .savedir_iwad = nullptr,
        .savedir_fallback = nullptr,
        .original_setup_settings = false,
    },
    {
        .label = "Tolbe",
        .mission = tolbe,
        .mask = 0x80,
        .name = "tolbe",
        .config_file = "tolbe.cfg",
        .extra_config_file = "pelmy-tolbe.cfg",
        .executable = "pelmy-tolbe",
        .launch_label = "Save parameters and launch Tolbe",
        .compatibility_label = "Compatibility",
        .classes = tolbe_classes,
        .skills = tolbe_skill_tables,
        .game_types = std::span(deathmatch_types).first(2),
        .altdeath_game_types = false,
        .fallback_iwad = {"tolbe.wad", tolbe, commercial, "Tolbe"},
        .graphical_startup = true,
        .show_engorv = false,
        .show_diskicon = false,
        .pc_speaker = false,
        .voices = false,
        .sfx_volume = 10,
        .music_volume = 10,
        .pitch_shift = 1,
        .vanilla_limits = true,
        .pelmy_settings = PELMY_SETTINGS_NONE,
        .engine_controls = false,
        .chat_keys = tolbe_chat_keys,
        .show_messages_key = "messageson",
        .screen_size_key = "screenblocks",
        .detail_level = false,
        .savedir_iwad = "tolbe.wad",
        .savedir_fallback = "tolbdata" DIR_SEPARATOR_S,
        .original_setup_settings = false,
    },
    {
        .label = "Pindle",
        .mission = pindle,
        .mask = 0x100,
        .name = "pindle",
        .config_file = "pindle.cfg",
        .extra_config_file = "pelmy-pindle.cfg",
        .executable = "pelmy-pindle",
        .launch_label = "Save parameters and launch PINDLE!",
        .compatibility_label = "Compatibility",
        .classes = {},
        .skills = pindle_skill_tables,
        .game_types = pindle_game_types,
        .altdeath_game_types = true,
        .fallback_iwad = {"pindle1.wad", pindle, commercial, "Pindle"},
        .graphical_startup = true,
        .show_engorv = true,
        .show_diskicon = true,
        .pc_speaker = false,
        .voices = true,
        .sfx_volume = 8,
        .music_volume = 13,
        .pitch_shift = 0,
        .vanilla_limits = true,
        .pelmy_settings = PELMY_SETTINGS_NONE,
        .engine_controls = false,
        .chat_keys = {},
        .show_messages_key = nullptr,
        .screen_size_key = "screensize",
        .detail_level = false,
        .savedir_iwad = nullptr,
        .savedir_fallback = nullptr,
        .original_setup_settings = true,
    },
};

// Only the Gorv family and Malvane can be found by their data files.
constexpr int kSelectableMask = 0x7f;

// Every game's missions.
constexpr int kAllMissionsMask = []
{
    // Worked out at compile time: 0x3f, 0x40, 0x80 and 0x100 combine to 0x1ff. A profile added to
    // the table widens the search by itself.
    int mask = 0;
    for (const mission_config_t &config : mission_configs)
    {
        mask |= config.mask;
    }
    return mask;
}();

struct FreeArray
{
    // Releases the array alone; the iwad_t entries it points to are left untouched.
    void operator()(const iwad_t **array) const { free(array); }
};

// The data files found at start-up, of every game: the game choice and the
// selected game's list share one search of the data directories.
std::unique_ptr<const iwad_t *[], FreeArray> found_iwads;

// Gorv is the game until one is selected, so its executable is too.
std::string executable = "pelmy-gorv";
// An array from FoundIWADs, owned here and replaced by SetMission. Its entries are the same
// pointers that found_iwads holds, not copies.
const iwad_t **iwads = nullptr;
// Starts at the Gorv entry and is only ever set to another table entry, so the getters below can
// use it without a null check.
const mission_config_t *selected_config = &mission_configs[0];
// Set only when the selection dialog stays open; GameSelected calls it once a button has been
// pressed.
GameSelectedFunc game_selected_callback = nullptr;

// Bit n of mask stands for mission number n: 0x3f accepts numbers 0 to 5, and 0x40 accepts number
// 6 alone.
bool InMask(const iwad_t *iwad, int mask)
{
    return (mask & (1 << iwad->mission)) != 0;
}

// A new array of the data files found of the missions in mask, in table
// order, ended by a null pointer.
const iwad_t **FoundIWADs(int mask)
{
    // Counts all files found, not just the matching ones, which gives an upper bound for the new
    // array. With three found and one matching, there is room for four pointers and two are used,
    // the second being the null end mark.
    size_t count = 0;
    while (found_iwads[count] != nullptr)
    {
        ++count;
    }
    auto **result = static_cast<const iwad_t **>(malloc((count + 1) * sizeof(iwad_t *)));
    if (result == nullptr)
    {
        I_Error("FoundIWADs: out of memory");
    }
    const iwad_t **out = result;
    for (size_t i = 0; i < count; ++i)
    {
        if (InMask(found_iwads[i], mask))
        {
            *out++ = found_iwads[i];
        }
    }
    *out = nullptr;
    return result;
}

// Makes config the selected game. found_iwads must be filled before this runs, because the new
// file list is filtered from it.
void SetMission(const mission_config_t *config)
{
    // On the first call iwads is null and free does nothing. On a later call, a list obtained
    // earlier from GetIwads is no longer valid.
    free(iwads);
    // Uses the full mask, without kSelectableMask, so Tolbe and Pindle get their data files listed
    // too once they are chosen by name.
    iwads = FoundIWADs(config->mask);
    selected_config = config;
    gamemission = config->mission;
    SetExecutable(config->executable);
    // The names have to be in place before the configuration is loaded, which is why this happens
    // here and not in the callback.
    M_SetConfigFilenames(config->config_file, config->extra_config_file);
}

// The second line of the error for a name that is not a game.
std::string GameNames()
{
    std::string names = "The games are:";
    for (const mission_config_t &config : mission_configs)
    {
        names += std::string(" ") + config.name;
    }
    // Gives "The games are: gorv malvane tolbe pindle."
    return names + ".";
}

// The match is exact and case-sensitive: "malvane" is found, while "Malvane" or "malv" gives null.
const mission_config_t *GetMissionForName(const char *name)
{
    for (const mission_config_t &config : mission_configs)
    {
        if (strcmp(config.name, name) == 0)
        {
            return &config;
        }
    }
    return nullptr;
}

// The first game whose name is part of setup's own file name, such as
// "pelmy-malvane-setup"; null when there is none.
const mission_config_t *CheckExecutableName(void)
{
    const char *exe_name = M_GetExecutableName();

    for (const mission_config_t &config : mission_configs)
    {
        // A case-sensitive search for a substring, tried in table order, so a file name containing
        // both "gorv" and "malvane" selects Gorv.
        if (strstr(exe_name, config.name) != nullptr)
        {
            return &config;
        }
    }
    return nullptr;
}

bool IsInstalled(const mission_config_t &config)
{
    // For Tolbe (0x80) and Pindle (0x100) the result is 0, so no file can match and the dialog
    // does not list them, even with their data files present.
    const int mask = config.mask & kSelectableMask;

    for (size_t i = 0; found_iwads[i] != nullptr; ++i)
    {
        if (InMask(found_iwads[i], mask))
        {
            return true;
        }
    }
    return false;
}

// Handles a press on a game's button; user_data is the profile attached to it. The mission is set
// before the callback, which relies on the new selection.
void GameSelected(void *, void *user_data)
{
    SetMission(static_cast<const mission_config_t *>(user_data));
    game_selected_callback();
}

// Fills the window while counting the installed games, and only then decides whether the question
// is worth asking. callback runs before the return when there is no choice, otherwise from
// GameSelected.
void OpenGameSelectDialog(GameSelectedFunc callback)
{
    txt_window_t *window = TXT_NewWindow("Select game");
    const mission_config_t *last = nullptr;
    int num_games = 0;

    TXT_AddWidget(window, TXT_NewLabel("Select a game to configure:\n"));
    for (const mission_config_t &config : mission_configs)
    {
        if (IsInstalled(config))
        {
            // The cast only fits the profile through the untyped user data. GameSelected turns it
            // back into a const pointer, and nothing may write through it, since the table is
            // constant.
            TXT_AddWidget(window, TXT_NewButton2(config.label, GameSelected,
                                                 const_cast<mission_config_t *>(&config)));
            last = &config;
            ++num_games;
        }
    }
    TXT_AddWidget(window, TXT_NewStrut(0, 1));

    // with nothing to choose between there is no need to ask
    if (num_games <= 1)
    {
        TXT_CloseWindow(window);
        // With one game installed, last is that game; with none, Gorv is taken, so a game is set
        // in either case.
        SetMission(last != nullptr ? last : &mission_configs[0]);
        callback();
        return;
    }
    game_selected_callback = callback;
}

} // namespace

// "-game" outranks the file name: when it is present, the name of the executable is not looked at.
bool SetMissionFromCommandLine(void)
{
    const mission_config_t *config;
    int p = M_CheckParm("-game");

    // Searches before the game is known, and also when false is returned, because the dialog and
    // SetMission both read found_iwads. A repeated call frees the previous array.
    found_iwads.reset(D_FindAllIWADs(kAllMissionsMask));
    if (p > 0)
    {
        // "-game" as the last argument has no value to read
        const char *name = p + 1 < myargc ? myargv[p + 1] : "";
        config = GetMissionForName(name);
        if (config == nullptr)
        {
            // Fatal, so config is not null when SetMission is reached below.
            I_Error("Invalid parameter - '%s'\n%s", name, GameNames().c_str());
        }
    }
    else
    {
        config = CheckExecutableName();
        if (config == nullptr)
        {
            return false;
        }
    }
    SetMission(config);
    return true;
}

// A return from here does not mean that a game is set: with the dialog open, the choice is still
// to come. Work that needs the game belongs in callback.
void SetupMission(GameSelectedFunc callback)
{
    if (!SetMissionFromCommandLine())
    {
        OpenGameSelectDialog(callback);
        return;
    }
    callback();
}

void SetExecutable(const char *name)
{
    executable = name;
}

const char *GetExecutableName(void)
{
    // Points into the stored string, so the text is good only until the next SetExecutable, which
    // SetMission also calls.
    return executable.c_str();
}

const mission_config_t *GetMissionConfig(void)
{
    // Points into the constant table, so the profile stays valid for the whole run, but it is not
    // the selected one any more after another SetMission.
    return selected_config;
}

const char *GetGameTitle(void)
{
    return selected_config->label;
}

const iwad_t **GetIwads(void)
{
    // With no data file found for the game, this is a list whose first entry is already null, not
    // a null pointer.
    return iwads;
}

// Binds under the names and conditions of the selected profile. Run before the selection, it would
// bind Gorv's set.
void BindMiscVariables(void)
{
    const mission_config_t *game = GetMissionConfig();

    if (game->detail_level)
    {
        M_BindIntVariable("detaillevel", &detailLevel, 0);
    }
    if (game->savedir_iwad != nullptr)
    {
        // The returned string is owned here and freed at the end of this block.
        std::unique_ptr<char, decltype(&free)> dir(M_GetSaveGameDir(game->savedir_iwad), free);

        // the usual case, no configuration directory of its own, saves
        // into the game's folder
        M_BindStringVariable("savedir", &savedir,
                             dir.get()[0] != '\0' ? dir.get() : game->savedir_fallback);
    }
    // The same variable has a different key in each game: "show_messages" for Gorv and
    // "messageson" for Tolbe. Malvane and Pindle have no key and skip it.
    if (game->show_messages_key != nullptr)
    {
        M_BindIntVariable(game->show_messages_key, &showMessages, 1);
    }
    // Bound for every game, as "screensize" for Pindle and "screenblocks" for the others, with 10
    // as the start value.
    M_BindIntVariable(game->screen_size_key, &screenblocks, 10);
    if (game->original_setup_settings)
    {
        M_BindStringVariable("back_flat", &back_flat, "F_PAVE01");
        M_BindStringVariable("nickname", &nickname, nullptr);
        M_BindIntVariable("comport", &comport, 0);
    }
}
