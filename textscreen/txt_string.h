#ifndef TXT_STRING_H
#define TXT_STRING_H

#include <cstddef>

#include "m_bounded.h"

// The toolkit's own texts. Bounded copying and formatting into buffers are
// the M_ helpers of m_bounded.h, shared with the program.

// A new C-heap copy of s, or null for a null s; the caller frees it with
// free. The toolkit keeps every text it owns this way, as the program does.
char *TXT_StringDuplicate(const char *s);

// A new C-heap buffer of len bytes, all zeros, for a text that a widget
// edits in place; freed with free.
char *TXT_NewTextBuffer(size_t len);

// Frees the text held in *field (free) and stores a copy of s there.
void TXT_ReplaceString(char **field, const char *s);

// The decimal number at the start of s (after white space), as strtol reads
// it but limited to the range of int; 0 when s does not start with one.
int TXT_StringToInt(const char *s);

#endif
