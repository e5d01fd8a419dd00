#ifndef MULTIPLAYER_H
#define MULTIPLAYER_H

#include "d_iwad.h"
#include "execute.h"
#include "txt_widget.h"
#include "txt_window_action.h"

// Starting the game from setup's windows: "Level Warp" starts a single
// player game at a chosen level, "Start multiplayer game" starts a network
// server. Both choose the main data file, the skill, the level and the
// monster options; the choices last as long as setup runs.

// Signal callbacks: open the start window in single player form ("Level
// Warp") or in server form ("Start multiplayer game").
void WarpMenu(void *widget, void *user_data);
void StartMultiGame(void *widget, void *user_data);

// The main data file selector of a start window: a drop-down list of the
// selected game's installed data files, or a label when there is one.
txt_widget_t *IWADSelector(void);

// A window action "Add WADs" on the key w, opening OpenWadsWindow.
txt_window_action_t *WadWindowAction(void);

// Signal callbacks: the windows of up to ten add-on files and of up to ten
// extra command-line parameter lines.
void OpenWadsWindow(void *widget, void *user_data);
void OpenExtraParamsWindow(void *widget, void *user_data);

// Write the chosen data file ("-iwad"), the add-on files ("-file", each
// quoted) and the extra parameter lines (verbatim) into a launch. False
// when an add-on file's path cannot be written (ArgumentIsWritable).
void AddIWADParameter(execute_context_t *context);
bool AddWADs(execute_context_t *context);
void AddExtraParameters(execute_context_t *context);

// Calls launch (with data) at once, or after "Yes" to the question
// "FILE does not exist. Start anyway?" when an add-on file is missing.
void LaunchUnlessAWadIsMissing(TxtWidgetSignalFunc launch, void *data);

// The number of chat macros: one for each digit key.
constexpr int kNumChatMacros = 10;

// The player's name ("player_name") and the chat macro texts ("chatmacro0"
// to "chatmacro9"): null or C-heap strings, replaced on every edit.
extern char *net_player_name;
extern char *chat_macros[kNumChatMacros];

// Binds the player name, the chat macros and the game's chat keys, with
// the chat keys' defaults.
void BindMultiplayerVariables(void);

// Puts the choices of the start and warp windows (data file, skill, level,
// options, add-on files, extra parameters) back to their start values;
// binding does it too.
void ResetGameChoices(void);

// Give the chat macros and the player name a value where they have none.
void SetChatMacroDefaults(void);
void SetPlayerNameDefault(void);

// Signal callback: the multiplayer settings window.
void MultiplayerConfig(void *widget, void *user_data);

// For the join window: whether the game has character classes, the
// "Character class " drop-down on the player's class (null for a game
// without classes), and the class chosen.
bool GameHasCharacterClasses(void);
txt_widget_t *CharacterClassSelector(void);
int GetCharacterClass(void);

// Chooses the first offered data file (of the last IWADSelector) of the
// mission and mode; false, with the choice unchanged, when none is offered.
bool SelectIWADForGame(int mission, int mode);

// The chosen main data file.
const iwad_t *GetCurrentIWAD(void);

// True for the total conversion "fribb.wad".
boolean IsFribbQuest(const iwad_t *iwad);

#endif
