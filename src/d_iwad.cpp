#include "d_iwad.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string>
#include <strings.h>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "deh_str.h"
#include "i_platform.h"
#include "i_system.h"
#include "m_argv.h"
#include "m_config.h"
#include "m_misc.h"

namespace
{

// In search order: where two rows could match, the first wins.
constexpr iwad_t iwads[] = {
    {"gorv2.wad", gorv2, commercial, "Gorv II"},
    {"sarnith.wad", pack_sarn, commercial, "Final Gorv: The Sarnith Experiment"},
    {"ozk.wad", pack_ozk, commercial, "Final Gorv: Ozk"},
    {"gorv.wad", gorv, retail, "Gorv"},
    {"gorv1.wad", gorv, shareware, "Gorv Shareware"},
    {"fribb.wad", pack_fribb, retail, "Fribb Quest"},
    {"yomm.wad", pack_yomm, commercial, "Yomm"},
    {"freegorv2.wad", gorv2, commercial, "FreeGorv: Phase 2"},
    {"freegorv1.wad", gorv, retail, "FreeGorv: Phase 1"},
    {"freegorvdm.wad", gorv2, commercial, "FreeGorv: Deathmatch"},
    {"malvane.wad", malvane, retail, "Malvane"},
    {"malvane1.wad", malvane, shareware, "Malvane Shareware"},
    {"tolbe.wad", tolbe, commercial, "Tolbe"},
    {"pindle1.wad", pindle, commercial, "Pindle"},
};

// A string value in the registry; all of them live under the local
// machine's root, which the platform layer opens.
struct registry_value_t
{
    const char *path;
    const char *value;
};

#define UNINSTALL_KEY "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"

// Older releases name their folder in the uninstaller's command line.
constexpr registry_value_t uninstall_values[] = {
    {UNINSTALL_KEY "Ultimate Gorv for Windows 95", "UninstallString"},
    {UNINSTALL_KEY "Gorv II for Windows 95", "UninstallString"},
    {UNINSTALL_KEY "Final Gorv for Windows 95", "UninstallString"},
    {UNINSTALL_KEY "Gorv Shareware for Windows 95", "UninstallString"},
};

// The collection release and the digital-store releases record their root.
constexpr registry_value_t root_path_keys[] = {
    {"Software\\Pelmy Soft\\Gorv Collection\\1.0", "INSTALLPATH"},
    {"Software\\Gameshelf\\Games\\Ultimate Gorv", "PATH"},
    {"Software\\Gameshelf\\Games\\Gorv II", "PATH"},
    {"Software\\Gameshelf\\Games\\Final Gorv", "PATH"},
    {"Software\\Gameshelf\\Games\\Malvane", "PATH"},
    {"Software\\Gameshelf\\Games\\Tolbe", "PATH"},
};

// Folders below such a root that hold the data files.
constexpr const char *root_path_subdirs[] = {
    ".", "Gorv2", "Final Gorv", "Ultimate Gorv", "Malvane", "Tolbe", "base" DIR_SEPARATOR_S "wads",
};

constexpr registry_value_t steam_install_location = {"Software\\Valve\\Steam", "InstallPath"};

#define STEAM_COMMON "steamapps" DIR_SEPARATOR_S "common" DIR_SEPARATOR_S

// One folder of the Steam library per release.
constexpr const char *steam_install_subdirs[] = {
    STEAM_COMMON "Gorv 2" DIR_SEPARATOR_S "base",
    STEAM_COMMON "Final Gorv" DIR_SEPARATOR_S "base",
    STEAM_COMMON "Ultimate Gorv" DIR_SEPARATOR_S "base",
    STEAM_COMMON "Fribb Quest" DIR_SEPARATOR_S "base",
    STEAM_COMMON "Yomm" DIR_SEPARATOR_S "base",
    STEAM_COMMON "Malvane" DIR_SEPARATOR_S "base",
    STEAM_COMMON "Tolbe" DIR_SEPARATOR_S "base",
    STEAM_COMMON "Pindle" DIR_SEPARATOR_S "base",
};

// A later release ships a set of instrument patches for GUS emulation.
constexpr const char steam_gus_patches[] =
    STEAM_COMMON "Gorv 3" DIR_SEPARATOR_S "base" DIR_SEPARATOR_S "classicmusic";

#ifdef _WIN32
// Where the DOS releases installed themselves, at the current drive's root.
constexpr const char *dos_default_dirs[] = {
    "\\gorv2", "\\gorv_se", "\\gorv",    "\\gorvs", "\\ozk",   "\\sarnith",
    "\\fribb", "\\yomm",    "\\malvane", "\\malvn", "\\tolbe", "\\pindle",
};
#endif

constexpr size_t MAX_IWAD_DIRS = 128;

std::vector<std::string> iwad_dirs;
bool iwad_dirs_built = false;

void AddIWADDir(std::string dir)
{
    if (iwad_dirs.size() < MAX_IWAD_DIRS)
    {
        iwad_dirs.push_back(std::move(dir));
    }
}

void AddIWADDir(char *dir)
{
    AddIWADDir(std::string(dir));
    free(dir);
}

// Every part of a list split at the path-list separator, empty ones too.
std::vector<std::string> SplitPathList(const char *list)
{
    std::vector<std::string> parts;
    const char *start = list;

    for (const char *p = list;; ++p)
    {
        if (*p == PATH_SEPARATOR || *p == '\0')
        {
            parts.emplace_back(start, p);
            start = p + 1;
        }
        if (*p == '\0')
        {
            return parts;
        }
    }
}

std::string Join(const std::string &dir, const char *name)
{
    return dir + DIR_SEPARATOR_S + name;
}

void CheckUninstallStrings()
{
    static constexpr char uninstaller[] = "\\uninstl.exe /S ";

    for (const registry_value_t &entry : uninstall_values)
    {
        char *val = I_GetRegistryString(entry.path, entry.value);
        if (val == nullptr)
        {
            continue;
        }
        const char *unstr = strstr(val, uninstaller);
        if (unstr != nullptr)
        {
            AddIWADDir(std::string(unstr + strlen(uninstaller)));
        }
        free(val);
    }
}

void CheckInstallRootPaths()
{
    for (const registry_value_t &entry : root_path_keys)
    {
        char *install_path = I_GetRegistryString(entry.path, entry.value);
        if (install_path == nullptr)
        {
            continue;
        }
        for (const char *subdir : root_path_subdirs)
        {
            AddIWADDir(Join(install_path, subdir));
        }
        free(install_path);
    }
}

// New path of the Steam client's directory, or null.
char *GetSteamDirectory()
{
    char *dir = I_GetRegistryString(steam_install_location.path, steam_install_location.value);

#ifndef _WIN32
    // the Linux client keeps its library in the user's data directory
    const char *home = getenv("HOME");
    if (dir == nullptr && home != nullptr && home[0] != '\0')
    {
        dir = M_StringJoin(home, "/.local/share/Steam", nullptr);
    }
#endif
    return dir;
}

void CheckSteamEdition()
{
    char *steam_path = GetSteamDirectory();

    if (steam_path == nullptr)
    {
        return;
    }
    for (const char *subdir : steam_install_subdirs)
    {
        AddIWADDir(Join(steam_path, subdir));
    }
    free(steam_path);
}

// Points "gus_patch_path" at the patches of a Steam release when it has no
// value yet (it changes only once the variable is bound).
void CheckSteamGUSPatches()
{
    const char *current = M_GetStringVariable("gus_patch_path");

    if (current != nullptr && current[0] != '\0')
    {
        return;
    }

    char *steam_path = GetSteamDirectory();
    if (steam_path == nullptr)
    {
        return;
    }
    std::string patch_path = Join(steam_path, steam_gus_patches);
    if (M_FileExists(Join(patch_path, "ACBASS.PAT").c_str()))
    {
        M_SetVariable("gus_patch_path", patch_path.c_str());
    }
    free(steam_path);
}

#ifndef _WIN32
// Where a Linux user keeps game data: the data directories of the XDG base
// directory layout, each with a games/gorv folder.
void AddXdgDataDirs()
{
    const char *data_home = getenv("XDG_DATA_HOME");
    const char *home = getenv("HOME");

    if (data_home != nullptr && data_home[0] != '\0')
    {
        AddIWADDir(std::string(data_home) + "/games/gorv");
    }
    else if (home != nullptr && home[0] != '\0')
    {
        AddIWADDir(std::string(home) + "/.local/share/games/gorv");
    }

    const char *data_dirs = getenv("XDG_DATA_DIRS");
    if (data_dirs == nullptr || data_dirs[0] == '\0')
    {
        data_dirs = "/usr/local/share:/usr/share";
    }
    for (const std::string &dir : SplitPathList(data_dirs))
    {
        if (!dir.empty())
        {
            AddIWADDir(dir + "/games/gorv");
        }
    }
}
#endif

void AddProgramDir()
{
    char *dir = I_GetExecutableDirectory();

    // a program started through PATH has no directory in its argv[0]
    if (dir == nullptr && myargc > 0)
    {
        dir = M_DirName(myargv[0]);
    }
    if (dir != nullptr)
    {
        AddIWADDir(dir);
    }
}

void BuildIWADDirList()
{
    if (iwad_dirs_built)
    {
        return;
    }

    AddIWADDir(std::string("."));
    AddProgramDir();

    const char *env = getenv("GORVWADDIR");
    if (env != nullptr)
    {
        AddIWADDir(std::string(env));
    }
    env = getenv("GORVWADPATH");
    if (env != nullptr)
    {
        for (std::string &dir : SplitPathList(env))
        {
            AddIWADDir(std::move(dir));
        }
    }

    CheckUninstallStrings();
    CheckInstallRootPaths();
#ifndef _WIN32
    AddXdgDataDirs();
#endif
    CheckSteamEdition();
#ifdef _WIN32
    for (const char *dir : dos_default_dirs)
    {
        AddIWADDir(std::string(dir));
    }
#endif
    CheckSteamGUSPatches();

    iwad_dirs_built = true;
}

std::string LowerCase(std::string text)
{
    for (char &c : text)
    {
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The names in each directory that one search looks into, read once for
// the whole search: a file is then probed only where a name of the same
// letters exists, with the probes of M_FileCaseExists, so that the same
// spelling is found as by probing every directory.
class DirectoryListings
{
  public:
    // M_FileCaseExists (path), without a probe where nothing can be found.
    char *FileCaseExists(const std::string &path)
    {
        const size_t sep = path.rfind(DIR_SEPARATOR);
        const std::string dir = sep == std::string::npos ? "."
                                : sep == 0               ? DIR_SEPARATOR_S
                                                         : path.substr(0, sep);
        const std::string file = path.substr(sep == std::string::npos ? 0 : sep + 1);

        // a listing holds no "", "." or "..", which name the directory itself
        if (file.empty() || file == "." || file == ".." || !ListingOf(dir).complete ||
            ListingOf(dir).names.contains(LowerCase(file)))
        {
            return M_FileCaseExists(path.c_str());
        }
        return nullptr;
    }

  private:
    struct listing_t
    {
        // false when the directory could not be read but may hold files
        // all the same (no read permission, say)
        bool complete = false;
        std::unordered_set<std::string> names; // in lower case
    };

    const listing_t &ListingOf(const std::string &dir)
    {
        const auto found = listings_.find(dir);
        if (found != listings_.end())
        {
            return found->second;
        }

        listing_t &listing = listings_[dir];
        std::error_code ec;
        std::filesystem::directory_iterator entries(dir, ec);
        if (ec)
        {
            // a missing directory, or a file, holds nothing
            listing.complete =
                ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
            return listing;
        }
        for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec))
        {
            listing.names.insert(LowerCase(entries->path().filename().string()));
        }
        // an error halfway leaves the listing partial
        listing.complete = !ec;
        return listing;
    }

    std::unordered_map<std::string, listing_t> listings_;
};

// True when the directory entry names the file itself (GORVWADDIR and
// GORVWADPATH may name a data file directly).
bool DirIsFile(const std::string &path, const char *filename)
{
    size_t sep = path.rfind(DIR_SEPARATOR);

    return sep != std::string::npos && !strcasecmp(path.c_str() + sep + 1, filename);
}

// New path of the named file in the directory entry, or null.
char *CheckDirectoryHasIWAD(const std::string &dir, const char *name, DirectoryListings &listings)
{
    if (DirIsFile(dir, name) && M_FileExists(dir.c_str()))
    {
        return M_StringDuplicate(dir.c_str());
    }

    std::string path = dir == "." ? std::string(name) : Join(dir, name);
    return listings.FileCaseExists(path);
}

char *SearchDirectoryForIWAD(const std::string &dir, int mask, GameMission_t *mission,
                             DirectoryListings &listings)
{
    for (const iwad_t &iwad : iwads)
    {
        if ((mask & (1 << iwad.mission)) == 0)
        {
            continue;
        }
        char *filename = CheckDirectoryHasIWAD(dir, DEH_String(iwad.name), listings);
        if (filename != nullptr)
        {
            *mission = iwad.mission;
            return filename;
        }
    }
    return nullptr;
}

char *FindWADByName(const char *name, DirectoryListings &listings)
{
    char *probe = listings.FileCaseExists(name);

    if (probe != nullptr)
    {
        return probe;
    }

    BuildIWADDirList();
    for (const std::string &dir : iwad_dirs)
    {
        probe = CheckDirectoryHasIWAD(dir, name, listings);
        if (probe != nullptr)
        {
            return probe;
        }
    }
    return nullptr;
}

GameMission_t IdentifyIWADByName(const char *name, int mask)
{
    const char *base = M_BaseName(name);

    for (const iwad_t &iwad : iwads)
    {
        if ((mask & (1 << iwad.mission)) != 0 && !strcasecmp(base, iwad.name))
        {
            return iwad.mission;
        }
    }
    return none;
}

bool AnyParmExists(std::initializer_list<const char *> options)
{
    for (const char *option : options)
    {
        if (M_ParmExists(option))
        {
            return true;
        }
    }
    return false;
}

char *FindRequiredWAD(const char *name)
{
    char *result = D_FindWADByName(name);

    if (result == nullptr)
    {
        I_Error("IWAD file '%s' not found!", name);
    }
    return result;
}

// An expansion pack, or the sequel it needs when the pack is missing.
char *FindPackOrSequel(const char *name)
{
    char *result = D_FindWADByName(name);

    return result != nullptr ? result : D_FindWADByName("gorv2.wad");
}

// The file the command line asks for, in *result; false when it names none.
bool FindIWADByOption(char **result)
{
    int iwadparm = M_CheckParmWithArgs("-iwad", 1);

    if (AnyParmExists({"-g1", "-gorv1", "-g1s", "-warrow"}))
    {
        *result = FindRequiredWAD("gorv.wad");
    }
    else if (AnyParmExists({"-g2", "-gorv2", "-g2s"}))
    {
        *result = FindRequiredWAD("gorv2.wad");
    }
    else if (AnyParmExists({"-ozk"}))
    {
        *result = FindPackOrSequel("ozk.wad");
    }
    else if (AnyParmExists({"-sarn", "-sarnith"}))
    {
        *result = FindPackOrSequel("sarnith.wad");
    }
    else if (iwadparm != 0)
    {
        *result = FindRequiredWAD(myargv[iwadparm + 1]);
    }
    else
    {
        return false;
    }
    return true;
}

} // namespace

void D_ResetIWADSearch(void)
{
    iwad_dirs.clear();
    iwad_dirs_built = false;
}

const iwad_t **D_FindAllIWADs(int mask)
{
    auto **result = static_cast<const iwad_t **>(malloc((std::size(iwads) + 1) * sizeof(iwad_t *)));
    size_t count = 0;
    DirectoryListings listings;

    if (result == nullptr)
    {
        I_Error("D_FindAllIWADs: out of memory");
    }
    for (const iwad_t &iwad : iwads)
    {
        if ((mask & (1 << iwad.mission)) == 0)
        {
            continue;
        }
        char *filename = FindWADByName(iwad.name, listings);
        if (filename != nullptr)
        {
            result[count++] = &iwad;
            free(filename);
        }
    }
    result[count] = nullptr;
    return result;
}

char *D_FindWADByName(const char *name)
{
    DirectoryListings listings;

    return FindWADByName(name, listings);
}

char *D_TryFindWADByName(const char *filename)
{
    char *result = D_FindWADByName(filename);

    return result != nullptr ? result : M_StringDuplicate(filename);
}

char *D_FindIWAD(int mask, GameMission_t *mission)
{
    char *result;

    if (FindIWADByOption(&result))
    {
        *mission = result != nullptr ? IdentifyIWADByName(result, mask) : none;
        return result;
    }

    BuildIWADDirList();
    DirectoryListings listings;
    for (const std::string &dir : iwad_dirs)
    {
        result = SearchDirectoryForIWAD(dir, mask, mission, listings);
        if (result != nullptr)
        {
            return result;
        }
    }
    return nullptr;
}

boolean D_IsIWADName(const char *name)
{
    for (const iwad_t &iwad : iwads)
    {
        if (!strcasecmp(name, iwad.name))
        {
            return true;
        }
    }
    return false;
}

const char *D_SaveGameIWADName(GameMission_t gamemission)
{
    for (const iwad_t &iwad : iwads)
    {
        if (iwad.mission == gamemission)
        {
            return iwad.name;
        }
    }
    return "unknown.wad";
}

const char *D_SuggestIWADName(GameMission_t mission, GameMode_t mode)
{
    for (const iwad_t &iwad : iwads)
    {
        if (iwad.mission == mission && iwad.mode == mode)
        {
            return iwad.name;
        }
    }
    return "unknown.wad";
}

const char *D_SuggestGameName(GameMission_t mission, GameMode_t mode)
{
    for (const iwad_t &iwad : iwads)
    {
        if (iwad.mission == mission && (mode == indetermined || iwad.mode == mode))
        {
            return iwad.description;
        }
    }
    return "Unknown game?";
}
