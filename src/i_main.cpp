#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "m_argv.h"
#include "m_dropfiles.h"
#include "mainmenu.h"
#include "version.h"

int SDL_main(int argc, char *argv[])
{
    myargc = argc;
    myargv = argv;

    // answered before any rewriting, from the command line as typed
    if (M_ParmExists("-version") || M_ParmExists("--version"))
    {
        puts(PACKAGE_STRING);
        exit(0);
    }

    M_AddLooseFiles();
    M_FindResponseFile();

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
