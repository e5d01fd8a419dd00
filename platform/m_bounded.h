#ifndef M_BOUNDED_H
#define M_BOUNDED_H

#include <cstdarg>
#include <cstddef>

#include "pelmytype.h"

// Copying, appending and formatting into a buffer of fixed size, for the
// toolkit and the program alike. Sizes are the whole size of the buffer: a
// buffer of size 0 is never touched, any other one always ends terminated.

// Copies src into dest. True when all of src fit.
boolean M_StringCopy(char *dest, const char *src, size_t dest_size);

// Appends src to the string in dest (whose length counts only up to
// dest_size). True when all of src fit.
boolean M_StringConcat(char *dest, const char *src, size_t dest_size);

// vsnprintf that returns the number of bytes written: buf_len - 1 when the
// output was cut short or formatting failed, 0 when buf_len is 0.
int M_vsnprintf(char *buf, size_t buf_len, const char *s, va_list args);
int M_snprintf(char *buf, size_t buf_len, const char *s, ...) PRINTF_ATTR(3, 4);

#endif
