#include "m_dropfiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "d_iwad.h"
#include "m_argv.h"
#include "m_misc.h"

namespace
{

struct argument_t
{
    char *str;
    int type;   // file type; an inserted option has its files' type - 1
    int stable; // position before sorting (0 for inserted options)
};

// Dropped files arrive as absolute paths, which are never options or
// response file references.
bool IsDroppedFile(const char *arg)
{
    return strlen(arg) > 2 && arg[0] == DIR_SEPARATOR;
}

int GuessFileType(const char *name, bool *iwad_found)
{
    char *lower = M_StringDuplicate(M_BaseName(name));
    int type = FILETYPE_UNKNOWN;

    M_ForceLowercase(lower);

    // only the first main data file counts as one; later ones are add-ons
    if (!*iwad_found && D_IsIWADName(lower))
    {
        type = FILETYPE_IWAD;
        *iwad_found = true;
    }
    else if (M_StringEndsWith(lower, ".wad") || M_StringEndsWith(lower, ".lmp"))
    {
        type = FILETYPE_PWAD;
    }
    else if (M_StringEndsWith(lower, ".deh") || M_StringEndsWith(lower, ".bex") ||
             M_StringEndsWith(lower, ".hhe") || M_StringEndsWith(lower, ".seh"))
    {
        type = FILETYPE_DEH;
    }

    free(lower);
    return type;
}

// Each kind's option, in the order they are inserted.
constexpr struct
{
    int type;
    const char *option;
} kOptions[] = {{FILETYPE_IWAD, "-iwad"}, {FILETYPE_PWAD, "-merge"}, {FILETYPE_DEH, "-deh"}};

const char *OptionOf(int type)
{
    for (const auto &option : kOptions)
    {
        if (option.type == type)
        {
            return option.option;
        }
    }
    return nullptr;
}

// The paths of files dropped while setup runs: the argument list points
// into them for the rest of the run (a deque never moves what it holds).
std::deque<std::string> dropped_paths;

} // namespace

const char *M_AddDroppedFile(const char *path)
{
    bool iwad_found = M_ParmExists("-iwad");
    const char *option = IsDroppedFile(path) ? OptionOf(GuessFileType(path, &iwad_found)) : nullptr;
    if (option == nullptr)
    {
        return nullptr;
    }

    std::vector<char *> list(myargv, myargv + myargc);
    int at = M_CheckParm(option);
    if (at == 0)
    {
        // the argument list is never freed, so the constant text serves
        list.push_back(const_cast<char *>(option));
        at = myargc;
    }
    else
    {
        // after the files that follow the option already
        while (at + 1 < myargc && myargv[at + 1][0] != '-' && myargv[at + 1][0] != '@')
        {
            ++at;
        }
    }
    dropped_paths.emplace_back(path);
    list.insert(list.begin() + at + 1, dropped_paths.back().data());
    M_ReplaceArgumentList(std::move(list));
    return option;
}

void M_AddLooseFiles(void)
{
    if (myargc < 2)
    {
        return;
    }

    std::vector<argument_t> arguments;
    bool iwad_found = false;
    int types = 0;

    for (int i = 1; i < myargc; ++i)
    {
        if (!IsDroppedFile(myargv[i]))
        {
            return;
        }
        int type = GuessFileType(myargv[i], &iwad_found);
        arguments.push_back({myargv[i], type, i});
        types |= type;
    }

    // each option sorts directly in front of its files
    for (const auto &option : kOptions)
    {
        if ((types & option.type) != 0)
        {
            // the argument list is never freed, so the constant text serves
            arguments.push_back({const_cast<char *>(option.option), option.type - 1, 0});
        }
    }

    std::sort(arguments.begin(), arguments.end(),
              [](const argument_t &a, const argument_t &b)
              { return a.type != b.type ? a.type < b.type : a.stable < b.stable; });

    std::vector<char *> list = {myargv[0]};
    for (const argument_t &argument : arguments)
    {
        list.push_back(argument.str);
    }
    M_ReplaceArgumentList(std::move(list));
}
