#ifndef PELMYTYPE_H
#define PELMYTYPE_H

// The program's integer truth value: false 0, true 1.
typedef int boolean;

// Lets the compiler check printf-style argument lists.
#define PRINTF_ATTR(fmt, first) __attribute__((format(printf, fmt, first)))

#endif
