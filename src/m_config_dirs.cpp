#include "m_config_dirs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "m_argv.h"
#include "m_misc.h"

namespace
{

// all relative defaults are this followed by a file name
std::string configdir;

// Why the per-user directory cannot be used; empty when it can.
std::string config_dir_problem;

// Where per-user data lives: XDG_DATA_HOME when it is an absolute path (a
// relative one is ignored, as the XDG rules say), else ~/.local/share, with
// the home directory from HOME or else from the user database. Empty when
// there is no home.
std::string DataHome()
{
    const char *data_home = getenv("XDG_DATA_HOME");
    if (data_home != nullptr && data_home[0] == '/')
    {
        return data_home;
    }
    const char *home = getenv("HOME");
    if (home == nullptr || home[0] != '/')
    {
        const struct passwd *user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/')
    {
        return "";
    }
    return std::string(home) + "/.local/share";
}

// Creates the directory and every missing one above it; 0 or an errno.
int MakeDirectories(const std::string &path)
{
    for (size_t sep = path.find('/', 1); sep != std::string::npos; sep = path.find('/', sep + 1))
    {
        if (mkdir(path.substr(0, sep).c_str(), 0755) != 0 && errno != EEXIST)
        {
            return errno;
        }
    }
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
    {
        return errno;
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

std::string GetDefaultConfigDir()
{
    config_dir_problem.clear();
    std::string dir = M_PerUserDirectory();

    if (!config_dir_problem.empty())
    {
        char *cwd = getcwd(nullptr, 0);
        config_dir_problem = "Setup has no folder of its own for the settings:\n" +
                             config_dir_problem + ".\nThey will be saved in the current folder,\n" +
                             (cwd != nullptr ? cwd : ".") + ".";
        free(cwd);
        fprintf(stderr, "%s\n", config_dir_problem.c_str());
    }
    return dir;
}

constexpr char kMusicPackFolder[] = "music-packs";

constexpr char music_pack_readme[] =
    "Extract music packs into this directory in .flac or .ogg format;\n"
    "they will be automatically loaded based on filename to replace the\n"
    "in-game music with high quality versions.\n\n"
    "For more information check here:\n\n"
    "  <https://www.pelmy-gorv.org/wiki/index.php/Digital_music_packs>\n\n";

} // namespace

std::string M_PerUserDirectory(void)
{
    std::string data_home = DataHome();

    if (data_home.empty())
    {
        config_dir_problem = "there is no home directory";
        return "";
    }
    std::string dir = data_home + "/pelmy-gorv";
    if (int err = MakeDirectories(dir); err != 0)
    {
        config_dir_problem = dir + " cannot be created: " + strerror(err);
        return "";
    }
    return dir + DIR_SEPARATOR_S;
}

void M_SetConfigDir(const char *dir)
{
    configdir = dir != nullptr ? dir : GetDefaultConfigDir();

    if (!configdir.empty())
    {
        printf("Using %s for configuration and saves\n", configdir.c_str());
    }
    M_MakeDirectory(configdir.c_str());
    // setup's own folders only: what a killed save left there
    if (!configdir.empty())
    {
        const time_t now = time(nullptr);
        M_RemoveStaleTempFiles(configdir.c_str(), now);
        M_RemoveStaleTempFiles((configdir + kMusicPackFolder).c_str(), now);
    }
}

const char *M_GetConfigDir(void)
{
    return configdir.c_str();
}

const char *M_ConfigDirProblem(void)
{
    return config_dir_problem.empty() ? nullptr : config_dir_problem.c_str();
}

char *M_GetSaveGameDir(const char *iwadname)
{
    int p = M_CheckParmWithArgs("-savedir", 1);

    if (p != 0)
    {
        const char *dir = myargv[p + 1];
        if (!M_FileExists(dir))
        {
            M_MakeDirectory(dir);
        }
        char *savegamedir = M_StringJoin(dir, DIR_SEPARATOR_S, nullptr);
        printf("Save directory changed to %s.\n", savegamedir);
        return savegamedir;
    }
    if (M_ParmExists("-cdrom") || configdir.empty())
    {
        return M_StringDuplicate(configdir.c_str());
    }

    std::string topdir = configdir + "savegames";
    M_MakeDirectory(topdir.c_str());
    char *savegamedir =
        M_StringJoin(topdir.c_str(), DIR_SEPARATOR_S, iwadname, DIR_SEPARATOR_S, nullptr);
    M_MakeDirectory(savegamedir);
    return savegamedir;
}

std::string M_MakeMusicPackDir(void)
{
    // the per-user directory is made already when it is there at all
    std::string musicpackdir = M_PerUserDirectory() + kMusicPackFolder;
    M_MakeDirectory(musicpackdir.c_str());
    return musicpackdir;
}

void M_WriteMusicPackReadme(const std::string &dir)
{
    std::string readme = dir + DIR_SEPARATOR_S "README.txt";
    if (int err = M_ReplaceFile(readme.c_str(), music_pack_readme, strlen(music_pack_readme));
        err != 0)
    {
        fprintf(stderr, "Not writing %s: %s\n", readme.c_str(), M_FileErrorText(err, 0).c_str());
    }
}

void M_ResetConfigDir(void)
{
    configdir.clear();
    config_dir_problem.clear();
}
