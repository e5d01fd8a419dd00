/*
 * Gives command-line tools their argument list, option lookup and file output on top of the
 * program's shared routines.
 */
#include "tool_support.h"

#include <vector>

#include "i_system.h"
#include "m_argv.h"
#include "m_misc.h"

void ToolInit(int argc, char **argv)
{
    // Static because the list holds pointers, which must stay valid after this returns.
    static char nogui[] = "-nogui";
    std::vector<char *> args(argv, argv + argc);

    args.push_back(nogui);
    M_ReplaceArgumentList(std::move(args));
}

const char *ToolOption(const char *name, const char *fallback)
{
    int i = M_CheckParmWithArgs(name, 1);
    return i > 0 ? myargv[i + 1] : fallback;
}

void ToolWriteFile(const std::string &path, const void *data, size_t size)
{
    if (!M_WriteFile(path.c_str(), data, static_cast<int>(size)))
    {
        I_Error("Cannot write %s", path.c_str());
    }
}
