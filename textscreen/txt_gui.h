#ifndef TXT_GUI_H
#define TXT_GUI_H

// Clipped drawing: UTF-8 and code page text, window frames with title bars
// and shadows, separators, scroll bars, and the stack of clip areas that
// confines them. Each of these writes only cells inside the current clip
// area, whatever the coordinates, and never scrolls the screen.

#include "txt_main.h"

// A clip area: the columns x1 <= x < x2 and rows y1 <= y < y2; next is the
// area below it on the stack.
typedef struct txt_cliparea_s
{
    int x1, x2;
    int y1, y2;
    struct txt_cliparea_s *next;
} txt_cliparea_t;

// Draws UTF-8 text at the cursor, one cell per character; a character the
// code page lacks shows as the inverted question mark. Stops at an invalid
// sequence. The cursor ends TXT_UTF8_Strlen(s) columns further right.
void TXT_DrawString(const char *s);

// As TXT_DrawString, for text whose bytes are code page characters; the
// cursor ends strlen(s) columns further right.
void TXT_DrawCodePageString(const char *s);

// TXT_DrawString, then spaces up to width columns in all (none when the
// text is as wide or wider): a widget's text filling its laid-out width.
void TXT_DrawPaddedString(const char *s, int width);

// Draws a frame of w x h cells at (x, y) in bright cyan on the current
// background, clearing its inside; with a title (UTF-8, may be null) a title
// bar under the top line, the middle of a title wider than the frame cut
// out; and the shadow below and to the right of it.
void TXT_DrawWindowFrame(const char *title, int x, int y, int w, int h);

// Turns the cells of the rectangle dark grey on black, keeping their
// characters.
void TXT_DrawShadow(int x, int y, int w, int h);

// A horizontal line w cells long at (x, y) that joins a frame: frame sides at
// its ends become tees and blank cells between them lines; any other
// character stays.
void TXT_DrawSeparator(int x, int y, int w);

// Scroll bars w (h) cells long: arrows at both ends and a thumb at cursor of
// range on the track between them.
void TXT_DrawHorizScrollbar(int x, int y, int w, int cursor, int range);
void TXT_DrawVertScrollbar(int x, int y, int h, int cursor, int range);

// Makes sure the stack has its bottom entry, the whole screen.
void TXT_InitClipArea(void);

// Pushes the intersection of the current clip area and the given one (which
// may be empty).
void TXT_PushClipArea(int x1, int x2, int y1, int y2);

// Removes the top clip area, unless it is the bottom one.
void TXT_PopClipArea(void);

// True when any of the h rows from y lies inside the clip area, so that
// drawing there can show.
bool TXT_ClipAreaHasRows(int y, int h);

#endif
