#ifndef M_CONFIG_H
#define M_CONFIG_H

#include <cstddef>
#include <span>
#include <string>

#include "m_config_dirs.h"
#include "m_config_variable.h"
#include "pelmytype.h"

// Records the base names of the main and extra files, used when no
// command-line option names a file. The texts stay owned by the caller.
void M_SetConfigFilenames(const char *main_config, const char *extra_config);

// Reads both configuration files into the bound variables. Call it after
// every variable is bound. Only regular files are read; -config and
// -extraconfig naming the same file is fatal.
void M_LoadDefaults(void);

// The path of the main (extra false) or the extra configuration file, as
// M_LoadDefaults named it; null before. Owned by the store.
const char *M_GetConfigFilename(bool extra);

// Writes the main file, then the extra file. True when both were written
// (or there is nothing to write yet); false when a file could not be
// written, which M_GetSaveError then describes.
bool M_SaveDefaults(void);

// Writes both files to the given paths instead, leaving the file names of
// later saves as they were. The result as for M_SaveDefaults.
bool M_SaveDefaultsAlternate(const char *main, const char *extra);

// "FILE: REASON" of the first file the last failed save could not write;
// empty after a save that succeeded. Owned by the store.
const char *M_GetSaveError(void);

// Bind the named variable to a program variable, which keeps its value.
// Int binding takes integer, hexadecimal and key variables, float and
// string binding their own type only; an unknown name is fatal, a wrong
// type a programming error.
void M_BindIntVariable(const char *name, int *location);
void M_BindFloatVariable(const char *name, float *location);

// A bound text variable holds a C-heap string or null, from its start value
// on: whoever stores a new text there (loading, M_SetVariable, an input
// box) frees the old one.
void M_BindStringVariable(const char *name, char **location);

// Binding that also gives the program variable its start value, so that
// binding again after M_ResetStore starts afresh. The text variable gets a
// C-heap copy of start (null stays null) and its old text is freed.
void M_BindIntVariable(const char *name, int *location, int start);
void M_BindFloatVariable(const char *name, float *location, float start);
void M_BindStringVariable(const char *name, char **location, const char *start);

// Forgets every binding, both file names and directories, the save error
// and the autoload path: the store as the program started. The program
// variables keep their values until they are bound again.
void M_ResetStore(void);

// Sets a bound variable from its text form, as reading it from a file does
// (a key variable takes a scan code). False when it is not bound.
boolean M_SetVariable(const char *name, const char *value);

// The value of a bound variable of the matching type (integer and
// hexadecimal only, not keys, for M_GetIntVariable); 0 or null otherwise.
int M_GetIntVariable(const char *name);
const char *M_GetStringVariable(const char *name);
float M_GetFloatVariable(const char *name);

// Applies the contents of a main (extra false) or extra configuration file
// to the bound variables, as loading that file does.
void M_LoadDefaultsText(bool extra, const char *text, size_t length);

// The lines a save writes for the main or the extra file.
std::string M_DefaultsText(bool extra);

// The variable of that name (case-sensitive) in either file; null when
// neither has it.
default_t *M_FindVariable(const char *name);

// True when the variable is one of the extra file's.
bool M_IsExtraVariable(const default_t *variable);

// Every variable of the main (extra false) or the extra file, bound or
// not, in the order of the file's lines.
std::span<default_t> M_Variables(bool extra);

// The value of a bound variable as a save writes it after the name (a text
// in double quotes, a key as its scan code).
std::string M_VariableText(const default_t *variable);

// As M_VariableText, for the value the variable held when M_LoadDefaults
// began reading the files (its start value).
std::string M_StartValueText(const default_t *variable);

// Gives a bound variable its start value again.
void M_ResetVariable(default_t *variable);

// Why the text cannot be given to the bound variable through M_SetVariable
// and be read back the same from the file: not a number of its kind, out of
// its range (an integer's 32 bits, a key's scan codes 0 to 127), a text
// with a line break. Empty when it can.
std::string M_ValueProblem(const default_t *variable, const char *value);

// Gives "music_pack_path" a per-user default when it has no value and
// writes the README file into that directory.
void M_SetMusicPackDir(void);

// New path of the autoload directory of the given main data file, created
// when needed.
char *M_GetAutoloadDir(const char *iwadname);

#endif
