#ifndef EXECUTE_H
#define EXECUTE_H

#include <string>

#include "pelmytype.h"
#include "txt_window_action.h"

// Starting the game. A launch collects the game's arguments in memory, one
// group per line, and only when the game starts writes them into a private
// response file and runs the selected game's executable (next to setup)
// with the single argument "@" and that file's path. The file's reader
// splits at white space; an argument that begins with a double quote runs
// to the next double quote on the same line, so a quoted value can hold
// neither a double quote nor a line break.

// One launch being prepared: its lines, in memory.
typedef struct execute_context_s execute_context_t;

// ExecuteGorv's result when the game could not be started (missing, not
// executable, no response file) or ended without an exit status (killed by
// a signal).
constexpr int EXECUTE_FAILED = -1;

// New launch without lines. Makes no file, so it cannot fail.
execute_context_t *NewExecuteContext(void);

// Adds the formatted text (printf rules) as one line of arguments,
// verbatim.
void AddCmdLineParameter(execute_context_t *context, const char *s, ...) PRINTF_ATTR(2, 3);

// Adds the line `option "value"`, or `"value"` alone when option is null.
// False, with nothing added, when the value cannot be written
// (ArgumentIsWritable).
bool AddCmdLineQuotedValue(execute_context_t *context, const char *option, const char *value);

// As AddCmdLineQuotedValue, but the value is quoted only when it needs it:
// when it holds white space or is empty.
bool AddCmdLineValue(execute_context_t *context, const char *option, const char *value);

// Adds setup's own arguments (myargv[1] onwards, after response-file
// expansion), one per line, each quoted when it needs it. When one of them
// cannot be written, adds none and returns false.
bool PassThroughArguments(execute_context_t *context);

// True when the text holds a white-space character (C isspace).
boolean ArgumentNeedsEscape(const char *arg);

// True when the text can be written into a response file as one argument:
// it holds no double quote and no line break.
bool ArgumentIsWritable(const char *arg);

// The text of the response file the context would write: each line
// followed by a newline.
std::string ExecuteContextText(const execute_context_t *context);

// Writes the response file (mode 0600, "velantri-XXXXXX.rsp" in the
// temporary directory), runs the selected game (GetExecutableName) with it,
// waits for it to end, deletes the file and frees the context. Returns the
// game's exit status, or EXECUTE_FAILED; when the file cannot be written
// the game is not started and standard error says why.
int ExecuteGorv(execute_context_t *context);

// Frees the context without starting the game: for a launch that is
// refused.
void DiscardExecuteContext(execute_context_t *context);

// Saves the current settings into two new private temporary configuration
// files ("tmp-XXXXXX.cfg", "extratmp-XXXXXX.cfg"), runs the game with
// "-testcontrols" and those files, and deletes them again. Returns the
// game's exit status, or EXECUTE_FAILED when the game cannot be started:
// then a message box says why (the temporary directory, the save, a path
// that cannot be passed on).
int ExecuteTestLaunch(void);

// True when the selected game's executable lies next to setup and can be
// run; otherwise opens a message box that names the file, and is false.
bool CheckGameExecutable(void);

// The end of a launch from the user interface, once the caller has added
// its lines (written: every value could be added). Adds setup's own
// arguments and checks that the game's executable can run; saves the
// configuration; writes the response file; then shuts the text screen
// down, runs the game and ends setup with status 0. When a step fails the
// context is freed, a message box tells why, and setup goes on with
// nothing lost.
void FinishLaunch(execute_context_t *context, bool written);

// Saves both configuration files. When that fails, a message box says
// "Could not save FILE: REASON" and the result is false.
bool SaveConfiguration(void);

// A new window action "Test" on the key t: runs the game with the current
// settings (ExecuteTestLaunch) while a "please wait" message shows, then
// comes back to setup.
txt_window_action_t *TestConfigAction(void);

// Opens a folder in the desktop's file manager; true on success.
boolean OpenFolder(const char *path);

// New string: the temporary directory joined with the file name.
char *TempFile(const char *s);

#endif
