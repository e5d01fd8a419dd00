#include "mode.h"

#include <string>

namespace
{

// Gorv is the game until one is selected, so its executable is too.
std::string executable = "pelmy-gorv";

} // namespace

void SetExecutable(const char *name)
{
    executable = name;
}

const char *GetExecutableName(void)
{
    return executable.c_str();
}
