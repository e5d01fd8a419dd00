#ifndef TXT_UTF8_H
#define TXT_UTF8_H

// Writes the UTF-8 form of c at p and returns the position after it.
// Values above 0x1FFFFF write nothing.
char *TXT_EncodeUTF8(char *p, unsigned int c);

// Decodes the character at *ptr and advances *ptr past it; the terminator
// gives 0 and is passed like any character. An invalid sequence gives 0 and
// leaves *ptr where it was.
unsigned int TXT_DecodeUTF8(const char **ptr);

// Number of characters before the terminator or the first invalid sequence
// (an overlong form of 0 counts as a character).
unsigned int TXT_UTF8_Strlen(const char *s);

// The position n characters further on, stopping early at the terminator
// or at an invalid sequence.
char *TXT_UTF8_SkipChars(const char *s, unsigned int n);

#endif
