#ifndef DEH_STR_H
#define DEH_STR_H

#include <cstddef>
#include <cstdio>

#include "pelmytype.h"

// The current text for a built-in text: its replacement, or s itself.
const char *DEH_String(const char *s);

// True when DEH_String(s) is not s itself.
boolean DEH_HasStringReplacement(const char *s);

// Adds or changes the replacement of from_text. Both texts are copied.
void DEH_AddStringReplacement(const char *from_text, const char *to_text);

// printf, fprintf and snprintf with the replacement of fmt, used only when
// its conversions are compatible with those of fmt itself.
void DEH_printf(const char *fmt, ...) PRINTF_ATTR(1, 2);
void DEH_fprintf(FILE *fstream, const char *fmt, ...) PRINTF_ATTR(2, 3);
void DEH_snprintf(char *buffer, size_t len, const char *fmt, ...) PRINTF_ATTR(3, 4);

#endif
