#include "txt_string.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{

// A toolkit without memory for its texts cannot go on.
char *OrAbort(void *text)
{
    if (text == nullptr)
    {
        abort();
    }
    return static_cast<char *>(text);
}

} // namespace

char *TXT_StringDuplicate(const char *s)
{
    return s == nullptr ? nullptr : OrAbort(strdup(s));
}

char *TXT_NewTextBuffer(size_t len)
{
    return OrAbort(calloc(len, 1));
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
