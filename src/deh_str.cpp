/*
 * Keeps replacements for built-in texts in a hash table with open addressing, and prints through
 * them. The table is created by the first added replacement; until then every lookup gives back
 * the text it was asked for. Adding looks the text up first, so each original has one record, and
 * the table grows before it gets too full to search. The printing functions look up their format
 * the same way, but fall back to the original when the conversions of the replacement do not
 * match.
 */
#include "deh_str.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "m_misc.h"
#include "z_native.h"

namespace
{

// Both texts are zone copies owned by the record. The key stays as it is for the life of the
// record, since the slot depends on its hash.
struct deh_substitution_t
{
    char *from_text;
    char *to_text;
};

deh_substitution_t **hash_table = nullptr;
int hash_table_entries;
// Negative until InitHashTable runs, which lets lookups return before they divide by the length or
// touch the null table.
int hash_table_length = -1;

typedef enum
{
    FORMAT_ARG_INVALID,
    FORMAT_ARG_INT,
    FORMAT_ARG_FLOAT,
    FORMAT_ARG_CHAR,
    FORMAT_ARG_STRING,
    FORMAT_ARG_PTR,
    FORMAT_ARG_SAVE_POS
} format_arg_t;

// Multiplies by 31 and adds each character, wrapping at 32 bits. Reading through signed char gives
// the same hash whether plain char is signed or not. For "ab" it is 97 * 31 + 98 = 3105, which is
// slot 1 of 16. An empty text gives 0.
unsigned int strhash(const char *s)
{
    const auto *p = reinterpret_cast<const signed char *>(s);
    uint32_t hash = static_cast<uint32_t>(static_cast<int32_t>(*p));

    if (*p != 0)
    {
        for (++p; *p != 0; ++p)
        {
            hash = hash * 31 + static_cast<uint32_t>(static_cast<int32_t>(*p));
        }
    }
    return hash;
}

char *ZoneStringCopy(const char *s)
{
    size_t len = strlen(s) + 1;
    auto *copy = static_cast<char *>(Z_Malloc(static_cast<int>(len), PU_STATIC, nullptr));

    memcpy(copy, s, len);
    return copy;
}

deh_substitution_t **NewTable(int length)
{
    size_t bytes = sizeof(deh_substitution_t *) * static_cast<size_t>(length);
    auto **table =
        static_cast<deh_substitution_t **>(Z_Malloc(static_cast<int>(bytes), PU_STATIC, nullptr));

    // A null slot means free and ends a search, so the new table has to be cleared.
    memset(table, 0, bytes);
    return table;
}

deh_substitution_t *SubstitutionForString(const char *s)
{
    if (hash_table_length < 0)
    {
        return nullptr;
    }

    int entry = static_cast<int>(strhash(s) % static_cast<unsigned int>(hash_table_length));
    // Walks from the home slot, wrapping at the end, until the text or a free slot is met. It
    // relies on at least one slot being free, which DEH_AddToHashtable ensures by growing in time.
    // Case matters in the comparison.
    while (hash_table[entry] != nullptr)
    {
        if (!strcmp(hash_table[entry]->from_text, s))
        {
            return hash_table[entry];
        }
        entry = (entry + 1) % hash_table_length;
    }
    return nullptr;
}

void InitHashTable(void)
{
    hash_table_length = 16;
    hash_table = NewTable(hash_table_length);
    hash_table_entries = 0;
}

// Places a record in the first free slot from its hash on.
void PlaceInTable(deh_substitution_t *sub)
{
    int entry =
        static_cast<int>(strhash(sub->from_text) % static_cast<unsigned int>(hash_table_length));

    while (hash_table[entry] != nullptr)
    {
        entry = (entry + 1) % hash_table_length;
    }
    hash_table[entry] = sub;
}

// Slots depend on the table length, so every record is placed afresh. The new table and length
// must be set before that, as PlaceInTable works on the globals. The records themselves are kept
// and the entry count does not change.
void IncreaseHashtable(void)
{
    deh_substitution_t **old_table = hash_table;
    int old_table_length = hash_table_length;

    hash_table_length *= 2;
    hash_table = NewTable(hash_table_length);

    for (int i = 0; i < old_table_length; ++i)
    {
        if (old_table[i] != nullptr)
        {
            PlaceInTable(old_table[i]);
        }
    }
    Z_Free(old_table);
}

void DEH_AddToHashtable(deh_substitution_t *sub)
{
    // keep the table at most about two thirds full
    if ((hash_table_entries * 10) / hash_table_length > 6)
    {
        // Integer division sets the exact point: with 16 slots, 11 entries give 110 / 16 = 6 and
        // stay, while 12 give 7, so the table doubles before the 13th goes in.
        IncreaseHashtable();
    }
    PlaceInTable(sub);
    ++hash_table_entries;
}

format_arg_t FormatArgumentType(char c)
{
    switch (c)
    {
    case 'A':
    case 'E':
    case 'F':
    case 'G':
    case 'a':
    case 'e':
    case 'f':
    case 'g':
        return FORMAT_ARG_FLOAT;
    case 'C':
    case 'c':
        return FORMAT_ARG_CHAR;
    case 'S':
    case 's':
        return FORMAT_ARG_STRING;
    case 'X':
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
        return FORMAT_ARG_INT;
    case 'n':
        return FORMAT_ARG_SAVE_POS;
    case 'p':
        return FORMAT_ARG_PTR;
    default:
        // Also the answer for flags, digits and other characters inside a conversion, which
        // NextFormatArgument takes as a sign to read on.
        return FORMAT_ARG_INVALID;
    }
}

// The class of the next conversion in *str, moving past it.
format_arg_t NextFormatArgument(const char **str)
{
    while (**str != '\0')
    {
        if (**str == '%')
        {
            ++*str;
            if (**str == '%')
            {
                // a literal per-cent sign
                ++*str;
                continue;
            }
            // Skips ahead to the letter that ends the conversion: in "%-5d" the "-" and "5" are
            // passed over and "d" gives FORMAT_ARG_INT. If the text ends first, the result is the
            // same as for no conversion.
            while (**str != '\0')
            {
                format_arg_t argtype = FormatArgumentType(**str);
                ++*str;
                if (argtype != FORMAT_ARG_INVALID)
                {
                    return argtype;
                }
            }
            break;
        }
        ++*str;
    }
    return FORMAT_ARG_INVALID;
}

// A char is passed to a variadic function as an int, so an integer conversion can read it, and a
// string can be shown as a pointer. The reverse is refused, since an integer must not be followed
// as a string.
bool ValidArgumentReplacement(format_arg_t original, format_arg_t replacement)
{
    return original == replacement ||
           (original == FORMAT_ARG_CHAR && replacement == FORMAT_ARG_INT) ||
           (original == FORMAT_ARG_STRING && replacement == FORMAT_ARG_PTR);
}

// Compares conversions pairwise. The replacement may stop early but not ask for more: for "%s has
// %d", "%s" passes, while "%d" fails on its first conversion and "%s %d %d" on its third.
bool ValidFormatReplacement(const char *original, const char *replacement)
{
    const char *rover1 = original;
    const char *rover2 = replacement;

    for (;;)
    {
        format_arg_t argtype1 = NextFormatArgument(&rover1);
        format_arg_t argtype2 = NextFormatArgument(&rover2);

        if (argtype2 == FORMAT_ARG_INVALID)
        {
            return true;
        }
        if (argtype1 == FORMAT_ARG_INVALID || !ValidArgumentReplacement(argtype1, argtype2))
        {
            return false;
        }
    }
}

const char *FormatStringReplacement(const char *s)
{
    const char *repl = DEH_String(s);

    if (!ValidFormatReplacement(s, repl))
    {
        printf("WARNING: Unsafe dehacked replacement provided for printf format string: %s\n", s);
        // The caller's arguments were passed to suit the original format, so that one is used
        // instead.
        return s;
    }
    return repl;
}

} // namespace

// A replacement text belongs to the table and is freed when the same original is given another
// one, so don't hold on to the pointer across such a change.
const char *DEH_String(const char *s)
{
    deh_substitution_t *subst = SubstitutionForString(s);

    return subst != nullptr ? subst->to_text : s;
}

boolean DEH_HasStringReplacement(const char *s)
{
    // Compares pointers, not wording: a replacement that reads the same as the original still
    // counts.
    return DEH_String(s) != s;
}

void DEH_AddStringReplacement(const char *from_text, const char *to_text)
{
    if (hash_table == nullptr)
    {
        InitHashTable();
    }

    deh_substitution_t *sub = SubstitutionForString(from_text);
    if (sub != nullptr)
    {
        // The key is unchanged, so the record keeps its slot and only its replacement is
        // exchanged.
        Z_Free(sub->to_text);
        sub->to_text = ZoneStringCopy(to_text);
        return;
    }

    sub =
        static_cast<deh_substitution_t *>(Z_Malloc(sizeof(deh_substitution_t), PU_STATIC, nullptr));
    sub->from_text = ZoneStringCopy(from_text);
    sub->to_text = ZoneStringCopy(to_text);
    DEH_AddToHashtable(sub);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"

void DEH_printf(const char *fmt, ...)
{
    va_list args;

    va_start(args, fmt);
    // The arguments are those passed for fmt, whichever format is chosen.
    vprintf(FormatStringReplacement(fmt), args);
    va_end(args);
}

void DEH_fprintf(FILE *fstream, const char *fmt, ...)
{
    va_list args;

    va_start(args, fmt);
    vfprintf(fstream, FormatStringReplacement(fmt), args);
    va_end(args);
}

void DEH_snprintf(char *buffer, size_t len, const char *fmt, ...)
{
    va_list args;

    va_start(args, fmt);
    M_vsnprintf(buffer, len, FormatStringReplacement(fmt), args);
    va_end(args);
}

#pragma GCC diagnostic pop
