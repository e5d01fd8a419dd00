#ifndef TXT_CURSES_H
#define TXT_CURSES_H

// The terminal back end of the screen (txt_screen_backend.h): the 80x25
// screen drawn through ncursesw on the terminal of standard input and
// output, centred in a larger one; keys and the mouse as the terminal
// reports them.

#include "txt_screen_backend.h"

extern const txt_screen_backend_t txt_curses_backend;

// True when standard input and output are both a terminal, which the
// terminal back end needs.
bool TXT_HaveTerminal(void);

// The character drawn in the terminal for code page 437 character c: its
// Unicode code point, or with unicode 0 a plain ASCII stand-in ('+', '-',
// '|' for frames, '#' for shades and blocks, '<', '>', '^', 'v' for
// arrows, '?' for the rest).
unsigned int TXT_TerminalGlyph(unsigned char c, int unicode);

#endif
