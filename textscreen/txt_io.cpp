/*
 * Keeps one cursor and one pair of colours, and writes characters with them into the buffer that
 * TXT_GetScreenData returns. Text goes from TXT_PutChar, which handles line feed and backspace, to
 * TXT_PutSymbol, which moves the cursor on, and to TXT_PutSymbolAt, which stores the cell. These
 * writes change memory only; TXT_UpdateScreenArea shows them.
 */
#include "txt_io.h"

#include <cstring>

namespace
{

int cur_x = 0, cur_y = 0;
txt_color_t fgcolor = TXT_COLOR_GREY;
int bgcolor = 0;

bool OnScreen(int x, int y)
{
    return x >= 0 && x < TXT_SCREEN_W && y >= 0 && y < TXT_SCREEN_H;
}

unsigned char *Cell(int x, int y)
{
    // Cell (79, 24) starts at 2 * (24 * 80 + 79) = 3998, the last pair of the 4000 bytes. Callers
    // check the range and the buffer first.
    return TXT_GetScreenData() + 2 * (y * TXT_SCREEN_W + x);
}

unsigned char Attribute(void)
{
    // unsigned, so that no colour value can overflow; the byte keeps the low bits
    return static_cast<unsigned char>(static_cast<unsigned int>(bgcolor) * 16u +
                                      static_cast<unsigned int>(fgcolor));
}

void ScrollUp(void)
{
    unsigned char *screen = TXT_GetScreenData();
    const size_t row_bytes = 2 * TXT_SCREEN_W;

    memmove(screen, screen + row_bytes, row_bytes * (TXT_SCREEN_H - 1));
    for (int x = 0; x < TXT_SCREEN_W; ++x)
    {
        // The blanks take the current colours, so the new bottom row gets the background set last.
        TXT_PutSymbolAt(x, TXT_SCREEN_H - 1, ' ');
    }
}

void NewLine(void)
{
    cur_x = 0;
    if (cur_y == TXT_SCREEN_H - 1)
    {
        ScrollUp();
    }
    else
    {
        ++cur_y;
    }
}

// Cursor output needs a running screen and the cursor on it.
bool CanWrite(void)
{
    return TXT_GetScreenData() != nullptr && OnScreen(cur_x, cur_y);
}

} // namespace

void TXT_GotoXY(int x, int y)
{
    cur_x = x;
    cur_y = y;
}

void TXT_GetXY(int *x, int *y)
{
    *x = cur_x;
    *y = cur_y;
}

void TXT_FGColor(txt_color_t color)
{
    fgcolor = color;
}

void TXT_BGColor(int color, int blinking)
{
    // The 8 becomes bit 7 in Attribute: blinking background 1 is 9, and with foreground 7 the byte
    // is 9 * 16 + 7 = 151.
    bgcolor = static_cast<int>(static_cast<unsigned int>(color) + (blinking ? 8u : 0u));
}

void TXT_SaveColors(txt_saved_colors_t *save)
{
    save->bgcolor = bgcolor;
    save->fgcolor = fgcolor;
}

void TXT_RestoreColors(txt_saved_colors_t *save)
{
    bgcolor = save->bgcolor;
    fgcolor = static_cast<txt_color_t>(save->fgcolor);
}

void TXT_PutSymbolAt(int x, int y, int c)
{
    if (TXT_GetScreenData() == nullptr || !OnScreen(x, y))
    {
        return;
    }
    unsigned char *cell = Cell(x, y);
    cell[0] = static_cast<unsigned char>(c);
    cell[1] = Attribute();
}

void TXT_PutSymbol(int c)
{
    if (!CanWrite())
    {
        return;
    }
    TXT_PutSymbolAt(cur_x, cur_y, c);
    // Wrapping at once keeps the cursor on the screen: a write at (79, 24) scrolls and leaves it
    // at (0, 24).
    if (++cur_x == TXT_SCREEN_W)
    {
        NewLine();
    }
}

void TXT_PutChar(int c)
{
    if (!CanWrite())
    {
        return;
    }
    if (c == '\n')
    {
        NewLine();
    }
    else if (c == '\b')
    {
        if (cur_x > 0)
        {
            --cur_x;
        }
    }
    else
    {
        TXT_PutSymbol(c);
    }
}

void TXT_Puts(const char *s)
{
    for (; *s != '\0'; ++s)
    {
        TXT_PutChar(static_cast<unsigned char>(*s));
    }
    TXT_PutChar('\n');
}
