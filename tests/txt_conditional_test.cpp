/*
 * Checks a widget that shows its child only while an int holds a given value, and TXT_If, which
 * makes the choice once. The tests set the int directly and draw again, with nothing else to
 * announce the change. Probe children write the focus, keys, clicks and destruction they receive
 * to a shared log, so a log that stays the same proves that a hidden child was not reached.
 */
#include "txt_conditional.h"

#include <gtest/gtest.h>

#include "txt_button.h"
#include "txt_desktop.h"
#include "txt_label.h"
#include "txt_main.h"
#include "txt_strut.h"
#include "txt_table.h"
#include "txt_test_harness.h"
#include "txt_test_widgets.h"

namespace
{

using txt_test::Log;
using txt_test::NewProbe;
using txt_test::OpenWindowWith;
using txt_test::PressKey;
using txt_test::probe_t;
using txt_test::Row;

class ConditionalTest : public txt_test::DesktopTest
{
  protected:
    int music_device = 3;
    Log log;
};

TEST_F(ConditionalTest, TheRowCollapsesWhileTheVariableHoldsAnotherValue)
{
    txt_conditional_t *conditional = TXT_NewConditional(
        &music_device, 3, TXT_NewHorizBox(TXT_NewLabel("Chip: "), NewProbe("chip", &log), nullptr));
    OpenWindowWith({TXT_NewLabel("above"), conditional, TXT_NewLabel("below")});

    EXPECT_EQ(Row(3, 2, 10), "Chip: chip\n");
    EXPECT_EQ(Row(4, 2, 5), "below\n");
    // The result is the child's own: the probe logs the key (120 is 'x') but does not take it.
    EXPECT_EQ(TXT_WidgetKeyPress(conditional, 'x'), 0);
    EXPECT_EQ(log, (Log{"chip focus 1", "chip key 120"}));

    music_device = 2;
    // The assignment alone moves nothing; the layout done for this drawing gives the row no
    // height, and "below" moves up from row 4 to row 3.
    TXT_DrawDesktop();
    EXPECT_EQ(Row(3, 2, 5), "below\n");
    EXPECT_EQ(conditional->widget.h, 0u);
    // These calls go straight to the conditional, past the window, so it must itself keep keys,
    // clicks and focus changes from the hidden child.
    EXPECT_EQ(TXT_WidgetKeyPress(conditional, 'x'), 0);
    TXT_WidgetMousePress(conditional, 2, 3, TXT_MOUSE_LEFT);
    TXT_SetWidgetFocus(conditional, 0);
    EXPECT_EQ(log, (Log{"chip focus 1", "chip key 120"}));

    music_device = 3;
    TXT_DrawDesktop();
    EXPECT_EQ(Row(3, 2, 10), "Chip: chip\n");
    // Column 8 is the probe's first cell: the row starts at column 2 and "Chip: " takes six.
    TXT_WidgetMousePress(conditional, 8, 3, TXT_MOUSE_LEFT);
    EXPECT_EQ(log.back(), "chip mouse 256");
}

TEST_F(ConditionalTest, AHiddenRowIsSkippedByTheKeyboard)
{
    txt_button_t *first = TXT_NewButton("first");
    txt_button_t *last = TXT_NewButton("last");
    txt_window_t *window = OpenWindowWith(
        {first, TXT_NewConditional(&music_device, 1, NewProbe("hidden", &log)), last});

    // The variable holds 3 and the middle row wants 1, so one key press has to pass from the first
    // button to the last.
    PressKey(SDL_SCANCODE_DOWN);
    EXPECT_EQ(TXT_GetSelectedWidget(window), &last->widget);
    EXPECT_EQ(log, Log{});
    PressKey(SDL_SCANCODE_UP);
    EXPECT_EQ(TXT_GetSelectedWidget(window), &first->widget);
}

TEST_F(ConditionalTest, TheChildTakesTheWholeCell)
{
    txt_button_t *button = TXT_NewButton("Pick");
    txt_conditional_t *conditional = TXT_NewConditional(&music_device, 3, button);
    OpenWindowWith({conditional, TXT_NewLabel("a wider label")});

    EXPECT_EQ(button->widget.x, 2);
    EXPECT_EQ(button->widget.y, 2);
    // 13 is the length of "a wider label", which sets the width of the column; the button alone
    // would be narrower.
    EXPECT_EQ(button->widget.w, 13u);
    EXPECT_EQ(button->widget.parent, &conditional->widget);
}

TEST_F(ConditionalTest, IfKeepsOrDestroysTheWidget)
{
    probe_t *kept = NewProbe("kept", &log);
    EXPECT_EQ(TXT_If(1, kept), &kept->widget);

    // The widget is destroyed within the call, and an empty strut takes its place so that the
    // caller still has a widget to add. The caller owns the result in both cases.
    txt_widget_t *strut = TXT_If(0, NewProbe("dropped", &log));
    EXPECT_EQ(log, Log{"dropped destroyed"});
    ASSERT_EQ(strut->widget_class, &txt_strut_class);
    TXT_CalcWidgetSize(strut);
    EXPECT_EQ(strut->w, 0u);
    EXPECT_EQ(strut->h, 0u);

    TXT_DestroyWidget(strut);
    TXT_DestroyWidget(kept);
}

TEST_F(ConditionalTest, DestroyingItDestroysTheChildEitherWay)
{
    // 3 shows the child and 0 hides it; the conditional owns it in both states.
    for (int value : {3, 0})
    {
        music_device = value;
        TXT_DestroyWidget(TXT_NewConditional(&music_device, 3, NewProbe("child", &log)));
    }
    EXPECT_EQ(log, (Log{"child destroyed", "child destroyed"}));
}

} // namespace
