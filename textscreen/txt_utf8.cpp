/*
 * Converts between code point numbers and UTF-8 and steps through UTF-8 text. Decoding, counting
 * and skipping share one helper that checks the bit patterns of a sequence and gives its length,
 * so they agree on where a character ends. A length of 0 stops them.
 */
#include "txt_utf8.h"

namespace
{

bool IsContinuation(unsigned char b)
{
    // The mask keeps the top two bits, which are 10 in a continuation byte.
    return (b & 0xC0) == 0x80;
}

// Length of the valid sequence starting at s, or 0 when it is invalid or
// the terminator. Continuation bytes are checked in order, so a NUL stops
// the scan before anything behind it is read.
int SequenceLength(const char *s)
{
    const auto *p = reinterpret_cast<const unsigned char *>(s);
    int len;

    if (p[0] < 0x80)
    {
        return p[0] != 0 ? 1 : 0;
    }
    else if ((p[0] & 0xE0) == 0xC0)
    {
        len = 2;
    }
    else if ((p[0] & 0xF0) == 0xE0)
    {
        len = 3;
    }
    else if ((p[0] & 0xF8) == 0xF0)
    {
        len = 4;
    }
    else
    {
        // A continuation byte in first place, or a byte from 0xF8 up, starts no sequence.
        return 0;
    }

    for (int i = 1; i < len; ++i)
    {
        if (!IsContinuation(p[i]))
        {
            return 0;
        }
    }
    return len;
}

} // namespace

char *TXT_EncodeUTF8(char *p, unsigned int c)
{
    // The caller provides room for up to four bytes; no terminator is added. For example, 0x20AC
    // becomes E2 82 AC.
    if (c < 0x80)
    {
        *p++ = static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x200000)
    {
        *p++ = static_cast<char>(0xF0 | (c >> 18));
        *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return p;
}

unsigned int TXT_DecodeUTF8(const char **ptr)
{
    const auto *p = reinterpret_cast<const unsigned char *>(*ptr);
    // Indexed by sequence length; entry 0 is never used, as length 0 returns early.
    static constexpr unsigned char lead_mask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    int len = SequenceLength(*ptr);

    if (len == 0)
    {
        // the terminator is passed like any one-byte character
        *ptr += p[0] == 0 ? 1 : 0;
        return 0;
    }

    unsigned int c = p[0] & lead_mask[len];
    for (int i = 1; i < len; ++i)
    {
        // Each byte adds six bits: for C3 A9, 0x03 shifted gives 0xC0, and 0x29 makes it 0xE9.
        c = (c << 6) | (p[i] & 0x3F);
    }
    *ptr += len;
    return c;
}

unsigned int TXT_UTF8_Strlen(const char *s)
{
    unsigned int count = 0;

    for (int len; (len = SequenceLength(s)) > 0; s += len)
    {
        ++count;
    }
    return count;
}

char *TXT_UTF8_SkipChars(const char *s, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
    {
        const int len = SequenceLength(s);
        if (len == 0)
        {
            break;
        }
        s += len;
    }
    return const_cast<char *>(s);
}
