/*
 * Takes the command line through its stages and then hands over to D_GorvMain. Version and help
 * are answered first, then loose files and response files are worked into the argument list, and
 * settings commands run on the result. The stages share that one list, so their order decides
 * which arguments each of them sees.
 */
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <vector>

#include <SDL.h>

#include "m_argv.h"
#include "m_dropfiles.h"
#include "mainmenu.h"
#include "settings_cli.h"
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
                         "  -list [-json]          print every setting of the game, and exit\n"
                         "  -get NAME              print the value of one setting\n"
                         "  -set NAME=VALUE        change a setting and save (repeatable)\n"
                         "  -reset NAME            give a setting its start value and save\n"
                         "  -version               the version\n"
                         "  -h, --help             this text\n"
                         "Every argument is passed on to the game when setup starts it.\n";

} // namespace

int SDL_main(int argc, char *argv[])
{
    // The list must be in place before the first M_ParmExists, which searches it.
    M_ReplaceArgumentList(std::vector<char *>(argv, argv + argc));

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
    // the lines the expansion writes must not mix with the answers
    if (SettingsCommandGiven())
    {
        QuietSettingsStartup();
    }
    M_FindResponseFile();
    // expansion leaves "-response" in place only when no file follows it
    if (myargc > 1 && !strcasecmp(myargv[myargc - 1], "-response"))
    {
        // Reached only when -response, in upper or lower case, is the last argument; status 2
        // tells this from the 0 of help and version.
        fprintf(stderr, "pelmy-setup: -response needs a file name after it\n%s", usage);
        exit(2);
    }
    // Asked again after the expansion, because a response file may have brought in a command that
    // was not on the line as typed.
    if (SettingsCommandGiven())
    {
        RunSettingsCommands();
    }

    // SDL reads this hint when it is initialised, so it is set before D_GorvMain; SDL then leaves
    // SIGINT and SIGTERM alone rather than turning them into quit events.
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
