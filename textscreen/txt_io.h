#ifndef TXT_IO_H
#define TXT_IO_H

// Cursor output into the screen buffer: a cursor, the current colours, and
// characters written at the cursor with scrolling at the bottom. Nothing
// here clips; writes with the cursor off the screen do nothing.

#include "txt_main.h"

// A saved pair of colours (see TXT_SaveColors).
typedef struct
{
    int bgcolor;
    int fgcolor;
} txt_saved_colors_t;

// Moves the cursor; any cell, on the screen or off it.
void TXT_GotoXY(int x, int y);

// The cursor cell.
void TXT_GetXY(int *x, int *y);

// Sets the colour of the characters written from now on.
void TXT_FGColor(txt_color_t color);

// Sets the background (0-7) of the characters written from now on; with
// blinking non-zero they blink.
void TXT_BGColor(int color, int blinking);

// Copies both current colours out and back in.
void TXT_SaveColors(txt_saved_colors_t *save);
void TXT_RestoreColors(txt_saved_colors_t *save);

// Writes code page character c (its low 8 bits) at the cursor and moves the
// cursor on, to the next line after column 79; a new line below row 24
// scrolls the screen up.
void TXT_PutSymbol(int c);

// TXT_PutSymbol, except that 10 starts a new line and 8 moves the cursor
// one column left (not past column 0) without writing.
void TXT_PutChar(int c);

// TXT_PutChar for each byte of s, then a new line.
void TXT_Puts(const char *s);

// Writes code page character c with the current colours into cell (x, y)
// when it is on the screen. The cursor stays and the screen never scrolls:
// the clipped drawing of txt_gui writes its cells with this.
void TXT_PutSymbolAt(int x, int y, int c);

#endif
