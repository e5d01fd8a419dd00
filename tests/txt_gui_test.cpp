/*
 * Draws with the toolkit's text, frame, separator, scroll bar and clip calls and reads the
 * resulting screen cells back. The cursor, the colours and the stack of clip areas are toolkit
 * state that outlasts a call, so tests set them first, probe them afterwards and pair pushes with
 * pops. The earlier tests compare exact cells with worked layouts; the later ones feed extreme
 * numbers and broken text, where drawing has to stay within the screen and the clip area.
 */
#include "txt_gui.h"

#include <climits>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "txt_io.h"
#include "txt_test_harness.h"

namespace
{

using namespace txt_test;

int CursorX()
{
    int x, y;
    TXT_GetXY(&x, &y);
    return x;
}

void DrawAt(int x, int y, const char *s)
{
    TXT_GotoXY(x, y);
    TXT_DrawString(s);
}

// Pushes a clip area for the life of the object.
class ScopedClip
{
  public:
    ScopedClip(int x1, int x2, int y1, int y2) { TXT_PushClipArea(x1, x2, y1, y2); }
    ~ScopedClip() { TXT_PopClipArea(); }
    ScopedClip(const ScopedClip &) = delete;
    ScopedClip &operator=(const ScopedClip &) = delete;
};

TEST_F(ScreenTest, DrawStringMapsToTheCodePage)
{
    TXT_FGColor(TXT_COLOR_YELLOW);
    TXT_BGColor(TXT_COLOR_BLUE, 0);
    DrawAt(2, 1, "caf\xc3\xa9 \xe2\x82\xac \xe2\x94\x80");
    EXPECT_EQ(Row(1, 0, 12), "  café ¿ ─  \n");
    EXPECT_EQ(Cell(5, 1)[0], 0x82); // é
    EXPECT_EQ(Cell(7, 1)[0], 0xa8); // the euro sign is not in the code page
    EXPECT_EQ(Cell(9, 1)[0], 0xc4);
    // Blue is 1 in the high half of the attribute and yellow 14 in the low half, giving 0x1e.
    EXPECT_EQ(Cell(2, 1)[1], 0x1e);
    EXPECT_EQ(CursorX(), 10);

    // an invalid byte ends the text, for drawing and for the cursor alike
    DrawAt(0, 3,
           "ab\xff"
           "cd");
    EXPECT_EQ(Row(3, 0, 5), "ab   \n");
    EXPECT_EQ(CursorX(), 2);

    DrawAt(7, 4, "");
    EXPECT_EQ(CursorX(), 7);
}

TEST_F(ScreenTest, DrawStringClipsAtTheScreenEdge)
{
    DrawAt(78, 5, "xyz");
    EXPECT_EQ(Row(5, 78, 2), "xy\n");
    EXPECT_EQ(Row(6, 0, 2), "  \n");
    // 78 + 3: the clipped z still moves the cursor, and the text does not wrap to row 6.
    EXPECT_EQ(CursorX(), 81);

    DrawAt(-2, 5, "abcd");
    EXPECT_EQ(Row(5, 0, 3), "cd \n");
    EXPECT_EQ(CursorX(), 2);

    // the cursor stops at the largest column rather than overflowing
    DrawAt(INT_MAX - 1, 5, "abc");
    EXPECT_EQ(CursorX(), INT_MAX);
}

TEST_F(ScreenTest, NewLineAndStepBackInDrawnTextOnlyTakeAColumn)
{
    // Row 24 is the last, so a newline treated as a line break would scroll the screen. Here each
    // control character takes one column, and five characters bring the cursor to 5.
    DrawAt(0, 24, "a\nb\bc");
    EXPECT_EQ(Row(24, 0, 6), "a b c \n");
    EXPECT_EQ(Row(23, 0, 6), "      \n"); // no scrolling
    EXPECT_EQ(CursorX(), 5);

    TXT_GotoXY(0, 24);
    // These bytes are code page characters rather than UTF-8, so 0xff is drawn instead of ending
    // the text, while newline and step back leave 0 in their cells.
    TXT_DrawCodePageString("\xdb\n\x01\b\xff");
    EXPECT_EQ(Cell(0, 24)[0], 0xdb);
    EXPECT_EQ(Cell(1, 24)[0], 0);
    EXPECT_EQ(Cell(2, 24)[0], 0x01);
    EXPECT_EQ(Cell(3, 24)[0], 0);
    EXPECT_EQ(Cell(4, 24)[0], 0xff);
    EXPECT_EQ(CursorX(), 5);
}

TEST_F(ScreenTest, FramesWithTitleBarsAndShadows)
{
    txt_test::FillScreen(0xb1, 0x17);
    TXT_BGColor(TXT_COLOR_BLUE, 0);
    TXT_DrawWindowFrame("Title", 0, 0, 10, 5);
    TXT_DrawWindowFrame(nullptr, 14, 0, 6, 3);
    TXT_DrawWindowFrame("T", 24, 0, 5, 3);
    // a title wider than its frame is cut to the frame's inside
    TXT_DrawWindowFrame("Too long", 32, 1, 4, 4);
    txt_test::ExpectGolden(ScreenDump(Area{0, 0, 40, 7}, true));
    // the caller's colours stay
    int x, y;
    TXT_GetXY(&x, &y);
    TXT_GotoXY(0, 10);
    TXT_PutSymbol('x');
    EXPECT_EQ(Cell(0, 10)[1], 0x17);
}

TEST_F(ScreenTest, SeparatorJoinsTheFrameAndKeepsText)
{
    TXT_DrawWindowFrame(nullptr, 0, 0, 20, 5);
    DrawAt(5, 2, "Label");
    TXT_FGColor(TXT_COLOR_RED);
    TXT_DrawSeparator(0, 2, 20);
    // The ends turn into junctions because they meet the frame's vertical lines; columns 5 to 9
    // hold text, so both their characters and their colour survive.
    EXPECT_EQ(Row(2, 0, 20), "├────Label─────────┤\n");
    EXPECT_EQ(Cell(0, 2)[1], 0x0b);
    EXPECT_EQ(Cell(5, 2)[1], 0x07);

    // ends on blank cells stay blank; the frame's top has no blank cells
    TXT_DrawSeparator(1, 3, 18);
    // The separator covers columns 1 to 18. Its two end cells are blank and stay so, which leaves
    // a line of 16 cells.
    EXPECT_EQ(Row(3, 0, 20), "│ ──────────────── │\n");
    TXT_DrawSeparator(0, 0, 20);
    EXPECT_EQ(Row(0, 0, 20), "┌──────────────────┐\n");
    TXT_GotoXY(0, 10);
    TXT_PutSymbol('x');
    EXPECT_EQ(Cell(0, 10)[1], 0x04);
}

// A column of cells top to bottom, as one line.
std::string Column(int x, int y, int h)
{
    std::string s;
    for (int i = 0; i < h; ++i)
    {
        std::string cell = Row(y + i, x, 1);
        // Row ends in a newline and its one character may take several bytes, so the last byte is
        // cut instead of the first being taken.
        s += cell.substr(0, cell.size() - 1);
    }
    return s;
}

TEST_F(ScreenTest, ScrollBarThumbs)
{
    // Two of the 10 cells are arrows, so the track has 8 cells and the thumb positions 0 to 7. A
    // range of 0 or less puts the thumb at the start; a cursor beyond the range leaves a vertical
    // bar without one.
    const struct
    {
        int cursor, range;
        const char *vertical;
    } vertical[] = {
        {0, 0, "↑█▒▒▒▒▒▒▒↓"},  {7, 7, "↑▒▒▒▒▒▒▒█↓"},  {3, 7, "↑▒▒▒█▒▒▒▒↓"},
        {-5, 0, "↑█▒▒▒▒▒▒▒↓"}, {1, -3, "↑█▒▒▒▒▒▒▒↓"}, {100, 7, "↑▒▒▒▒▒▒▒▒↓"},
    };
    for (const auto &c : vertical)
    {
        // Each case redraws the same cells, so a thumb left over from the case before would show.
        TXT_DrawVertScrollbar(3, 2, 10, c.cursor, c.range);
        EXPECT_EQ(Column(3, 2, 10), c.vertical) << c.cursor << "/" << c.range;
    }
    EXPECT_EQ(Cell(3, 2)[1], 0x70);

    // 5 of 10 over 7 steps is 3.5, which lands on track cell 3. Unlike the vertical bar, this one
    // holds a cursor beyond the range at the last cell.
    const struct
    {
        int cursor, range;
        const char *horizontal;
    } horizontal[] = {
        {0, 0, "←█▒▒▒▒▒▒▒→\n"},    {10, 10, "←▒▒▒▒▒▒▒█→\n"}, {5, 10, "←▒▒▒█▒▒▒▒→\n"},
        {100, 10, "←▒▒▒▒▒▒▒█→\n"}, {1, -1, "←█▒▒▒▒▒▒▒→\n"},
    };
    for (const auto &c : horizontal)
    {
        TXT_DrawHorizScrollbar(10, 20, 10, c.cursor, c.range);
        EXPECT_EQ(Row(20, 10, 10), c.horizontal) << c.cursor << "/" << c.range;
    }

    // short bars: only arrows, or one arrow over the other
    TXT_DrawVertScrollbar(30, 2, 2, 0, 0);
    EXPECT_EQ(Column(30, 2, 2), "↑↓");
    TXT_DrawVertScrollbar(31, 2, 1, 0, 0);
    EXPECT_EQ(Column(31, 2, 1), "↓");
    TXT_DrawHorizScrollbar(40, 2, 3, 5, 1);
    EXPECT_EQ(Row(2, 40, 3), "←█→\n");

    // the caller's colours stay
    TXT_GotoXY(0, 10);
    TXT_PutSymbol('x');
    EXPECT_EQ(Cell(0, 10)[1], 0x07);
}

TEST_F(ScreenTest, ScrollBarsClipTheTrackButNotTheArrows)
{
    // The end bounds are exclusive, so rows 3 to 5 are open. The bar takes rows 2 to 7: its arrows
    // appear at 2 and 7 although both are outside, and track row 6 stays blank.
    ScopedClip clip(0, 80, 3, 6);
    TXT_DrawVertScrollbar(3, 2, 6, 0, 0);
    EXPECT_EQ(Column(3, 2, 6), "↑█▒▒ ↓");
    TXT_DrawVertScrollbar(90, 2, 6, 0, 0);  // column outside: nothing
    TXT_DrawHorizScrollbar(10, 8, 5, 0, 0); // row outside: nothing
    EXPECT_EQ(Row(8, 10, 5), "     \n");
}

TEST_F(ScreenTest, ClipAreasIntersect)
{
    auto fill = [](const char *s)
    {
        for (int y = 0; y < 25; ++y)
        {
            DrawAt(0, y, std::string(80, *s).c_str());
        }
    };
    {
        // Only what both areas share can be drawn: columns 15 to 19 and rows 5 to 7.
        ScopedClip outer(10, 20, 5, 8);
        ScopedClip inner(15, 30, 0, 25);
        fill("x");
        {
            ScopedClip apart(40, 50, 0, 25); // empty: nothing is drawn
            fill("#");
        }
    }
    for (int y = 0; y < 25; ++y)
    {
        std::string expected(80, ' ');
        if (y >= 5 && y < 8)
        {
            expected.replace(15, 5, "xxxxx");
        }
        ASSERT_EQ(Row(y), expected + "\n") << y;
    }

    // both popped, and popping the whole screen changes nothing
    TXT_PopClipArea();
    fill("o");
    std::string whole;
    for (int y = 0; y < 25; ++y)
    {
        whole += std::string(80, 'o') + "\n";
    }
    EXPECT_EQ(ScreenDump(), whole);
}

TEST_F(ScreenTest, ClippedDrawingStaysInsideTheClipArea)
{
    txt_test::FillScreen('.', 0x07);
    const std::string long_text(5000, 'x');
    const char *texts[] = {"", "\xff", "ab\xc3", "\xe2\x82\xac\xe2\x82", long_text.c_str()};
    const int coords[] = {INT_MIN, -100000, -1, 0, 5, 79, 80, 100000, INT_MAX};

    // Recorded once so that the same calls run with and without a clip area. They capture by value
    // because a, b and text change with the loops; the strings behind the pointers outlive the
    // list.
    std::vector<std::function<void()>> calls;
    for (int a : coords)
    {
        for (int b : coords)
        {
            for (const char *text : texts)
            {
                calls.push_back([=] { DrawAt(a, b, text); });
                calls.push_back(
                    [=]
                    {
                        TXT_GotoXY(a, b);
                        TXT_DrawCodePageString(text);
                    });
                calls.push_back([=] { TXT_DrawWindowFrame(text, a, b, b, a); });
            }
            calls.push_back([=] { TXT_DrawWindowFrame(nullptr, a, a, b, b); });
            calls.push_back([=] { TXT_DrawShadow(a, b, a, b); });
            calls.push_back([=] { TXT_DrawShadow(a, a, b, b); });
            calls.push_back([=] { TXT_DrawSeparator(a, b, a); });
            calls.push_back([=] { TXT_DrawSeparator(b, 6, a); });
        }
    }

    // against the whole screen, then inside a clip area
    for (const auto &call : calls)
    {
        call();
    }
    // The unclipped run may have drawn anywhere, so the screen is reset before the picture to
    // compare with is taken.
    txt_test::FillScreen('.', 0x07);
    const std::string before = ScreenDump({}, true);
    {
        ScopedClip clip(10, 20, 5, 8);
        for (const auto &call : calls)
        {
            call();
        }
    }
    // outside the clip area every cell is as it was
    const std::string after = ScreenDump({}, true);
    for (int y = 0; y < 25; ++y)
    {
        for (int x = 0; x < 80; ++x)
        {
            if (x >= 10 && x < 20 && y >= 5 && y < 8)
            {
                continue;
            }
            ASSERT_EQ(ScreenDump(Area{x, y, 1, 1}, true), std::string(".\n--\n07\n"))
                << x << "," << y;
        }
    }
    // Without a change inside the clip area the loop above would pass even if nothing had been
    // drawn.
    EXPECT_NE(after, before);
}

TEST_F(ScreenTest, ScrollBarsWithAnyNumbersStayOnTheScreen)
{
    const int values[] = {INT_MIN, -1, 0, 1, 3, 24, 79, INT_MAX};
    for (int a : values)
    {
        for (int b : values)
        {
            for (int c : values)
            {
                TXT_DrawHorizScrollbar(a, 5, b, c, a);
                TXT_DrawHorizScrollbar(5, 5, a, b, c);
                TXT_DrawVertScrollbar(5, a, b, c, a);
                TXT_DrawVertScrollbar(5, 5, a, b, c);
            }
        }
    }
    SUCCEED(); // the sanitizers watch the buffer
}

TEST_F(ScreenTest, ClipAreasWithAnyNumbers)
{
    const int values[] = {INT_MIN, -1, 0, 40, 80, INT_MAX};
    for (int a : values)
    {
        for (int b : values)
        {
            // At least one axis of each area is reversed or empty, since x runs from a to b while
            // y runs from b to a.
            TXT_PushClipArea(a, b, b, a);
            TXT_PushClipArea(b, a, a, b);
            DrawAt(0, 0, std::string(80, 'x').c_str());
            TXT_DrawWindowFrame("t", -1, -1, 82, 27);
            TXT_PopClipArea();
            TXT_PopClipArea();
        }
    }
    // Bounds this wide must act as no clip at all, although their difference does not even fit an
    // int.
    TXT_PushClipArea(INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    DrawAt(0, 0, "whole");
    TXT_PopClipArea();
    EXPECT_EQ(Row(0, 0, 5), "whole\n");
}

} // namespace
