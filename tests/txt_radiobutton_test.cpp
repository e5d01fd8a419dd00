/*
 * Checks radio buttons that share one int, each standing for one value of it. Choosing a button by
 * key or left click writes its value and signals "selected" on that button only, and choosing the
 * current one again does nothing.
 */
#include "txt_radiobutton.h"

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

class RadioButtonTest : public txt_test::DesktopTest
{
  protected:
    Log log;
};

TEST_F(RadioButtonTest, OnlyTheChosenButtonOfAGroupSignals)
{
    int detail = 1;
    txt_radiobutton_t *low = TXT_NewRadioButton("Low", &detail, 0);
    txt_radiobutton_t *high = TXT_NewRadioButton("High", &detail, 1);
    LogEntry low_selected{&log, "low"}, high_selected{&log, "high"};
    TXT_SignalConnect(low, "selected", txt_test::LogCallback, &low_selected);
    TXT_SignalConnect(high, "selected", txt_test::LogCallback, &high_selected);

    // already chosen: handled, and nothing happens
    EXPECT_EQ(TXT_WidgetKeyPress(high, KEY_ENTER), 1);
    // detail is already 1, so Enter on High is handled without a signal.
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(TXT_WidgetKeyPress(low, ' '), 1);
    EXPECT_EQ(detail, 0);
    EXPECT_EQ(TXT_WidgetKeyPress(low, 'x'), 0);
    // Only the left mouse button chooses; detail stays 0.
    TXT_WidgetMousePress(high, 0, 0, TXT_MOUSE_MIDDLE);
    EXPECT_EQ(detail, 0);
    TXT_WidgetMousePress(high, 0, 0, TXT_MOUSE_LEFT);
    EXPECT_EQ(detail, 1);
    // Two changes of the value give two entries, and the button that loses the choice adds none.
    EXPECT_EQ(log, (Log{"low", "high"}));
    TXT_DestroyWidget(low);
    TXT_DestroyWidget(high);
}

TEST_F(RadioButtonTest, TheLastColumnIsLeftAlone)
{
    int detail = 2;
    txt_radiobutton_t *radio = TXT_NewRadioButton("Two", &detail, 2);
    TXT_SetRadioButtonLabel(radio, "Ultra");
    TXT_CalcWidgetSize(radio);
    // 4 columns for the mark and its space, 5 for "Ultra" and 1 spare: 10.
    EXPECT_EQ(radio->widget.w, 10u);
    // The fill shows which cells are drawn: column 9 belongs to the widget's width but keeps its
    // '#'.
    txt_test::FillScreen('#', 0x07);
    radio->widget.focused = 1;
    TXT_BGColor(TXT_COLOR_BLUE, 0);
    TXT_DrawWidget(radio);
    EXPECT_EQ(ScreenDump(Area{0, 0, 11, 1}, true),
              "(•) Ultra##\n--\n1B 1F 1B 1B 77 77 77 77 77 07 07\n");
    TXT_DestroyWidget(radio);
}

} // namespace
