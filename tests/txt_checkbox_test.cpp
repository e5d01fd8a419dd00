/*
 * Checks a check box from both sides: what it draws for the value of the int it points at, and
 * what keys and clicks do to that int. The boxes are in no window, so the tests size, draw and
 * destroy them by hand. Where toggling matters, "changed" is connected to a shared log, which
 * shows that a signal came with each change of the value and none without one.
 */
#include "txt_checkbox.h"

#include <gtest/gtest.h>

#include "txt_io.h"
#include "txt_main.h"
#include "txt_test_harness.h"
#include "txt_test_widgets.h"

namespace
{

using txt_test::Area;
using txt_test::Log;
using txt_test::LogEntry;
using txt_test::ScreenDump;

class CheckBoxTest : public txt_test::DesktopTest
{
  protected:
    Log log;
    LogEntry changed{&log, "changed"};
};

// The check box drawn at (0, 0) in its natural width (a column more than
// the box and the caption), as text.
std::string Drawn(txt_checkbox_t *checkbox)
{
    // The width read below as the length of the row is set here; without a window nothing else
    // computes it.
    TXT_CalcWidgetSize(checkbox);
    checkbox->widget.x = checkbox->widget.y = 0;
    TXT_DrawWidget(checkbox);
    return txt_test::Row(0, 0, static_cast<int>(checkbox->widget.w));
}

TEST_F(CheckBoxTest, TogglesBetweenZeroAndOne)
{
    // 5 is neither of the values a toggle stores. It shows as marked, and the first toggle takes
    // it to 0.
    int variable = 5;
    txt_checkbox_t *checkbox = TXT_NewCheckBox("Sound", &variable);
    TXT_SignalConnect(checkbox, "changed", txt_test::LogCallback, &changed);

    EXPECT_EQ(Drawn(checkbox), "(•) Sound \n");
    EXPECT_EQ(TXT_WidgetKeyPress(checkbox, ' '), 1);
    EXPECT_EQ(variable, 0);
    EXPECT_EQ(Drawn(checkbox), "( ) Sound \n");
    EXPECT_EQ(TXT_WidgetKeyPress(checkbox, KEY_ENTER), 1);
    EXPECT_EQ(variable, 1);
    EXPECT_EQ(TXT_WidgetKeyPress(checkbox, 'x'), 0);
    TXT_WidgetMousePress(checkbox, 0, 0, TXT_MOUSE_RIGHT);
    EXPECT_EQ(variable, 1);
    TXT_WidgetMousePress(checkbox, 0, 0, TXT_MOUSE_LEFT);
    EXPECT_EQ(variable, 0);
    EXPECT_EQ(log, (Log{"changed", "changed", "changed"}));
    TXT_DestroyWidget(checkbox);
}

TEST_F(CheckBoxTest, AnInvertedBoxIsMarkedWhileTheVariableIsZero)
{
    int variable = 0;
    txt_checkbox_t *checkbox = TXT_NewInvertedCheckBox("Music", &variable);
    TXT_SignalConnect(checkbox, "changed", txt_test::LogCallback, &changed);

    EXPECT_EQ(Drawn(checkbox), "(•) Music \n");
    TXT_WidgetKeyPress(checkbox, ' ');
    EXPECT_EQ(variable, 1);
    EXPECT_EQ(Drawn(checkbox), "( ) Music \n");
    EXPECT_EQ(log, (Log{"changed"}));
    TXT_DestroyWidget(checkbox);
}

TEST_F(CheckBoxTest, OnlyTheCaptionIsHighlighted)
{
    int variable = 1;
    txt_checkbox_t *checkbox = TXT_NewCheckBox("On", &variable);
    TXT_CalcWidgetSize(checkbox);
    // The natural width is 7, so 9 leaves two spare columns. The highlight has to fill them (five
    // 7F cells after the four of the box), and the tenth cell, still 00, shows that drawing stops
    // at the width.
    checkbox->widget.w = 9;
    checkbox->widget.focused = 1;
    TXT_BGColor(TXT_COLOR_BLUE, 0);
    TXT_FGColor(TXT_COLOR_BRIGHT_WHITE);
    TXT_DrawWidget(checkbox);
    EXPECT_EQ(ScreenDump(Area{0, 0, 10, 1}, true),
              "(•) On    \n--\n1B 1F 1B 1B 7F 7F 7F 7F 7F 00\n");
    TXT_DestroyWidget(checkbox);
}

} // namespace
