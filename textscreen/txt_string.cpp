#include "txt_string.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void TXT_StringCopy(char *dest, const char *src, size_t dest_len)
{
    if (dest_len == 0)
    {
        return;
    }
    size_t n = strnlen(src, dest_len - 1);
    memcpy(dest, src, n);
    dest[n] = '\0';
}

void TXT_StringConcat(char *dest, const char *src, size_t dest_len)
{
    size_t used = strnlen(dest, dest_len);
    TXT_StringCopy(dest + used, src, dest_len - used);
}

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

int TXT_vsnprintf(char *buf, size_t buf_len, const char *s, va_list args)
{
    if (buf_len == 0)
    {
        return 0;
    }
    int result = vsnprintf(buf, buf_len, s, args);
    if (result < 0 || static_cast<size_t>(result) >= buf_len)
    {
        buf[buf_len - 1] = '\0';
        return static_cast<int>(buf_len - 1);
    }
    return result;
}

int TXT_StringToInt(const char *s)
{
    // strtol saturates at the range of long, which holds every int
    return static_cast<int>(std::clamp<long>(strtol(s, nullptr, 10), INT_MIN, INT_MAX));
}

int TXT_snprintf(char *buf, size_t buf_len, const char *s, ...)
{
    va_list args;
    va_start(args, s);
    int result = TXT_vsnprintf(buf, buf_len, s, args);
    va_end(args);
    return result;
}
