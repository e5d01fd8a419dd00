/*
 * Checks how a text label splits its text into lines, measures them and draws them. The size comes
 * from the lines, and a layout may then give the label more columns than it needs; alignment and
 * colours are tested in that wider area. Cells outside it must keep what was there before.
 */
#include "txt_label.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "txt_io.h"
#include "txt_test_harness.h"

namespace
{

using txt_test::Area;
using txt_test::ScreenDump;

class LabelTest : public txt_test::DesktopTest
{
};

std::vector<std::string> Lines(const txt_label_t *label)
{
    // Copies the h lines, so the result stays valid when the label's text changes.
    return std::vector<std::string>(label->lines, label->lines + label->h);
}

TEST_F(LabelTest, LinesSplitAtLineFeeds)
{
    // A line feed at the end adds an empty line. Width counts characters, not bytes: the two
    // characters of the last row take five bytes and give a width of 2.
    const struct
    {
        const char *text;
        std::vector<std::string> lines;
        unsigned int w;
    } cases[] = {
        {"", {""}, 0},
        {"one", {"one"}, 3},
        {"ends\n", {"ends", ""}, 4},
        {"a\n\nbcd", {"a", "", "bcd"}, 3},
        {"\xc3\xa9\xe2\x82\xac\nxy", {"\xc3\xa9\xe2\x82\xac", "xy"}, 2},
    };
    for (const auto &c : cases)
    {
        txt_label_t *label = TXT_NewLabel(c.text);
        EXPECT_EQ(Lines(label), c.lines) << c.text;
        EXPECT_EQ(label->w, c.w) << c.text;
        TXT_CalcWidgetSize(label);
        EXPECT_EQ(label->widget.w, c.w) << c.text;
        EXPECT_EQ(label->widget.h, c.lines.size()) << c.text;
        TXT_DestroyWidget(label);
    }
}

TEST_F(LabelTest, SetLabelMayUseItsOwnText)
{
    txt_label_t *label = TXT_NewLabel("first\nsecond line");
    // The new text lies in the label's own lines, so it must not be released before it has been
    // taken over.
    TXT_SetLabel(label, label->lines[1]);
    EXPECT_EQ(Lines(label), std::vector<std::string>{"second line"});
    TXT_DestroyWidget(label);
}

// Draws the label at (0, 0) laid out w columns wide.
void DrawLabel(txt_label_t *label, unsigned int w)
{
    TXT_CalcWidgetSize(label);
    label->widget.x = 0;
    label->widget.y = 0;
    // Set after the size calculation, which would otherwise replace it with the label's natural
    // width.
    label->widget.w = w;
    TXT_DrawWidget(label);
}

TEST_F(LabelTest, LinesAlignAgainstTheWidestLine)
{
    // The short line is placed within the widest line, not within the 7 columns: 5 - 2 leaves 3
    // spaces, all before "ab" on the right and 3 / 2 = 1 in the centre.
    const struct
    {
        txt_horiz_align_t align;
        std::string screen;
    } cases[] = {
        {TXT_HORIZ_LEFT, "ab     \nabcde  \n"},
        {TXT_HORIZ_CENTER, " ab    \nabcde  \n"},
        {TXT_HORIZ_RIGHT, "   ab  \nabcde  \n"},
    };
    for (const auto &c : cases)
    {
        txt_test::FillScreen('.', 0x07);
        txt_label_t *label = TXT_NewLabel("ab\nabcde");
        TXT_SetWidgetAlign(label, c.align);
        DrawLabel(label, 7);
        // The eighth column lies outside the label and must still hold its dot.
        EXPECT_EQ(ScreenDump(Area{0, 0, 8, 2}),
                  c.screen.substr(0, 7) + ".\n" + c.screen.substr(8, 7) + ".\n")
            << c.align;
        TXT_DestroyWidget(label);
    }
}

TEST_F(LabelTest, ColoursOfItsOwnFillTheLaidOutWidth)
{
    txt_label_t *label = TXT_NewLabel("abc");
    TXT_SetBGColor(label, TXT_COLOR_RED);
    TXT_SetFGColor(label, TXT_COLOR_YELLOW);
    TXT_BGColor(TXT_COLOR_BLUE, 0);
    DrawLabel(label, 5);
    // 4E is yellow on red, and covers the two columns after the text too; the sixth cell stays
    // untouched.
    EXPECT_EQ(ScreenDump(Area{0, 0, 6, 1}, true), "abc   \n--\n4E 4E 4E 4E 4E 00\n");

    // without colours of its own the label draws in the current ones
    txt_label_t *plain = TXT_NewLabel("d");
    DrawLabel(plain, 2);
    // The third cell still has the "c" and colours of the first label.
    EXPECT_EQ(ScreenDump(Area{0, 0, 3, 1}, true), "d c\n--\n17 17 4E\n");
    TXT_DestroyWidget(label);
    TXT_DestroyWidget(plain);
}

} // namespace
