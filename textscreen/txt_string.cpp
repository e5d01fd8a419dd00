#include "txt_string.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

char *TXT_StringDuplicate(const char *s)
{
    if (s == nullptr)
    {
        return nullptr;
    }
    char *copy = strdup(s);
    // as new[] did: a toolkit without memory for its texts cannot go on
    if (copy == nullptr)
    {
        abort();
    }
    return copy;
}

char *TXT_NewTextBuffer(size_t len)
{
    char *buffer = static_cast<char *>(calloc(len, 1));
    if (buffer == nullptr)
    {
        abort();
    }
    return buffer;
}

void TXT_ReplaceString(char **field, const char *s)
{
    // copied first: s may be the text being replaced
    char *copy = TXT_StringDuplicate(s);
    free(*field);
    *field = copy;
}

int TXT_StringToInt(const char *s)
{
    // strtol saturates at the range of long, which holds every int
    return static_cast<int>(std::clamp<long>(strtol(s, nullptr, 10), INT_MIN, INT_MAX));
}
