/*
 * Drives the cursor-based text output on a screen of 80 by 25 cells and reads back what reached
 * the cells. The tests set a position and colours, write, then check characters, attribute bytes
 * and the cursor. Each write starts where the last one left the cursor and may scroll the rows, so
 * the order of calls matters.
 */
#include "txt_io.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "txt_test_harness.h"

namespace
{

using namespace txt_test;

void ExpectCursor(int x, int y)
{
    int cx, cy;
    TXT_GetXY(&cx, &cy);
    EXPECT_EQ(cx, x);
    EXPECT_EQ(cy, y);
}

TEST_F(ScreenTest, PutSymbolWritesWithTheCurrentColours)
{
    TXT_GotoXY(5, 3);
    TXT_FGColor(TXT_COLOR_YELLOW);
    TXT_BGColor(TXT_COLOR_BLUE, 0);
    TXT_PutSymbol(0x1234db); // only the low 8 bits count
    TXT_BGColor(TXT_COLOR_BLUE, 1);
    TXT_PutSymbol('x');
    EXPECT_EQ(Cell(5, 3)[0], 0xdb);
    // The background is in the high four bits, the foreground in the low: blue 1 and yellow 14
    // give 0x1e. Blinking adds 0x80, hence 0x9e below.
    EXPECT_EQ(Cell(5, 3)[1], 0x1e);
    EXPECT_EQ(Cell(6, 3)[0], 'x');
    EXPECT_EQ(Cell(6, 3)[1], 0x9e);
    ExpectCursor(7, 3);

    txt_saved_colors_t saved;
    TXT_SaveColors(&saved);
    TXT_FGColor(TXT_COLOR_BLACK);
    TXT_BGColor(TXT_COLOR_GREY, 0);
    TXT_RestoreColors(&saved);
    TXT_PutSymbol('y');
    EXPECT_EQ(Cell(7, 3)[1], 0x9e);
}

TEST_F(ScreenTest, PutSymbolWrapsAndScrollsAtTheBottom)
{
    TXT_GotoXY(79, 0);
    TXT_PutSymbol('a');
    ExpectCursor(0, 1);

    TXT_GotoXY(0, 23);
    TXT_Puts("row 23");
    TXT_GotoXY(0, 24);
    // TXT_Puts would end with a new line and scroll the bottom row too early.
    for (char c : std::string("row 24"))
    {
        TXT_PutSymbol(c);
    }
    TXT_FGColor(TXT_COLOR_BRIGHT_WHITE);
    TXT_BGColor(TXT_COLOR_RED, 0);
    TXT_GotoXY(79, 24);
    TXT_PutSymbol('Z');
    ExpectCursor(0, 24);
    EXPECT_EQ(Row(22, 0, 6), "row 23\n");
    EXPECT_EQ(Row(23, 0, 6), "row 24\n");
    EXPECT_EQ(Row(23, 79, 1), "Z\n");
    EXPECT_EQ(Row(24), std::string(80, ' ') + "\n");
    // The row scrolled in is blank but takes the current colours: red 4 behind bright white 15 is
    // 0x4f.
    EXPECT_EQ(Cell(40, 24)[1], 0x4f);
    EXPECT_EQ(Row(0, 79, 1), " \n"); // the top row went up and out
}

TEST_F(ScreenTest, PutCharHandlesNewLineAndStepBack)
{
    TXT_GotoXY(0, 2);
    TXT_PutChar('\b');
    ExpectCursor(0, 2);
    EXPECT_EQ(Cell(0, 2)[1], 0);

    TXT_PutChar('a');
    TXT_PutChar('b');
    TXT_PutChar('\b');
    TXT_PutChar('c');
    TXT_PutChar('\n');
    ExpectCursor(0, 3);
    EXPECT_EQ(Row(2, 0, 3), "ac \n");
}

TEST_F(ScreenTest, PutsWrapsLongText)
{
    std::string text;
    for (int i = 0; i < 90; ++i)
    {
        text += static_cast<char>('0' + i % 10);
    }
    TXT_Puts(text.c_str());
    // 80 characters fill row 0, 10 go to row 1, and the closing new line moves on to row 2.
    ExpectCursor(0, 2);
    EXPECT_EQ(Row(0), text.substr(0, 80) + "\n");
    EXPECT_EQ(Row(1, 0, 11), text.substr(80) + " \n");
}

TEST_F(ScreenTest, CursorOutputOffTheScreenDoesNothing)
{
    txt_test::FillScreen('.', 0x07);
    const std::string before = ScreenDump({}, true);
    const struct
    {
        int x, y;
    } places[] = {{-1, 0}, {80, 0}, {0, -1}, {0, 25}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
    for (const auto &p : places)
    {
        TXT_GotoXY(p.x, p.y);
        TXT_PutSymbol('x');
        TXT_PutChar('\n');
        TXT_PutChar('\b');
        TXT_Puts("text");
        ExpectCursor(p.x, p.y);
    }
    EXPECT_EQ(ScreenDump({}, true), before);

    // thousands of characters from the last cell scroll within the buffer
    TXT_GotoXY(79, 24);
    // One x fills the last cell, 62 full rows and 39 characters follow, and the closing new line
    // returns to column 0.
    TXT_Puts(std::string(5000, 'x').c_str());
    ExpectCursor(0, 24);
}

} // namespace
