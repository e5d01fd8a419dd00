#ifndef M_ARGV_H
#define M_ARGV_H

#include <vector>

#include "pelmytype.h"

// The process-wide argument list. Both are replaced wholesale when the list
// is rewritten; the strings they point to stay valid for the life of the
// process.
extern int myargc;
extern char **myargv;

// Position (1 or more) of the first argument equal to check, ignoring case,
// that is followed by at least num_args further arguments; 0 when none.
int M_CheckParmWithArgs(const char *check, int num_args);

// M_CheckParmWithArgs(check, 0).
int M_CheckParm(const char *check);

// True when M_CheckParm(check) is non-zero.
boolean M_ParmExists(const char *check);

// Makes list the argument list; it is kept for the life of the process.
// Fatal errors then show a box unless the list holds "-nogui".
void M_ReplaceArgumentList(std::vector<char *> list);

// Splits the size bytes of a response file's text into arguments in place,
// appending them to args; text needs one spare byte after the last. False
// when a double quote is not closed on its line.
bool M_ParseResponseText(char *text, long size, std::vector<char *> *args);

// Expands "@file" arguments and "-response file" options in place.
void M_FindResponseFile(void);

// The base name of the program path (myargv[0]).
const char *M_GetExecutableName(void);

#endif
