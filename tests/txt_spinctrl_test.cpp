/*
 * Drives a spin control, bound by pointer to an int or float, through its two modes: stepping with
 * the arrows, and an editor whose text reaches the variable when Enter or a focus change stores
 * it. Both modes keep the result within the limits. Shown() puts the control in a window once and
 * redraws it, while Keys() hands it keys directly; PressKey and ClickCell go through the desktop
 * where the window's own handling matters. A control that never enters a window is destroyed by
 * its test.
 */
#include "txt_spinctrl.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "txt_desktop.h"
#include "txt_main.h"
#include "txt_test_harness.h"
#include "txt_test_widgets.h"

namespace
{

using txt_test::Area;
using txt_test::ExpectGolden;
using txt_test::OpenWindowWith;
using txt_test::PressKey;
using txt_test::Row;
using txt_test::ScreenDump;

// The bound variables outlive the windows, whose closing stores into them.
class SpinControlTest : public txt_test::DesktopTest
{
  protected:
    int value = 5;
    int other = 6;
    float real = 2.5f;

    // The control in a window of its own, at (2, 2), as drawn now.
    std::string Shown(txt_spincontrol_t *spincontrol)
    {
        // The parent is null until the first call, so later calls redraw the same window instead
        // of adding the control to a second one.
        if (spincontrol->widget.parent == nullptr)
        {
            OpenWindowWith({spincontrol});
        }
        TXT_DrawDesktop();
        return Row(2, 2, static_cast<int>(spincontrol->widget.w));
    }

    // Presses the keys on the control, in order.
    void Keys(txt_spincontrol_t *spincontrol, std::initializer_list<int> keys)
    {
        for (int key : keys)
        {
            TXT_WidgetKeyPress(spincontrol, key);
        }
    }
};

TEST_F(SpinControlTest, AnIntegerIsRightAlignedBetweenTheArrowsAtItsNaturalWidth)
{
    txt_spincontrol_t *spincontrol = TXT_NewSpinControl(&value, 1, 256);

    EXPECT_EQ(Shown(spincontrol), "←    5 →\n");
    EXPECT_EQ(spincontrol->widget.w, 8u);
    ExpectGolden(ScreenDump(Area{0, 1, 12, 3}, true));
}

TEST_F(SpinControlTest, WhileEditingTheFocusedNumberIsOnBlack)
{
    txt_spincontrol_t *spincontrol = TXT_NewSpinControl(&value, 1, 256);
    // the arrows keep the window's background
    const std::string left = "1B 1B ", right = " 1B 1B";

    Shown(spincontrol);
    // Each attribute pair stands for one cell: two for an arrow and its blank, four for the
    // number, two for the other side.
    EXPECT_EQ(ScreenDump(Area{2, 2, 8, 1}, true),
              "\u2190    5 \u2192\n--\n" + left + "7F 7F 7F 7F" + right + "\n");
    PressKey(SDL_SCANCODE_RETURN);
    PressKey(SDL_SCANCODE_4);
    TXT_DrawDesktop();
    EXPECT_EQ(ScreenDump(Area{2, 2, 8, 1}, true),
              "\u2190    4 \u2192\n--\n" + left + "0F 0F 0F 0F" + right + "\n");
}

TEST_F(SpinControlTest, FieldWidthsFollowTheWiderLimit)
{
    const struct
    {
        int min, max;
        // The longer limit in characters, plus 1, plus 4 for the arrows and blanks: -100 gives 4 +
        // 1 + 4 = 9, and INT_MIN with its 11 characters gives 16.
        unsigned int w;
    } cases[] = {
        {1, 256, 8},
        {0, 9, 6},
        {-100, 5, 9},
        {INT_MIN, INT_MAX, 16},
    };
    for (const auto &c : cases)
    {
        // Hides the fixture's member so that each case has its own variable, which must outlive
        // the control bound to it.
        int value = 0;
        txt_spincontrol_t *spincontrol = TXT_NewSpinControl(&value, c.min, c.max);
        TXT_CalcWidgetSize(spincontrol);
        EXPECT_EQ(spincontrol->widget.w, c.w) << c.min << " " << c.max;
        TXT_DestroyWidget(spincontrol);
    }
}

TEST_F(SpinControlTest, TheDigitEditorTakesAsManyCharactersAsTheField)
{
    txt_spincontrol_t *spincontrol = TXT_NewSpinControl(&value, 1, 256);
    Shown(spincontrol);

    // The fourth digit is dropped: the text holds three characters, one fewer than the field's 4
    // columns.
    Keys(spincontrol, {KEY_ENTER, '1', '2', '3', '4'});
    EXPECT_STREQ(spincontrol->buffer, "123");
    EXPECT_EQ(Shown(spincontrol), "←  123 →\n");
    Keys(spincontrol, {KEY_ENTER});
    EXPECT_EQ(value, 123);

    // nothing typed is 0, which the limits raise to the minimum
    Keys(spincontrol, {KEY_ENTER, KEY_ENTER});
    EXPECT_EQ(value, 1);
    Keys(spincontrol, {KEY_ENTER, '9', '9', '9', KEY_ENTER});
    EXPECT_EQ(value, 256);
    // The text is "8" when Escape drops it; 8 is within the limits, so storing it would show.
    Keys(spincontrol, {KEY_ENTER, '7', KEY_BACKSPACE, '8', KEY_ESCAPE});
    EXPECT_EQ(value, 256);
    Keys(spincontrol, {KEY_ENTER, '-', '4', KEY_ENTER});
    EXPECT_EQ(value, 1);
}

TEST_F(SpinControlTest, WhileEditingOnlyDigitsAndTheEditorsKeysAreUsed)
{
    txt_spincontrol_t *spincontrol = TXT_NewSpinControl(&value, 1, 256);

    EXPECT_EQ(TXT_WidgetKeyPress(spincontrol, KEY_ENTER), 1);
    // The minus and the point count as used even though the control holds an int of at least 1.
    for (int key : {int{'0'}, int{'-'}, int{'.'}, KEY_BACKSPACE})
    {
        EXPECT_EQ(TXT_WidgetKeyPress(spincontrol, key), 1) << key;
    }
    for (int key : {KEY_LEFTARROW, KEY_DOWNARROW, KEY_TAB, int{'a'}})
    {
        EXPECT_EQ(TXT_WidgetKeyPress(spincontrol, key), 0) << key;
    }
    EXPECT_EQ(value, 5);
    TXT_DestroyWidget(spincontrol);
}

TEST_F(SpinControlTest, TheArrowsStepWithinTheLimits)
{
    const struct
    {
        // From 300 a step down gives 299, still too high, so the result is 256. At INT_MAX and
        // INT_MIN the value must stay put, as one step further would overflow.
        int min, max, start, key, result;
    } cases[] = {
        {1, 256, 5, KEY_RIGHTARROW, 6},
        {1, 256, 5, KEY_LEFTARROW, 4},
        {1, 256, 1, KEY_LEFTARROW, 1},
        {1, 256, 256, KEY_RIGHTARROW, 256},
        {1, 256, 300, KEY_LEFTARROW, 256},
        {INT_MIN, INT_MAX, INT_MAX, KEY_RIGHTARROW, INT_MAX},
        {INT_MIN, INT_MAX, INT_MIN, KEY_LEFTARROW, INT_MIN},
    };
    for (const auto &c : cases)
    {
        int value = c.start;
        txt_spincontrol_t *spincontrol = TXT_NewSpinControl(&value, c.min, c.max);
        EXPECT_EQ(TXT_WidgetKeyPress(spincontrol, c.key), 1);
        EXPECT_EQ(value, c.result) << c.start << " " << c.key;
        // Up is not used, which leaves it to the enclosing table for moving the selection.
        EXPECT_EQ(TXT_WidgetKeyPress(spincontrol, KEY_UPARROW), 0);
        TXT_DestroyWidget(spincontrol);
    }
}

TEST_F(SpinControlTest, AFloatShowsOneDecimal)
{
    txt_spincontrol_t *spincontrol = TXT_NewFloatSpinControl(&real, 1.0f, 5.0f);

    EXPECT_EQ(Shown(spincontrol), "←  2.5 →\n");
    Keys(spincontrol, {KEY_LEFTARROW});
    EXPECT_FLOAT_EQ(real, 2.4f);
    // Set without a redraw: the step has to start from the variable, since the older text would
    // not lead to 5.0.
    real = 5.0f;
    Keys(spincontrol, {KEY_RIGHTARROW});
    EXPECT_FLOAT_EQ(real, 5.0f);
    // Only three characters fit, so the last 5 is dropped and 3.7 is stored, not a rounded 3.8.
    Keys(spincontrol, {KEY_ENTER, '3', '.', '7', '5', KEY_ENTER});
    EXPECT_FLOAT_EQ(real, 3.7f);
    Keys(spincontrol, {KEY_ENTER, '9', KEY_ENTER});
    EXPECT_FLOAT_EQ(real, 5.0f);
}

TEST_F(SpinControlTest, AFocusChangeStoresTheNumberShown)
{
    // Exact in binary and midway between 1.2 and 1.3; it is shown as 1.2, which the focus change
    // writes back.
    real = 1.25f;
    txt_spincontrol_t *spincontrol = TXT_NewFloatSpinControl(&real, 0.0f, 5.0f);

    EXPECT_EQ(Shown(spincontrol), "←  1.2 →\n");
    TXT_SetWidgetFocus(spincontrol, 0);
    EXPECT_FLOAT_EQ(real, 1.2f);
    real = 3.04f;
    // The redraw makes 3.04 the text "3.0"; without it the next focus change would store the older
    // 1.2.
    Shown(spincontrol);
    TXT_SetWidgetFocus(spincontrol, 1);
    EXPECT_FLOAT_EQ(real, 3.0f);
}

TEST_F(SpinControlTest, AFocusChangeBeforeTheFirstDrawingKeepsTheValue)
{
    value = 7;
    txt_spincontrol_t *spincontrol = TXT_NewSpinControl(&value, 1, 10);

    // No text has been made yet, so there is nothing to store; a 0 taken from it would be raised
    // to 1 and replace the 7.
    TXT_SetWidgetFocus(spincontrol, 1);
    EXPECT_EQ(value, 7);
    TXT_DestroyWidget(spincontrol);
}

TEST_F(SpinControlTest, MovingTheSelectionAwayStoresTheTypedNumber)
{
    txt_spincontrol_t *spincontrol = TXT_NewSpinControl(&value, 1, 256);
    OpenWindowWith({spincontrol, TXT_NewSpinControl(&other, 1, 256)});

    PressKey(SDL_SCANCODE_RETURN);
    PressKey(SDL_SCANCODE_4);
    PressKey(SDL_SCANCODE_2);
    EXPECT_EQ(value, 5);
    // The editor does not use Down, so the window moves the selection, and the loss of focus
    // stores 42 and closes the editor.
    PressKey(SDL_SCANCODE_DOWN);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(other, 6);
    EXPECT_EQ(spincontrol->editing, 0);
    EXPECT_EQ(spincontrol->widget.focused, 0);
}

TEST_F(SpinControlTest, ClicksOnTheArrowsStepAndOnTheNumberDoNothing)
{
    txt_spincontrol_t *spincontrol = TXT_NewSpinControl(&value, 1, 256);
    Shown(spincontrol);

    // the control spans columns 2 to 9
    const struct
    {
        int column;
        Uint8 button;
        // The value runs on from case to case: 5, 4, 3, then unchanged over the number at columns
        // 4 and 7, then 4 and 5. Each arrow answers on two columns.
        int result;
    } cases[] = {
        {2, SDL_BUTTON_LEFT, 4}, {3, SDL_BUTTON_RIGHT, 3}, {4, SDL_BUTTON_LEFT, 3},
        {7, SDL_BUTTON_LEFT, 3}, {8, SDL_BUTTON_LEFT, 4},  {9, SDL_BUTTON_MIDDLE, 5},
    };
    for (const auto &c : cases)
    {
        txt_test::ClickCell(c.column, 2, c.button);
        EXPECT_EQ(value, c.result) << c.column;
        EXPECT_EQ(spincontrol->editing, 0) << c.column;
    }
    // the wheel is a button too
    txt_test::MoveMouseToCell(9, 2);
    txt_test::PushWheel(0, 1);
    txt_test::DispatchAll();
    EXPECT_EQ(value, 6);

    // while the editor is open a press on an arrow does nothing
    TXT_WidgetKeyPress(spincontrol, KEY_ENTER);
    // Were it taken as a step, this press on the left arrow would give 5.
    txt_test::ClickCell(2, 2);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(spincontrol->editing, 1);
}

} // namespace
