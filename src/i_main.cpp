/*
 * Starts the setup program. It publishes the command line in myargc and myargv, answers version
 * and help requests and exits, or else expands the arguments and hands control to D_GorvMain.
 */
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "m_argv.h"
#include "m_dropfiles.h"
#include "mainmenu.h"
#include "version.h"

namespace
{

constexpr char usage[] = "Usage: pelmy-setup [option...]\n"
                         "Configures a game of the Pelmy engine and starts it.\n"
                         "  -game NAME             the game: gorv, malvane, tolbe or pindle\n"
                         "  -config FILE           the main configuration file\n"
                         "  -extraconfig FILE      the extra configuration file\n"
                         "  -iwad FILE             the main data file to play\n"
                         "  -savedir DIR, -cdrom   where save games go\n"
                         "  -port N                the game's UDP port (2342)\n"
                         "  -nogui                 fatal errors on standard error only\n"
                         "  @FILE, -response FILE  more arguments from a file\n"
                         "  -version               the version\n"
                         "  -h, --help             this text\n"
                         "Every argument is passed on to the game when setup starts it.\n";

} // namespace

int SDL_main(int argc, char *argv[])
{
    // The M_ functions read these globals, so they must be set before the first check.
    myargc = argc;
    myargv = argv;

    // answered before any rewriting, from the command line as typed
    if (M_ParmExists("-version") || M_ParmExists("--version"))
    {
        puts(PACKAGE_STRING);
        exit(0);
    }
    if (M_ParmExists("--help") || M_ParmExists("-h"))
    {
        fputs(usage, stdout);
        exit(0);
    }

    M_AddLooseFiles();
    // Replaces myargc and myargv with the expanded list. Options inside response files are visible
    // only from here on, so a "-version" there does not trigger the answer above.
    M_FindResponseFile();

    // SDL heeds this only if it is set before SDL_Init. SDL then installs no handlers of its own
    // that turn SIGINT and SIGTERM into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    D_GorvMain();

    return 0;
}

// SDL provides the entry shim on platforms that need one; elsewhere it is ours.
#if !defined(SDL_MAIN_NEEDED) && !defined(SDL_MAIN_AVAILABLE)
int main(int argc, char *argv[])
{
    return SDL_main(argc, argv);
}
#endif
