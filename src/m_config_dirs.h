#ifndef M_CONFIG_DIRS_H
#define M_CONFIG_DIRS_H

#include <string>

// Where the configuration files, the save games and the music packs go.

// Sets the configuration directory (the default one when dir is null),
// reports it when it is not empty and creates it.
void M_SetConfigDir(const char *dir);

// The configuration directory (empty, or ending in a separator), owned by
// the store.
const char *M_GetConfigDir(void);

// Why setup has no per-user folder of its own and where the files go
// instead, after M_SetConfigDir(null) found none; null when it has one.
const char *M_ConfigDirProblem(void);

// New path (ending in a separator, or empty) of the directory for save
// games of the given main data file, created when needed.
char *M_GetSaveGameDir(const char *iwadname);

// The per-user directory of the program (ending in a separator), created
// when missing; empty when there is none that can be used, and then
// M_ConfigDirProblem says why.
std::string M_PerUserDirectory(void);

// Creates the per-user folder of music packs and returns its path.
std::string M_MakeMusicPackDir(void);

// Writes the README that says what the music-pack folder dir is for,
// replacing any old one; a failure is reported on standard error.
void M_WriteMusicPackReadme(const std::string &dir);

// Forgets the configuration directory and why there was none.
void M_ResetConfigDir(void);

#endif
