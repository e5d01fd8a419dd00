#ifndef TXT_FIT_H
#define TXT_FIT_H

// Fitting UTF-8 text into a number of columns, one per character.

#include <string>

// text when it is at most width characters long; otherwise its beginning
// and end around "..." in width characters (only its beginning when width
// leaves no room for both).
std::string TXT_ShortenText(const char *text, unsigned int width);

// text with each line that is longer than width broken into lines of at
// most width characters: at spaces (which the break replaces) or after a
// path separator ('/' or '\'), and a word still too long shortened with
// TXT_ShortenText. Lines that fit are kept as they are.
std::string TXT_WrapText(const char *text, unsigned int width);

#endif
