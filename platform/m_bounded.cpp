/*
 * Appending is a copy into the space left, and both formatters share one truncation check.
 */
#include "m_bounded.h"

#include <cstdio>
#include <cstring>

boolean M_StringCopy(char *dest, const char *src, size_t dest_size)
{
    if (dest_size == 0)
    {
        return false;
    }
    size_t n = strnlen(src, dest_size - 1);
    memcpy(dest, src, n);
    dest[n] = '\0';
    // This is the terminator or the first byte that did not fit: with size 4, "abcd" gives n = 3
    // and false.
    return src[n] == '\0';
}

boolean M_StringConcat(char *dest, const char *src, size_t dest_size)
{
    size_t used = strnlen(dest, dest_size);

    // With no terminator within dest_size, 0 bytes remain and the copy returns false.
    return M_StringCopy(dest + used, src, dest_size - used);
}

int M_vsnprintf(char *buf, size_t buf_len, const char *s, va_list args)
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

int M_snprintf(char *buf, size_t buf_len, const char *s, ...)
{
    va_list args;

    va_start(args, s);
    int result = M_vsnprintf(buf, buf_len, s, args);
    va_end(args);
    return result;
}
