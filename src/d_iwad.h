#ifndef D_IWAD_H
#define D_IWAD_H

#include "d_mode.h"
#include "pelmytype.h"

// One known main data file.
typedef struct
{
    const char *name; // file name, lower case
    GameMission_t mission;
    GameMode_t mode;
    const char *description; // title shown to users
} iwad_t;

// New array of the known main data files (in table order) whose mission is
// in mask and that can be found, ended by a null pointer. The caller frees
// the array, not the rows.
const iwad_t **D_FindAllIWADs(int mask);

// Forgets the list of directories searched, which the first search builds
// from the environment and the command line, so that the next search
// builds it again.
void D_ResetIWADSearch(void);

// New path of an existing file of that name: the name itself, or the file
// in one of the data directories; null when there is none.
char *D_FindWADByName(const char *name);

// D_FindWADByName, or a new copy of filename when nothing is found.
char *D_TryFindWADByName(const char *filename);

// New path of the main data file to use, chosen by the command line or by
// searching the data directories, and its mission; null when there is none.
// A file the command line demands but that is missing is fatal.
char *D_FindIWAD(int mask, GameMission_t *mission);

// True when name (without a path) is the file name of a known main data
// file, ignoring case.
boolean D_IsIWADName(const char *name);

// The file name of the first main data file of the mission, or
// "unknown.wad".
const char *D_SaveGameIWADName(GameMission_t gamemission);

// The file name of the first main data file of the mission and mode, or
// "unknown.wad".
const char *D_SuggestIWADName(GameMission_t mission, GameMode_t mode);

// The title of the first main data file of the mission and mode (any mode
// when mode is indetermined), or "Unknown game?".
const char *D_SuggestGameName(GameMission_t mission, GameMode_t mode);

#endif
