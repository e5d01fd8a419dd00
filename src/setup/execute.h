#ifndef EXECUTE_H
#define EXECUTE_H

#include <cstdio>

#include "pelmytype.h"
#include "txt_window_action.h"

// Starting the game. A launch writes the game's arguments into a response
// file, one group per line, and starts the selected game's executable (next
// to setup) with the single argument "@" and that file's path. The file's
// reader splits at white space; an argument that begins with a double quote
// runs to the next double quote on the same line, so a quoted value can
// hold neither a double quote nor a line break.

// One launch being prepared.
typedef struct
{
    char *response_file; // full path; C heap, owned
    FILE *stream;        // the response file, open while arguments are added
} execute_context_t;

// ExecuteGorv's result when the game could not be started (missing, not
// executable) or ended without an exit status (killed by a signal).
constexpr int EXECUTE_FAILED = -1;

// New launch: a new private response file (mode 0600, a unique name
// "velantri-XXXXXX.rsp") in the temporary directory. When it cannot be
// created, "Error opening response file" goes to standard error and the
// program ends with status -1.
execute_context_t *NewExecuteContext(void);

// Writes the formatted text (printf rules) and a newline: one line of
// arguments, verbatim.
void AddCmdLineParameter(execute_context_t *context, const char *s, ...) PRINTF_ATTR(2, 3);

// Writes the line `option "value"`, or `"value"` alone when option is null.
// False, with nothing written, when the value cannot be written
// (ArgumentIsWritable).
boolean AddCmdLineQuotedValue(execute_context_t *context, const char *option, const char *value);

// As AddCmdLineQuotedValue, but the value is quoted only when it needs it:
// when it holds white space or is empty.
boolean AddCmdLineValue(execute_context_t *context, const char *option, const char *value);

// Writes setup's own arguments (myargv[1] onwards, after response-file
// expansion), one per line, each quoted when it needs it. When one of them
// cannot be written, writes none and returns false.
boolean PassThroughArguments(execute_context_t *context);

// True when the text holds a white-space character (C isspace).
boolean ArgumentNeedsEscape(const char *arg);

// True when the text can be written into a response file as one argument:
// it holds no double quote and no line break.
boolean ArgumentIsWritable(const char *arg);

// Runs the selected game (GetExecutableName) with the response file, waits
// for it to end, deletes the response file and frees the context. Returns
// the game's exit status, or EXECUTE_FAILED. A response file that could not
// be written in full is not handed to the game (EXECUTE_FAILED).
int ExecuteGorv(execute_context_t *context);

// Deletes the response file and frees the context without starting the
// game: for a launch that is refused after its context was made.
void DiscardExecuteContext(execute_context_t *context);

// Runs the program of that file name in setup's directory with the single
// argument, and waits for it. Returns its exit status, or EXECUTE_FAILED.
int ExecuteCommand(const char *program, const char *arg);

// Saves the current settings into two new private temporary configuration
// files ("tmp-XXXXXX.cfg", "extratmp-XXXXXX.cfg"), runs the game with
// "-testcontrols" and those files, and deletes them again. Returns the
// game's exit status, or EXECUTE_FAILED, also when the files cannot be made
// or written (then a message box says "Could not save FILE: REASON").
int ExecuteTestLaunch(void);

// True when the selected game's executable lies next to setup and can be
// run; otherwise opens a message box that names the file, and is false.
boolean CheckGameExecutable(void);

// The end of a launch from the user interface, once the caller has written
// its lines (written: every value could be written). Adds setup's own
// arguments; then, when the game's executable can run, saves the
// configuration, shuts the text screen down, runs the game and ends setup
// with status 0. Otherwise the context is discarded, a message box tells
// why, and setup goes on.
void FinishLaunch(execute_context_t *context, boolean written);

// Saves both configuration files. When that fails, a message box says
// "Could not save FILE: REASON" and the result is false.
boolean SaveConfiguration(void);

// A new window action "Test" on the key t: runs the game with the current
// settings (ExecuteTestLaunch) while a "please wait" message shows, then
// comes back to setup.
txt_window_action_t *TestConfigAction(void);

// Opens a folder in the desktop's file manager; true on success.
boolean OpenFolder(const char *path);

// New string: the temporary directory joined with the file name.
char *TempFile(const char *s);

#endif
