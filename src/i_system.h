#ifndef I_SYSTEM_H
#define I_SYSTEM_H

#include <cstddef>

#include "pelmytype.h"

typedef void (*atexit_func_t)(void);

// Reports a fatal error on standard error (and in a message box while
// error boxes are shown and there is a display), runs the exit handlers
// registered to run on error and ends the process with status -1.
[[noreturn]] void I_Error(const char *error, ...) PRINTF_ATTR(1, 2);

// Whether I_Error also shows its message in a box; true at first. Each new
// argument list sets it (M_ReplaceArgumentList): off when it holds "-nogui".
void I_SetErrorBoxes(bool shown);

// Text put before each message the program writes on standard error (its
// fatal errors and warnings), such as "pelmy-query: "; empty at first. The
// text is copied.
void I_SetMessagePrefix(const char *prefix);

// The text set by I_SetMessagePrefix; owned by this module.
const char *I_MessagePrefix(void);

// Registers an exit handler; handlers run newest first. Those with
// run_on_error also run when the program ends through I_Error.
void I_AtExit(atexit_func_t func, boolean run_on_error);

// Runs every exit handler, shuts SDL down and ends the process with status 0.
[[noreturn]] void I_Quit(void);

// realloc that ends the program through I_Error instead of returning null
// for a non-zero size.
void *I_Realloc(void *ptr, size_t size);

#endif
