/*
 * Checks a button's input, size and drawing by calling the generic widget functions on it
 * directly, with no window around it. Presses are counted through a log that the callback adds to,
 * and drawing is compared with a dump of characters and attributes.
 */
#include "txt_button.h"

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

class ButtonTest : public txt_test::DesktopTest
{
  protected:
    Log log;
    // Holds the address of log, which is therefore declared first.
    LogEntry pressed{&log, "pressed"};
};

TEST_F(ButtonTest, EnterAndLeftClicksPress)
{
    txt_button_t *button = TXT_NewButton2("Press", txt_test::LogCallback, &pressed);

    EXPECT_EQ(TXT_WidgetKeyPress(button, KEY_ENTER), 1);
    EXPECT_EQ(TXT_WidgetKeyPress(button, ' '), 0);
    EXPECT_EQ(TXT_WidgetKeyPress(button, KEY_ESCAPE), 0);
    EXPECT_EQ(log.size(), 1u);
    for (int b : {TXT_MOUSE_RIGHT, TXT_MOUSE_MIDDLE, TXT_MOUSE_SCROLLUP, TXT_MOUSE_SCROLLDOWN})
    {
        TXT_WidgetMousePress(button, 0, 0, b);
    }
    EXPECT_EQ(log.size(), 1u);
    TXT_WidgetMousePress(button, 0, 0, TXT_MOUSE_LEFT);
    EXPECT_EQ(log.size(), 2u);
    TXT_DestroyWidget(button);
}

TEST_F(ButtonTest, ANewCaptionChangesTheWidth)
{
    txt_button_t *button = TXT_NewButton("Short");
    TXT_CalcWidgetSize(button);
    EXPECT_EQ(button->widget.w, 5u);
    EXPECT_EQ(button->widget.h, 1u);
    // The last three bytes are one character, so the width is 7 + 1 = 8 and not 10.
    TXT_SetButtonLabel(button, "Longer \xe2\x82\xac");
    TXT_CalcWidgetSize(button);
    EXPECT_EQ(button->widget.w, 8u);
    TXT_DestroyWidget(button);
}

TEST_F(ButtonTest, TheHighlightFillsTheLaidOutWidth)
{
    txt_button_t *button = TXT_NewButton("OK");
    TXT_CalcWidgetSize(button);
    // Wider than the two letters of "OK", so the dump shows whether the padding is highlighted
    // too.
    button->widget.w = 4;
    button->widget.x = 1;
    TXT_BGColor(TXT_COLOR_BLUE, 0);
    TXT_FGColor(TXT_COLOR_BRIGHT_WHITE);
    TXT_DrawWidget(button);
    button->widget.focused = 1;
    button->widget.y = 1;
    TXT_DrawWidget(button);
    // no brackets; the foreground stays the caller's
    EXPECT_EQ(ScreenDump(Area{0, 0, 6, 2}, true),
              " OK   \n OK   \n--\n00 1F 1F 1F 1F 00\n00 7F 7F 7F 7F 00\n");
    TXT_DestroyWidget(button);
}

} // namespace
