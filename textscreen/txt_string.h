#ifndef TXT_STRING_H
#define TXT_STRING_H

#include <cstdarg>
#include <cstddef>

// Bounded string helpers. dest_len and buf_len are the whole size of the
// buffer; a buffer of size 0 is never touched, any other one always ends
// terminated.

// Copies at most dest_len - 1 bytes of src into dest.
void TXT_StringCopy(char *dest, const char *src, size_t dest_len);

// Appends src to the string in dest, as TXT_StringCopy into the rest of the
// buffer (the existing length counts only up to dest_len).
void TXT_StringConcat(char *dest, const char *src, size_t dest_len);

// vsnprintf that returns the number of bytes written: buf_len - 1 when the
// output was cut short or formatting failed, 0 when buf_len is 0.
int TXT_vsnprintf(char *buf, size_t buf_len, const char *s, va_list args);

// A new copy of s, or null for a null s; the caller frees it with delete[].
// The toolkit keeps every text it owns this way.
char *TXT_StringDuplicate(const char *s);

// Frees the text held in *field (delete[]) and stores a copy of s there.
void TXT_ReplaceString(char **field, const char *s);

// The decimal number at the start of s (after white space), as strtol reads
// it but limited to the range of int; 0 when s does not start with one.
int TXT_StringToInt(const char *s);

// TXT_vsnprintf with a variable argument list.
int TXT_snprintf(char *buf, size_t buf_len, const char *s, ...)
    __attribute__((format(printf, 3, 4)));

#endif
