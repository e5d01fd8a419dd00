/*
 * Builds setup's windows for starting a game, alone or as a server, and the window for the
 * player's name and chat macros. The start windows edit namespace-level choices that outlive them,
 * and StartGame turns those choices into command-line parameters. IWADSelector fills the list of
 * data files and makes the selected index valid, so it has to run before GetCurrentIWAD. A record
 * per start window lets callbacks relabel the skill and level widgets when the data file or class
 * changes. LaunchUnlessAWadIsMissing may hold a launch back behind a question. The name and macros
 * are configuration variables instead, and an edit too long for the configuration file is undone.
 */
#include "multiplayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <deque>
#include <vector>

#include "d_mode.h"
#include "form.h"
#include "m_config.h"
#include "m_controls.h"
#include "m_misc.h"
#include "mode.h"
#include "net_petname.h"
#include "restore_defaults.h"
#include "textscreen.h"
#include "txt_fit.h"

namespace
{

// The numbering decides how a level is labelled, how level_choice_t encodes it and how many
// numbers follow -warp.
typedef enum
{
    WARP_ExMy, // levels named by episode and map
    WARP_MAPxy // levels numbered MAP01 onward
} warptype_t;

constexpr int kNumWads = 10;
constexpr int kNumExtraParams = 10;

const char *wad_extensions[] = {"wad", "lmp", "deh", nullptr};

// The skill names of the total conversion, whichever game runs it.
const char *const fribb_skills[kNumSkills] = {"Gentle", "Mild", "Fair", "Fierce", "Ferocious"};

// Null until IWADSelector runs; from then on a null-terminated list with at least one entry,
// either what GetIwads found or fallback_list.
const iwad_t **found_iwads = nullptr;
const iwad_t *fallback_list[2] = {nullptr, nullptr};
// Outlives IWADSelector because the drop-down list keeps using this array after that function has
// returned.
std::vector<const char *> iwad_labels;

// The choices of the start and warp windows, kept from one opening to the
// next; their start values come from ResetGameChoices.
int found_iwad_selected;
const char *iwadfile;
// Counts from zero, as the drop-down list stores it; StartGame adds one for the command line.
int skill;
int character_class;
warptype_t warptype;
int warpepisode;
int warpmap;
int nomonsters;
int fast;
int respawn;
int deathmatch;
// Takes the place of deathmatch in games whose configuration sets altdeath_game_types; see
// GameTypeDropdown.
int pindle_altdeath;
int timer;
int udpport;
int privateserver;
char *wads[kNumWads];
char *extra_params[kNumExtraParams];

// C-heap texts of the file selectors and input boxes.
void FreeTexts(std::span<char *> texts)
{
    // Setting each pointer to null lets ResetGameChoices run again without freeing a text twice,
    // and marks the field as unused for AddWADs and AddExtraParameters.
    for (char *&text : texts)
    {
        free(text);
        text = nullptr;
    }
}

struct start_window_t;

// One level button of the "Select level" dialog: episode x 10 + map.
struct level_choice_t
{
    start_window_t *start;
    int value;
};

// A start window's widgets that its callbacks change; freed with the window.
struct start_window_t
{
    txt_dropdown_list_t *skillbutton;
    txt_button_t *warpbutton;
    txt_window_t *level_window = nullptr;
    // a deque, so that the dialog's buttons can point into it as it grows
    std::deque<level_choice_t> level_choices;
};

void FreeStartWindow(void *, void *user_data)
{
    delete static_cast<start_window_t *>(user_data);
}

void UpdateWarpButton(const start_window_t *start)
{
    char buf[10];

    if (warptype == WARP_ExMy)
    {
        M_snprintf(buf, sizeof(buf), "E%iM%i", warpepisode, warpmap);
    }
    else
    {
        M_snprintf(buf, sizeof(buf), "MAP%02i", warpmap);
    }
    TXT_SetButtonLabel(start->warpbutton, buf);
}

// The skill names depend on both the data file and the class, so this runs again when either
// changes. Only the array of names is swapped; the chosen index in skill stays, which works
// because the lists are of the same length, kNumSkills.
void UpdateSkillButton(const start_window_t *start)
{
    const mission_config_t *config = GetMissionConfig();

    if (IsFribbQuest(GetCurrentIWAD()))
    {
        start->skillbutton->values = fribb_skills;
    }
    else
    {
        // A game without classes has its names in the first list, whatever character_class still
        // holds.
        start->skillbutton->values = config->skills[config->classes.empty() ? 0 : character_class];
    }
}

// Brings the level and skill widgets in line with the selected data file. It serves the file
// selector and the class list alike, and StartGameMenu calls it once directly. A change between
// files with the same numbering keeps the target, even if the new file lacks that level.
void UpdateWarpType(void *, void *user_data)
{
    auto *start = static_cast<start_window_t *>(user_data);
    warptype_t new_type = D_IsEpisodeMap(GetCurrentIWAD()->mission) ? WARP_ExMy : WARP_MAPxy;

    // another numbering: the old target means nothing there
    if (new_type != warptype)
    {
        warpepisode = 1;
        warpmap = 1;
    }
    warptype = new_type;
    UpdateWarpButton(start);
    UpdateSkillButton(start);
}

// Keeps iwadfile, the name written after -iwad, in step with the selected index. Code that sets
// the index itself has to call this too, as SelectIWADForGame does.
void IWADSelected(void *, void *)
{
    iwadfile = GetCurrentIWAD()->name;
}

void SetLevel(void *, void *user_data)
{
    const auto *choice = static_cast<const level_choice_t *>(user_data);
    const int value = choice->value;

    // Undoes the encoding of LevelSelectDialog: 23 gives episode 2, map 3. With MAPxy numbering
    // the value is the map itself, so 23 means MAP23 and the episode is left alone.
    if (warptype == WARP_ExMy)
    {
        warpepisode = value / 10;
        warpmap = value % 10;
    }
    else
    {
        warpmap = value;
    }
    UpdateWarpButton(choice->start);
    TXT_CloseWindow(choice->start->level_window);
}

// Adds the button of one level, selected when it is the current target.
void AddLevelButton(start_window_t *start, const char *format, int episode, int map, int value,
                    bool current)
{
    char label[16];

    // The format has to match the numbering: two integers for ExMy, one for MAPxy.
    if (warptype == WARP_ExMy)
    {
        M_snprintf(label, sizeof(label), format, episode, map);
    }
    else
    {
        M_snprintf(label, sizeof(label), format, map);
    }
    // The record goes in first because the button's callback needs its final address, which later
    // additions to the deque do not change.
    start->level_choices.push_back({start, value});
    txt_button_t *button = TXT_NewButton2(label, SetLevel, &start->level_choices.back());
    TXT_AddWidget(start->level_window, button);
    if (current)
    {
        TXT_SelectWidget(start->level_window, button);
    }
}

void LevelSelectDialog(void *, void *user_data)
{
    auto *start = static_cast<start_window_t *>(user_data);
    // A reference into the record, so that the assignment below also reaches AddLevelButton, which
    // fills the window, and SetLevel, which closes it.
    txt_window_t *&level_window = start->level_window;
    const iwad_t *iwad = GetCurrentIWAD();
    GameMission_t mission = iwad->mission;
    GameMode_t mode = iwad->mode;

    level_window = TXT_NewWindow("Select level");
    // The previous dialog's records are dropped only here, not when a level is picked, since
    // SetLevel still reads its record while closing that dialog.
    start->level_choices.clear();
    if (warptype == WARP_ExMy)
    {
        int episodes = D_GetNumEpisodes(mission, mode);
        // One column per episode. The table fills row by row, so the outer loop runs over maps and
        // the inner one over episodes.
        TXT_SetTableColumns(level_window, episodes);
        for (int map = 1; map <= 9; ++map)
        {
            for (int episode = 1; episode <= episodes; ++episode)
            {
                // the total conversion has one episode of five maps
                if (IsFribbQuest(iwad) && (episode > 1 || map > 5))
                {
                    continue;
                }
                if (D_ValidEpisodeMap(mission, mode, episode, map))
                {
                    // Maps go no higher than 9, so episode and map share one number without
                    // overlap: E2M3 becomes 23.
                    AddLevelButton(start, " E%iM%i ", episode, map, episode * 10 + map,
                                   episode == warpepisode && map == warpmap);
                }
                else
                {
                    // An empty cell holds the place of a level the game lacks, so that the
                    // following buttons stay in their columns.
                    TXT_AddWidget(level_window, &txt_table_empty);
                }
            }
        }
        return;
    }

    // Ten rows of six cells, filled row by row. Cell 0 is MAP01, cell 1 is MAP11, cell 6 starts
    // the second row with MAP02, and cell 59 is MAP60.
    TXT_SetTableColumns(level_window, 6);
    for (int i = 0; i < 60; ++i)
    {
        // column by column: MAP01 to MAP10 in the first
        int map = (i % 6) * 10 + i / 6 + 1;
        if (D_ValidEpisodeMap(mission, mode, 1, map))
        {
            AddLevelButton(start, " MAP%02i ", 1, map, map, map == warpmap);
        }
        else
        {
            TXT_AddWidget(level_window, &txt_table_empty);
        }
    }
}

txt_widget_t *GameTypeDropdown(void)
{
    const mission_config_t *config = GetMissionConfig();
    // The list stores the position of the chosen entry in the variable, and StartGame tests those
    // positions. A list bound to deathmatch therefore has to keep the order that its tests for 1,
    // 2 and 3 expect.
    int *variable = config->altdeath_game_types ? &pindle_altdeath : &deathmatch;

    return &TXT_NewDropdownList(variable, config->game_types.data(),
                                static_cast<int>(config->game_types.size()))
                ->widget;
}

// Writes the current choices as parameters of one launch. The network options are written only for
// a server, so values left over from the multiplayer window do not affect a single player start.
void StartGame(bool multiplayer)
{
    execute_context_t *context = NewExecuteContext();

    AddExtraParameters(context);
    AddIWADParameter(context);
    // The third entry of the skill list, stored as 2, is passed as -skill 3.
    AddCmdLineParameter(context, "-skill %i", skill + 1);
    if (!GetMissionConfig()->classes.empty())
    {
        AddCmdLineParameter(context, "-class %i", character_class);
    }
    if (nomonsters)
    {
        AddCmdLineParameter(context, "-nomonsters");
    }
    if (fast)
    {
        AddCmdLineParameter(context, "-fast");
    }
    if (respawn)
    {
        AddCmdLineParameter(context, "-respawn");
    }
    // E2M3 is passed as -warp 2 3, MAP07 as -warp 7.
    if (warptype == WARP_ExMy)
    {
        AddCmdLineParameter(context, "-warp %i %i", warpepisode, warpmap);
    }
    else
    {
        AddCmdLineParameter(context, "-warp %i", warpmap);
    }

    if (multiplayer)
    {
        AddCmdLineParameter(context, "-server");
        AddCmdLineParameter(context, "-port %i", udpport);
        // At most one game type parameter is written. Position 0 of either list writes none, which
        // leaves the game's own default type.
        if (deathmatch == 1)
        {
            AddCmdLineParameter(context, "-deathmatch");
        }
        else if (deathmatch == 2 || pindle_altdeath)
        {
            AddCmdLineParameter(context, "-altdeath");
        }
        else if (deathmatch == 3)
        {
            AddCmdLineParameter(context, "-dm3");
        }
        // Zero means no time limit, so the parameter is left out.
        if (timer > 0)
        {
            AddCmdLineParameter(context, "-timer %i", timer);
        }
        if (privateserver)
        {
            AddCmdLineParameter(context, "-privateserver");
        }
    }

    // AddWADs runs before FinishLaunch, as its argument, so the add-on files come last on the
    // command line and FinishLaunch learns whether they could all be written.
    FinishLaunch(context, AddWADs(context));
}

// Has the signature of a signal callback so that LaunchUnlessAWadIsMissing can call it at once or
// after the question.
void LaunchServerGame(void *, void *)
{
    StartGame(true);
}

void LaunchSinglePlayerGame(void *, void *)
{
    StartGame(false);
}

void StartServerGame(void *, void *)
{
    LaunchUnlessAWadIsMissing(LaunchServerGame, nullptr);
}

void StartSinglePlayerGame(void *, void *)
{
    LaunchUnlessAWadIsMissing(LaunchSinglePlayerGame, nullptr);
}

// Builds both forms of the start window. The order matters at two points: IWADSelector has to run
// before anything asks for the current data file, and both buttons in the record have to exist
// before UpdateWarpType uses them.
void StartGameMenu(const char *window_title, bool multiplayer)
{
    txt_window_t *window = TXT_NewWindow(window_title);
    txt_table_t *table = &window->table;
    const mission_config_t *config = GetMissionConfig();
    txt_widget_t *iwad_selector;
    auto *start = new start_window_t();

    // Hands the record to the window: it lives as long as the widgets whose callbacks receive it.
    TXT_SignalConnect(window, "closed", FreeStartWindow, start);
    TXT_SetTableColumns(window, 2);
    TXT_SetColumnWidths(window, 12, 6);
    TXT_SetWindowHelpURL(window, multiplayer ? TXT_HELP_URL("setup-multi-start")
                                             : TXT_HELP_URL("setup-level-warp"));

    txt_window_action_t *start_action = TXT_NewWindowAction(KEY_F10, "Start");
    TXT_SignalConnect(start_action, "pressed",
                      multiplayer ? StartServerGame : StartSinglePlayerGame, nullptr);
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, WadWindowAction());
    TXT_SetWindowAction(window, TXT_HORIZ_RIGHT, start_action);

    AddFormRow(table, "Game", iwad_selector = IWADSelector());
    if (!config->classes.empty())
    {
        txt_dropdown_list_t *classes = TXT_NewDropdownList(
            &character_class, config->classes.data(), static_cast<int>(config->classes.size()));
        // The class names the skills in games that have classes, so a new class needs new skill
        // names.
        TXT_SignalConnect(classes, "changed", UpdateWarpType, start);
        AddFormRow(table, "Character class ", &classes->widget);
    }
    // The first skill list here and the "?" label below are only initial values; the call of
    // UpdateWarpType at the end replaces both.
    start->skillbutton = TXT_NewDropdownList(&skill, config->skills[0], kNumSkills);
    AddFormRow(table, "Skill", &start->skillbutton->widget);
    start->warpbutton = TXT_NewButton2("?", LevelSelectDialog, start);
    AddFormRow(table, "Level warp", &start->warpbutton->widget);

    if (multiplayer)
    {
        AddFormRow(table, "Game type", GameTypeDropdown());
        AddFormRow(table, "Time limit",
                   &TXT_NewHorizBox(TXT_NewIntInputBox(&timer, 2), TXT_NewLabel("minutes"), nullptr)
                        ->widget);
    }

    AddFormSection(table, "Monster options");
    AddFormSpan(table, &TXT_NewInvertedCheckBox("Monsters enabled", &nomonsters)->widget);
    AddFormSpan(table, &TXT_NewCheckBox("Fast monsters", &fast)->widget);
    AddFormSpan(table, &TXT_NewCheckBox("Respawning monsters", &respawn)->widget);

    if (multiplayer)
    {
        AddFormSection(table, "Advanced");
        AddFormRow(table, "UDP port", &TXT_NewIntInputBox(&udpport, 5)->widget);
        AddFormSpan(
            table, &TXT_NewInvertedCheckBox("Register with master server", &privateserver)->widget);
    }

    AddFormSpan(table,
                &TXT_NewButton2("Add extra parameters...", OpenExtraParamsWindow, nullptr)->widget);

    TXT_SignalConnect(iwad_selector, "changed", UpdateWarpType, start);
    // A "changed" signal comes only with an edit, so the first labels need this direct call.
    UpdateWarpType(nullptr, start);
}

} // namespace

void WarpMenu(void *, void *)
{
    StartGameMenu("Level Warp", false);
}

void StartMultiGame(void *, void *)
{
    StartGameMenu("Start multiplayer game", true);
}

txt_widget_t *IWADSelector(void)
{
    found_iwads = GetIwads();
    // With nothing installed the game's fallback entry is offered, so there is a label to show and
    // a valid entry for GetCurrentIWAD.
    if (found_iwads == nullptr || found_iwads[0] == nullptr)
    {
        fallback_list[0] = &GetMissionConfig()->fallback_iwad;
        found_iwads = fallback_list;
    }

    iwad_labels.clear();
    for (int i = 0; found_iwads[i] != nullptr; ++i)
    {
        iwad_labels.push_back(found_iwads[i]->description);
    }
    int count = static_cast<int>(iwad_labels.size());

    txt_widget_t *selector;
    if (count > 1)
    {
        txt_dropdown_list_t *dropdown =
            TXT_NewDropdownList(&found_iwad_selected, iwad_labels.data(), count);
        TXT_SignalConnect(dropdown, "changed", IWADSelected, nullptr);
        selector = &dropdown->widget;
    }
    else
    {
        selector = &TXT_NewLabel(iwad_labels[0])->widget;
    }

    // ResetGameChoices sets the index to -1, and a choice made earlier may lie beyond a list that
    // is now shorter. Both cases go back to the first entry, before IWADSelected uses the index.
    if (found_iwad_selected < 0 || found_iwad_selected >= count)
    {
        found_iwad_selected = 0;
    }
    IWADSelected(nullptr, nullptr);
    return selector;
}

txt_window_action_t *WadWindowAction(void)
{
    txt_window_action_t *action = TXT_NewWindowAction('w', "Add WADs");

    TXT_SignalConnect(action, "pressed", OpenWadsWindow, nullptr);
    return action;
}

// An unused field, null or empty, does not count as missing.
bool WadIsMissing(const char *wad)
{
    return wad != nullptr && wad[0] != '\0' && !M_FileExists(wad);
}

// The mark beside a file field follows what the field holds.
void MarkMissingWad(void *uncast_fileselect, void *mark)
{
    const auto *fileselect = static_cast<txt_fileselect_t *>(uncast_fileselect);
    // The input box holds the address of the text pointer, not the text, so this reads the entry
    // of wads as it is now.
    const char *wad = *static_cast<char **>(fileselect->inputbox->value);

    TXT_SetLabel(static_cast<txt_label_t *>(mark), WadIsMissing(wad) ? " (missing)" : "");
}

void OpenWadsWindow(void *, void *)
{
    txt_window_t *window = TXT_NewWindow("Add WADs");

    for (char *&wad : wads)
    {
        txt_fileselect_t *fileselect =
            TXT_NewFileSelector(&wad, 60, "Select a WAD file", wad_extensions);
        txt_label_t *mark = TXT_NewLabel("");
        TXT_AddWidget(window, TXT_NewHorizBox(fileselect, mark, nullptr));
        TXT_SignalConnect(fileselect, "changed", MarkMissingWad, mark);
        // Marks a file that went missing since it was chosen, without waiting for an edit.
        MarkMissingWad(fileselect, mark);
    }
}

// A launch waiting for the answer to the question about a missing file.
struct pending_launch_t
{
    txt_window_t *question;
    TxtWidgetSignalFunc launch;
    void *data;
};

void LaunchAnyway(void *, void *uncast_pending)
{
    // the question and this record go when it closes
    const pending_launch_t pending = *static_cast<pending_launch_t *>(uncast_pending);

    TXT_CloseWindow(pending.question);
    pending.launch(nullptr, pending.data);
}

void DoNotLaunch(void *, void *pending)
{
    TXT_CloseWindow(static_cast<pending_launch_t *>(pending)->question);
}

void FreePendingLaunch(void *, void *pending)
{
    delete static_cast<pending_launch_t *>(pending);
}

void OpenExtraParamsWindow(void *, void *)
{
    txt_window_t *window = TXT_NewWindow("Extra command line parameters");

    for (char *&param : extra_params)
    {
        TXT_AddWidget(window, TXT_NewInputBox(&param, 70));
    }
}

void AddIWADParameter(execute_context_t *context)
{
    if (iwadfile != nullptr)
    {
        AddCmdLineParameter(context, "-iwad %s", iwadfile);
    }
}

// Writes -file just before the first name in use, so the parameter is absent when no file is set.
// It stops at the first path that cannot be written; names already added stay in the context, and
// the caller has to act on the false result.
bool AddWADs(execute_context_t *context)
{
    bool have_wads = false;

    for (const char *wad : wads)
    {
        if (wad == nullptr || wad[0] == '\0')
        {
            continue;
        }
        if (!have_wads)
        {
            AddCmdLineParameter(context, "-file");
            have_wads = true;
        }
        if (!AddCmdLineQuotedValue(context, nullptr, wad))
        {
            return false;
        }
    }
    return true;
}

void LaunchUnlessAWadIsMissing(TxtWidgetSignalFunc launch, void *data)
{
    // Only the first missing file is named in the question, even if there are several.
    const auto missing = std::ranges::find_if(wads, WadIsMissing);

    if (missing == std::end(wads))
    {
        launch(nullptr, data);
        return;
    }
    const std::string question = std::string(*missing) + " does not exist. Start anyway?";
    // The record has to exist before the question, whose callbacks receive its address, so the
    // window pointer is filled in afterwards. The "closed" signal frees the record after either
    // answer.
    auto *pending = new pending_launch_t{nullptr, launch, data};
    pending->question = OpenYesNoQuestion(TXT_WrapText(question.c_str(), 70).c_str(), 30,
                                          LaunchAnyway, pending, DoNotLaunch, pending);
    TXT_SignalConnect(pending->question, "closed", FreePendingLaunch, pending);
}

void AddExtraParameters(execute_context_t *context)
{
    for (const char *param : extra_params)
    {
        if (param != nullptr && param[0] != '\0')
        {
            // The text is passed as an argument, not as the format, so a percent sign typed by the
            // user is not interpreted.
            AddCmdLineParameter(context, "%s", param);
        }
    }
}

void ResetGameChoices(void)
{
    // No selection yet: IWADSelector has to run before GetCurrentIWAD can use the index.
    found_iwad_selected = -1;
    iwadfile = nullptr;
    skill = 2;
    character_class = 0;
    warptype = WARP_MAPxy;
    warpepisode = 1;
    warpmap = 1;
    nomonsters = 0;
    fast = 0;
    respawn = 0;
    deathmatch = 0;
    pindle_altdeath = 0;
    timer = 0;
    udpport = 2342;
    privateserver = 0;
    FreeTexts(wads);
    FreeTexts(extra_params);
}

const iwad_t *GetCurrentIWAD(void)
{
    // Needs an earlier IWADSelector, which sets up the list and brings the index into range;
    // nothing is checked here.
    return found_iwads[found_iwad_selected];
}

boolean IsFribbQuest(const iwad_t *iwad)
{
    return strcmp(iwad->name, "fribb.wad") == 0;
}

char *net_player_name = nullptr;
char *chat_macros[kNumChatMacros];

namespace
{

// Chat phrases of our own; in the game, macro n goes with the digit key n.
constexpr const char *kChatMacroDefaults[kNumChatMacros] = {
    "Good game, everyone!",    "Ready when you are.",
    "Cover me, I'm going in.", "Low on health, falling back.",
    "Need ammo over here!",    "Watch your back!",
    "Regroup at the start.",   "Follow me.",
    "Got it, on my way.",      "Nice shot!",
};

// The configuration key of chat macro i, in a 15-byte buffer.
void ChatMacroName(char (&name)[15], int i)
{
    M_snprintf(name, sizeof(name), "chatmacro%i", i);
}

} // namespace

void BindMultiplayerVariables(void)
{
    ResetGameChoices();
    M_BindStringVariable("player_name", &net_player_name, nullptr);
    for (int i = 0; i < kNumChatMacros; ++i)
    {
        char name[15];
        ChatMacroName(name, i);
        M_BindStringVariable(name, &chat_macros[i], nullptr);
    }

    const std::span<const int> chat_keys = GetMissionConfig()->chat_keys;
    if (!chat_keys.empty())
    {
        M_BindChatControls(static_cast<unsigned int>(chat_keys.size()));
        // Copies one default for each chat key just bound; a game without chat keys skips both
        // steps.
        std::copy(chat_keys.begin(), chat_keys.end(), key_multi_msgplayer);
    }
}

void SetChatMacroDefaults(void)
{
    // Only a null macro gets a default, so one that the user has emptied stays empty.
    for (int i = 0; i < kNumChatMacros; ++i)
    {
        // through the store, which then owns the copy
        if (chat_macros[i] == nullptr)
        {
            char name[15];
            ChatMacroName(name, i);
            M_SetVariable(name, kChatMacroDefaults[i]);
        }
    }
}

void SetPlayerNameDefault(void)
{
    if (net_player_name == nullptr)
    {
        char *name = NET_GetRandomPetName();
        M_SetVariable("player_name", name);
        // The store keeps a copy of its own, so the generated name is released here.
        free(name);
    }
}

bool GameHasCharacterClasses(void)
{
    return !GetMissionConfig()->classes.empty();
}

txt_widget_t *CharacterClassSelector(void)
{
    const mission_config_t *config = GetMissionConfig();

    if (config->classes.empty())
    {
        return nullptr;
    }
    return &TXT_NewDropdownList(&character_class, config->classes.data(),
                                static_cast<int>(config->classes.size()))
                ->widget;
}

int GetCharacterClass(void)
{
    return character_class;
}

bool SelectIWADForGame(int mission, int mode)
{
    // The loop ends at once, with false, if IWADSelector has not run yet.
    for (int i = 0; found_iwads != nullptr && found_iwads[i] != nullptr; ++i)
    {
        if (found_iwads[i]->mission == mission && found_iwads[i]->mode == mode)
        {
            found_iwad_selected = i;
            IWADSelected(nullptr, nullptr);
            return true;
        }
    }
    return false;
}

namespace
{

// The game reads at most 99 characters of a value, its two quotes
// included.
constexpr size_t kMaxConfigText = 97;

// A text box of the configuration window and the last value it accepted.
struct config_text_t
{
    char **value;
    std::string accepted;
};

// The state of the configuration window, freed when it closes.
struct config_window_t
{
    std::vector<std::unique_ptr<config_text_t>> texts;
};

// Puts the last accepted value back when the new one would not survive a
// save and a load of the configuration file.
void ConfigTextChanged(void *, void *user_data)
{
    config_text_t *text = static_cast<config_text_t *>(user_data);

    // The length counts bytes, not letters: 97 bytes pass, and the two quotes make them 99; 98
    // bytes are refused.
    if (strlen(*text->value) <= kMaxConfigText)
    {
        text->accepted = *text->value;
        return;
    }
    // The variable has to hold a C-heap string, so it gets a fresh copy while the record keeps its
    // own text for the next refusal.
    free(*text->value);
    *text->value = M_StringDuplicate(text->accepted.c_str());
    TXT_MessageBox(nullptr,
                   "That text is too long for the configuration\n"
                   "file, which holds at most %i bytes of it\n"
                   "(a letter beyond plain ASCII takes two or three).\n"
                   "The previous text is kept.",
                   static_cast<int>(kMaxConfigText));
}

txt_inputbox_t *ConfigTextBox(config_window_t *config, char **value, int size)
{
    auto text = std::make_unique<config_text_t>();
    text->value = value;
    // A null value is remembered as empty text, which a refused first edit then goes back to.
    text->accepted = *value != nullptr ? *value : "";

    txt_inputbox_t *box = TXT_NewInputBox(value, size);
    // The callback gets the record's own address, which stays the same when the vector of owning
    // pointers grows.
    TXT_SignalConnect(box, "changed", ConfigTextChanged, text.get());
    config->texts.push_back(std::move(text));
    return box;
}

// Restored texts are the ones a refused edit goes back to.
void AcceptRestoredTexts(void *, void *user_data)
{
    // Without this, a refused edit after "Restore defaults" would bring back the text from before
    // the restore.
    for (auto &text : static_cast<config_window_t *>(user_data)->texts)
    {
        text->accepted = *text->value != nullptr ? *text->value : "";
    }
}

void ConfigWindowClosed(void *, void *user_data)
{
    delete static_cast<config_window_t *>(user_data);
}

} // namespace

void MultiplayerConfig(void *, void *)
{
    txt_window_t *window = TXT_NewWindow("Multiplayer Configuration");
    config_window_t *config = new config_window_t;

    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-multi-config"));
    TXT_SignalConnect(window, "closed", ConfigWindowClosed, config);

    txt_table_t *form = &window->table;
    AddFormSpan(form, &TXT_NewStrut(0, 1)->widget);
    AddFormSpan(form, &TXT_NewHorizBox(TXT_NewLabel("Player name:  "),
                                       ConfigTextBox(config, &net_player_name, 25), nullptr)
                           ->widget);
    AddFormSpan(form, &TXT_NewStrut(0, 1)->widget);
    AddFormSection(form, "Chat macros");

    // #1 to #9, then #10 for macro 0, as the digit keys lie
    txt_table_t *macros = TXT_NewTable(2);
    for (int n = 1; n <= kNumChatMacros; ++n)
    {
        char label[8];
        M_snprintf(label, sizeof(label), "#%i ", n);
        txt_label_t *number = TXT_NewLabel(label);
        TXT_SetFGColor(number, TXT_COLOR_BRIGHT_CYAN);
        // The remainder gives macro 1 for n = 1 and macro 0 for n = 10.
        TXT_AddWidgets(macros, number, ConfigTextBox(config, &chat_macros[n % kNumChatMacros], 40),
                       nullptr);
    }
    TXT_AddWidget(window, macros);
    // Restore emits "changed" on the button once the variables are reset, so the callback reads
    // the restored texts.
    TXT_SignalConnect(AddRestoreDefaults(window), "changed", AcceptRestoredTexts, config);
}
