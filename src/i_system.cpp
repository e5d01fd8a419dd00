/*
 * Ends the process, normally or after a fatal error, and holds the settings for how errors are
 * shown. Both ways out walk the same list of exit handlers, then shut SDL down and exit; the error
 * path runs just the handlers marked for it.
 */
#include "i_system.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL.h>

#include "i_platform.h"
#include "m_bounded.h"
#include "version.h"

namespace
{

struct atexit_listentry_t
{
    atexit_func_t func;
    boolean run_on_error;
    atexit_listentry_t *next;
};

atexit_listentry_t *exit_funcs = nullptr;
// Set once by I_Error and never cleared, so that an error raised by one of its exit handlers ends
// the process instead of running the handlers again.
boolean already_quitting = false;

void RunExitHandlers(bool on_error)
{
    for (atexit_listentry_t *entry = exit_funcs; entry != nullptr; entry = entry->next)
    {
        if (!on_error || entry->run_on_error)
        {
            entry->func();
        }
    }
}

// A message box needs somewhere to appear; without a display it would only
// cost time, or wait on a window nobody can see.
bool HaveDisplay()
{
    const char *driver = getenv("SDL_VIDEODRIVER");

    if (driver != nullptr && (!strcmp(driver, "dummy") || !strcmp(driver, "offscreen")))
    {
        return false;
    }
    return I_HaveDisplay();
}

// put before every line on standard error
std::string message_prefix;

bool error_boxes = true;

} // namespace

void I_SetMessagePrefix(const char *prefix)
{
    message_prefix = prefix;
}

const char *I_MessagePrefix(void)
{
    // The pointer is good only until the prefix is next set.
    return message_prefix.c_str();
}

void I_SetErrorBoxes(bool shown)
{
    error_boxes = shown;
}

void I_AtExit(atexit_func_t func, boolean run_on_error)
{
    auto *entry = static_cast<atexit_listentry_t *>(malloc(sizeof(atexit_listentry_t)));

    if (entry == nullptr)
    {
        I_Error("I_AtExit: out of memory");
    }
    entry->func = func;
    entry->run_on_error = run_on_error;
    // Adding at the head is what makes the newest handler run first.
    entry->next = exit_funcs;
    exit_funcs = entry;
}

void I_Quit(void)
{
    RunExitHandlers(false);
    SDL_Quit();
    exit(0);
}

void I_Error(const char *error, ...)
{
    char msgbuf[512];
    va_list argptr;

    if (already_quitting)
    {
        fprintf(stderr, "Warning: recursive call to I_Error detected.\n");
        exit(-1);
    }
    already_quitting = true;

    fputs(message_prefix.c_str(), stderr);
    va_start(argptr, error);
    vfprintf(stderr, error, argptr);
    va_end(argptr);
    fprintf(stderr, "\n\n");
    fflush(stderr);

    // The first vfprintf used up argptr, so it is started again for the copy shown in the box.
    // That copy is limited to 512 bytes, and is made before the handlers run, as they may release
    // what the arguments point to.
    memset(msgbuf, 0, sizeof(msgbuf));
    va_start(argptr, error);
    M_vsnprintf(msgbuf, sizeof(msgbuf), error, argptr);
    va_end(argptr);

    RunExitHandlers(true);

    if (error_boxes && HaveDisplay())
    {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, PACKAGE_STRING, msgbuf, nullptr);
    }

    SDL_Quit();
    exit(-1);
}

void *I_Realloc(void *ptr, size_t size)
{
    void *new_ptr = realloc(ptr, size);

    // For size 0 realloc may return null without having failed, so that case is passed through to
    // the caller.
    if (new_ptr == nullptr && size != 0)
    {
        I_Error("I_Realloc: failed on reallocation of %zu bytes", size);
    }
    return new_ptr;
}
