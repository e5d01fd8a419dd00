#ifndef TXT_CODEPAGE_H
#define TXT_CODEPAGE_H

#include <cstdint>

// The Unicode code point of each code page 437 character.
extern const uint16_t code_page_to_unicode[256];

// The code page 437 character for Unicode code point c (the first one, from
// 0 up), or -1 when the code page has none.
int TXT_UnicodeCharacter(unsigned int c);

#endif
