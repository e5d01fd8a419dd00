#include "txt_gui.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "txt_fit.h"
#include "txt_io.h"
#include "txt_utf8.h"

namespace
{

// Coordinates are worked out in 64 bits, so that no rectangle or run,
// however far off the screen, can overflow.
using coord_t = long long;

enum
{
    kLeft,
    kInterior,
    kRight
};

enum
{
    kTop,
    kSide,
    kTitleSeparator,
    kBottom
};

// Frame characters by row kind and column kind.
constexpr unsigned char borders[4][3] = {
    {0xda, 0xc4, 0xbf},
    {0xb3, 0x20, 0xb3},
    {0xc3, 0xc4, 0xb4},
    {0xc0, 0xc4, 0xd9},
};

constexpr int kInvertedQuestionMark = 0xa8;
constexpr int kArrowUp = 24, kArrowDown = 25, kArrowRight = 26, kArrowLeft = 27;
constexpr int kTrack = 177, kThumb = 219;

txt_cliparea_t *cliparea = nullptr;

const txt_cliparea_t &ClipArea(void)
{
    TXT_InitClipArea();
    return *cliparea;
}

bool InsideClipRows(coord_t y)
{
    return y >= ClipArea().y1 && y < ClipArea().y2;
}

bool InsideClipColumns(coord_t x)
{
    return x >= ClipArea().x1 && x < ClipArea().x2;
}

int ToInt(coord_t v)
{
    return static_cast<int>(std::clamp<coord_t>(v, INT_MIN, INT_MAX));
}

// Off-screen cells are ignored by TXT_PutSymbolAt; clamping keeps them off.
void PutAt(coord_t x, coord_t y, int c)
{
    TXT_PutSymbolAt(ToInt(x), ToInt(y), c);
}

unsigned char *CellAt(int x, int y)
{
    return TXT_GetScreenData() + 2 * (y * TXT_SCREEN_W + x);
}

// Calls cell(x, y) for every cell of the rectangle inside the clip area
// (which lies inside the screen).
template <typename F> void ForEachVisibleCell(coord_t x, coord_t y, coord_t w, coord_t h, F cell)
{
    const txt_cliparea_t &clip = ClipArea();
    const coord_t x1 = std::max<coord_t>(x, clip.x1), x2 = std::min<coord_t>(x + w, clip.x2);
    const coord_t y1 = std::max<coord_t>(y, clip.y1), y2 = std::min<coord_t>(y + h, clip.y2);

    if (TXT_GetScreenData() == nullptr)
    {
        return;
    }
    for (coord_t cy = y1; cy < y2; ++cy)
    {
        for (coord_t cx = x1; cx < x2; ++cx)
        {
            cell(static_cast<int>(cx), static_cast<int>(cy));
        }
    }
}

int ColumnKind(coord_t i, coord_t x, coord_t w)
{
    return i == x ? kLeft : i == x + w - 1 ? kRight : kInterior;
}

// Keeps the caller's colours across a drawing operation.
class ColorScope
{
  public:
    ColorScope() { TXT_SaveColors(&saved_); }
    ~ColorScope() { TXT_RestoreColors(&saved_); }
    ColorScope(const ColorScope &) = delete;
    ColorScope &operator=(const ColorScope &) = delete;

  private:
    txt_saved_colors_t saved_;
};

// Draws a run of count characters from the cursor along its row; next()
// gives the code page character of each in turn, or -1 for one that only
// takes up its column. The cursor ends count columns further right.
template <typename Next> void DrawRun(size_t count, Next next)
{
    const txt_cliparea_t &clip = ClipArea();
    int x, y;

    TXT_GetXY(&x, &y);
    if (y >= clip.y1 && y < clip.y2)
    {
        const coord_t end = std::min<coord_t>(static_cast<coord_t>(x) + count, clip.x2);
        for (coord_t col = x; col < end; ++col)
        {
            const int c = next();
            if (c >= 0 && col >= clip.x1)
            {
                TXT_PutSymbolAt(static_cast<int>(col), y, c);
            }
        }
    }
    TXT_GotoXY(ToInt(static_cast<coord_t>(x) + static_cast<coord_t>(count)), y);
}

// A new line or a step back in drawn text only moves the cursor, which the
// run puts back anyway; a new line on the bottom row would scroll the whole
// screen, outside the clip area.
bool IsCursorMotion(unsigned int c)
{
    return c == '\n' || c == '\b';
}

int CodePageCharacter(unsigned int c)
{
    if (IsCursorMotion(c))
    {
        return -1;
    }
    const int cp = TXT_UnicodeCharacter(c);
    return cp >= 0 ? cp : kInvertedQuestionMark;
}

coord_t FloorHalf(coord_t v)
{
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

void DrawShadow(coord_t x, coord_t y, coord_t w, coord_t h)
{
    ForEachVisibleCell(x, y, w, h, [](int cx, int cy) { CellAt(cx, cy)[1] = 0x08; });
}

void DrawTitleBar(const char *title, coord_t x, coord_t y, coord_t w)
{
    TXT_FGColor(TXT_COLOR_BLUE);
    TXT_BGColor(TXT_COLOR_GREY, 0);
    ForEachVisibleCell(x + 1, y + 1, w - 2, 1,
                       [](int cx, int cy) { TXT_PutSymbolAt(cx, cy, ' '); });
    // a title wider than the frame keeps its ends
    const std::string shown =
        TXT_ShortenText(title, static_cast<unsigned int>(std::max<coord_t>(w - 2, 0)));
    TXT_GotoXY(ToInt(x + FloorHalf(w - TXT_UTF8_Strlen(shown.c_str()))), ToInt(y + 1));
    TXT_DrawString(shown.c_str());
}

// How far the thumb moves from the start of the track for cursor of range.
coord_t ThumbStep(int cursor, int length, int range)
{
    return range > 0 ? static_cast<coord_t>(cursor) * (static_cast<coord_t>(length) - 3) / range
                     : 0;
}

// A scroll bar of length cells from (x, y) along one axis, with its thumb
// thumb cells from the first arrow. Only the row (or column) of the bar is
// tested against the clip area for the arrows; the track is clipped.
void DrawScrollbar(coord_t x, coord_t y, coord_t length, coord_t thumb, bool vertical)
{
    if (!(vertical ? InsideClipColumns(x) : InsideClipRows(y)))
    {
        return;
    }
    ColorScope colors;
    TXT_FGColor(TXT_COLOR_BLACK);
    TXT_BGColor(TXT_COLOR_GREY, 0);

    const coord_t dx = vertical ? 0 : 1, dy = vertical ? 1 : 0;
    PutAt(x, y, vertical ? kArrowUp : kArrowLeft);
    PutAt(x + dx * (length - 1), y + dy * (length - 1), vertical ? kArrowDown : kArrowRight);
    ForEachVisibleCell(x + dx, y + dy, vertical ? 1 : length - 2, vertical ? length - 2 : 1,
                       [&](int cx, int cy)
                       {
                           // along the bar: one of the two differences is 0
                           const coord_t offset = (cx - x) + (cy - y);
                           TXT_PutSymbolAt(cx, cy, offset == thumb ? kThumb : kTrack);
                       });
}

} // namespace

void TXT_DrawString(const char *s)
{
    DrawRun(TXT_UTF8_Strlen(s), [&s] { return CodePageCharacter(TXT_DecodeUTF8(&s)); });
}

void TXT_DrawCodePageString(const char *s)
{
    DrawRun(strlen(s),
            [&s]
            {
                const unsigned char c = static_cast<unsigned char>(*s++);
                return IsCursorMotion(c) ? -1 : c;
            });
}

void TXT_DrawPaddedString(const char *s, int width)
{
    const coord_t padding = coord_t{width} - TXT_UTF8_Strlen(s);

    TXT_DrawString(s);
    DrawRun(static_cast<size_t>(std::max<coord_t>(padding, 0)), [] { return ' '; });
}

void TXT_DrawWindowFrame(const char *title, int x, int y, int w, int h)
{
    ColorScope colors;

    TXT_FGColor(TXT_COLOR_BRIGHT_CYAN);
    ForEachVisibleCell(x, y, w, h,
                       [&](int cx, int cy)
                       {
                           const coord_t row = static_cast<coord_t>(cy) - y;
                           // in this order: with a title and h = 3 the last row is a separator
                           const int kind = row == 0                       ? kTop
                                            : title != nullptr && row == 2 ? kTitleSeparator
                                            : row == h - 1                 ? kBottom
                                                                           : kSide;
                           TXT_PutSymbolAt(cx, cy, borders[kind][ColumnKind(cx, x, w)]);
                       });
    if (title != nullptr)
    {
        DrawTitleBar(title, x, y, w);
    }
    DrawShadow(static_cast<coord_t>(x) + 2, static_cast<coord_t>(y) + h, w, 1);
    DrawShadow(static_cast<coord_t>(x) + w, static_cast<coord_t>(y) + 1, 2, h);
}

void TXT_DrawShadow(int x, int y, int w, int h)
{
    DrawShadow(x, y, w, h);
}

void TXT_DrawSeparator(int x, int y, int w)
{
    ColorScope colors;

    TXT_FGColor(TXT_COLOR_BRIGHT_CYAN);
    ForEachVisibleCell(x, y, w, 1,
                       [&](int cx, int cy)
                       {
                           const int kind = ColumnKind(cx, x, w);
                           if (CellAt(cx, cy)[0] == borders[kSide][kind])
                           {
                               TXT_PutSymbolAt(cx, cy, borders[kTitleSeparator][kind]);
                           }
                       });
}

void TXT_DrawHorizScrollbar(int x, int y, int w, int cursor, int range)
{
    DrawScrollbar(x, y, w, std::min<coord_t>(1 + ThumbStep(cursor, w, range), coord_t{w} - 2),
                  false);
}

void TXT_DrawVertScrollbar(int x, int y, int h, int cursor, int range)
{
    // no upper limit here: a cursor past the range moves the thumb off the track
    DrawScrollbar(x, y, h, (h > 2 ? 1 : coord_t{h} - 2) + ThumbStep(cursor, h, range), true);
}

void TXT_InitClipArea(void)
{
    if (cliparea == nullptr)
    {
        cliparea = new txt_cliparea_t{0, TXT_SCREEN_W, 0, TXT_SCREEN_H, nullptr};
    }
}

void TXT_PushClipArea(int x1, int x2, int y1, int y2)
{
    const txt_cliparea_t &top = ClipArea();

    cliparea = new txt_cliparea_t{std::max(x1, top.x1), std::min(x2, top.x2), std::max(y1, top.y1),
                                  std::min(y2, top.y2), cliparea};
}

void TXT_PopClipArea(void)
{
    if (cliparea != nullptr && cliparea->next != nullptr)
    {
        txt_cliparea_t *top = cliparea;
        cliparea = top->next;
        delete top;
    }
}

bool TXT_ClipAreaHasRows(int y, int h)
{
    const txt_cliparea_t &clip = ClipArea();
    const coord_t end = static_cast<coord_t>(y) + h;

    return h > 0 && y < clip.y2 && end > clip.y1;
}
