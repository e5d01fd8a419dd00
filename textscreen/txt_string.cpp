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
    const size_t n = strlen(s) + 1;
    char *copy = new char[n];
    memcpy(copy, s, n);
    return copy;
}

void TXT_ReplaceString(char **field, const char *s)
{
    // copied first: s may be the text being replaced
    char *copy = TXT_StringDuplicate(s);
    delete[] * field;
    *field = copy;
}

int TXT_StringToInt(const char *s)
{
    // strtol saturates at the range of long, which holds every int
    return static_cast<int>(std::clamp<long>(strtol(s, nullptr, 10), INT_MIN, INT_MAX));
}
