/*
 * Plays a virtual gamepad through the dialogue that binds an axis field, and checks the two
 * integers it stores: the encoded input and the invert flag. The dialogue first has the controller
 * centred, then reads what is pushed or held when the confirming button goes down: a stick, a hat
 * or a button, where a button leads to a second prompt for its opposite. The fixture owns both
 * integers and remembers the field's window, by which the tests tell whether the dialogue is still
 * open. Inputs therefore have to be set before the confirming press.
 */
#include "txt_joyaxis.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "joystick.h"
#include "txt_test_harness.h"
#include "virtual_pad.h"

namespace
{

using txt_test::ExpectGolden;
using txt_test::PressKey;

constexpr int kConfirm = 0; // the button that confirms each step

class JoystickAxisTest : public GamepadTest
{
  protected:
    // A window holding one axis field, selected, on a configured pad with
    // four axes, twelve buttons and a hat.
    txt_joystick_axis_t *OpenField(txt_joystick_axis_direction_t dir)
    {
        pad_ = &Attach("Test Pad", 4, 12, 1);
        Configure(*pad_);
        window_ = TXT_NewWindow("Axes");
        txt_joystick_axis_t *field = TXT_NewJoystickAxis(&axis_, &invert_, dir);
        TXT_AddWidget(window_, field);
        TXT_SelectWidget(window_, field);
        return field;
    }

    // Opens the dialogue and answers the centring step.
    void StartDialogue()
    {
        // The button that answers the centring step also confirms the later ones, so the tests go
        // on with the same kConfirm.
        PressKey(SDL_SCANCODE_RETURN);
        pad_->Press(kConfirm);
    }

    // The 20 cells from the field's left edge, trailing blanks included, without the line end that
    // Row adds.
    std::string FieldText(const txt_joystick_axis_t *field)
    {
        TXT_DrawDesktop();
        std::string row = txt_test::Row(field->widget.y, field->widget.x, 20);
        return row.substr(0, row.find('\n'));
    }

    // The dialogue is a window on top of window_, so this also holds for a message box, and is
    // only meaningful after OpenField.
    bool DialogueOpen() const { return TXT_GetActiveWindow() != window_; }

    VirtualPad *pad_ = nullptr;
    txt_window_t *window_ = nullptr;
    // 7 lies beyond the pad's four axes, so a test that still finds it knows that nothing was
    // stored.
    int axis_ = 7, invert_ = 0;
};

TEST_F(JoystickAxisTest, ShowsTheInputAsStored)
{
    // The plain numbers pin the stored form, which saved settings depend on: 66823 is 65536 + 5 *
    // 256 + 7, shown as buttons 7 and 5.
    const struct
    {
        int axis;
        const char *shown;
    } cases[] = {
        {-1, "(none)"},
        {0, "AXIS #0"},
        {3, "AXIS #3"},
        {JoystickButtonAxis(4, 0), "BUTTONS #4+#0"},
        {66823, "BUTTONS #7+#5"},
        {131328, "HAT #0 (horizontal)"},
        {JoystickHatAxis(2, JOYSTICK_HAT_VERTICAL), "HAT #2 (vertical)"},
    };
    txt_joystick_axis_t *field = OpenField(JOYSTICK_AXIS_VERTICAL);

    for (const auto &c : cases)
    {
        axis_ = c.axis;
        invert_ = 1; // not shown
        std::string shown = c.shown;
        // Texts here must fit in 20 characters, or the unsigned subtraction wraps; the longest,
        // for the horizontal hat, has 19.
        EXPECT_EQ(FieldText(field), shown + std::string(20 - shown.size(), ' ')) << c.axis;
    }
}

TEST_F(JoystickAxisTest, TheStickPushedFurthestIsTakenWithItsDirection)
{
    const struct
    {
        txt_joystick_axis_direction_t dir;
        int axis;
        Sint16 value;
        int invert;
    } cases[] = {
        // about 60 % of the range, up or to the left
        {JOYSTICK_AXIS_VERTICAL, 1, -19661, 0},
        {JOYSTICK_AXIS_VERTICAL, 1, 19661, 1},
        {JOYSTICK_AXIS_HORIZONTAL, 0, -32768, 0},
        {JOYSTICK_AXIS_HORIZONTAL, 3, 32767, 1},
    };
    for (const auto &c : cases)
    {
        OpenField(c.dir);
        StartDialogue();
        pad_->SetAxis(c.axis, c.value);
        // 9000 is positive and would set the invert flag if it won, but the larger distance from
        // the centre decides, whatever its sign.
        pad_->SetAxis(2, 9000); // moved too, but less
        pad_->Press(kConfirm);

        EXPECT_FALSE(DialogueOpen());
        EXPECT_EQ(axis_, c.axis) << c.value;
        EXPECT_EQ(invert_, c.invert) << c.value;
        // OpenField attaches a new pad and opens a new window on each pass, so both have to go
        // before the next one.
        TXT_CloseWindow(window_);
        Detach(*pad_);
    }
}

TEST_F(JoystickAxisTest, AnAxisOffCentreAtTheStartIsNeverChosen)
{
    OpenField(JOYSTICK_AXIS_VERTICAL);
    pad_->SetAxis(2, 8192); // a quarter of the range

    // The message comes out while the dialogue is opened and centred, so the capture spans just
    // that.
    testing::internal::CaptureStdout();
    StartDialogue();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Ignoring uncentered joystick axis #2: 8192\n");

    // Full deflection would beat the -20000 on axis 1, had axis 2 not been ruled out at the
    // centring step.
    pad_->SetAxis(2, -32768);
    pad_->SetAxis(1, -20000);
    pad_->Press(kConfirm);
    EXPECT_EQ(axis_, 1);
}

TEST_F(JoystickAxisTest, TwoButtonsMakeAnAxisWhenNoStickMovesFarEnough)
{
    txt_joystick_axis_t *field = OpenField(JOYSTICK_AXIS_HORIZONTAL);
    StartDialogue();
    pad_->SetAxis(0, -8192); // not enough
    pad_->Hold(5);
    // Button 0 is down as well at this moment, but as the confirming button it does not count as
    // the input; button 5 does.
    pad_->Press(kConfirm);

    ASSERT_TRUE(DialogueOpen());
    ExpectGolden(ActiveWindowDump(), "JoystickAxisTest.TheSecondPromptAsksForTheOtherDirection");
    pad_->Release(5);
    pad_->Press(kConfirm); // nothing held: the prompt stays
    ASSERT_TRUE(DialogueOpen());
    pad_->Hold(6);
    pad_->Press(kConfirm);

    EXPECT_FALSE(DialogueOpen());
    // The first prompt's button comes first in the pair, the opposite direction's second; swapped,
    // the axis would run backwards.
    EXPECT_EQ(axis_, JoystickButtonAxis(5, 6));
    EXPECT_EQ(invert_, 0);
    EXPECT_EQ(FieldText(field), "BUTTONS #5+#6       ");
}

TEST_F(JoystickAxisTest, EscapeAtTheSecondPromptKeepsTheFirstButton)
{
    txt_joystick_axis_t *field = OpenField(JOYSTICK_AXIS_VERTICAL);
    StartDialogue();
    pad_->Hold(3);
    pad_->Press(kConfirm);
    PressKey(SDL_SCANCODE_ESCAPE);

    EXPECT_FALSE(DialogueOpen());
    // Escape does not bring back the earlier 7: the first button stays, with #0 as the other half
    // of the pair.
    EXPECT_EQ(FieldText(field), "BUTTONS #3+#0       ");
}

TEST_F(JoystickAxisTest, AHatIsStoredInTheDirectionItIsPushed)
{
    // The hat's own direction picks the stored axis, even against the field's: pushed left on a
    // vertical field it gives 131328, the horizontal hat. Down and right set the invert flag, up
    // and left clear it.
    const struct
    {
        txt_joystick_axis_direction_t dir;
        Uint8 hat;
        int axis, invert;
    } cases[] = {
        {JOYSTICK_AXIS_VERTICAL, SDL_HAT_LEFT, 131328, 0},
        {JOYSTICK_AXIS_VERTICAL, SDL_HAT_DOWN, 131584, 1},
        {JOYSTICK_AXIS_HORIZONTAL, SDL_HAT_UP, 131584, 0},
        {JOYSTICK_AXIS_HORIZONTAL, SDL_HAT_RIGHT, 131328, 1},
    };
    for (const auto &c : cases)
    {
        OpenField(c.dir);
        StartDialogue();
        pad_->SetHat(0, c.hat);
        pad_->Press(kConfirm);

        EXPECT_FALSE(DialogueOpen());
        EXPECT_EQ(axis_, c.axis) << int(c.hat);
        EXPECT_EQ(invert_, c.invert) << int(c.hat);
        TXT_CloseWindow(window_);
        Detach(*pad_);
    }
}

TEST_F(JoystickAxisTest, NothingMovedKeepsThePromptAndADiagonalHatCountsForNothing)
{
    OpenField(JOYSTICK_AXIS_VERTICAL);
    StartDialogue();
    // SDL gives a diagonal as two direction bits together, which equals neither left nor up alone.
    pad_->SetHat(0, SDL_HAT_LEFTUP);
    pad_->Press(kConfirm);

    EXPECT_TRUE(DialogueOpen());
    EXPECT_TRUE(ScreenShows("Push the D-pad or joystick up,"));
    EXPECT_EQ(axis_, 7);
}

TEST_F(JoystickAxisTest, TheCentringStepTakesAnyControllerThenOnlyTheConfiguredOne)
{
    OpenField(JOYSTICK_AXIS_VERTICAL);
    VirtualPad &other = Attach("Other Pad", 2, 8, 0);

    PressKey(SDL_SCANCODE_RETURN);
    ExpectGolden(ActiveWindowDump());
    // Button 3 becomes the confirming button from here on, though it was pressed on the other
    // controller.
    other.Press(3);
    EXPECT_TRUE(ScreenShows("Push the D-pad or joystick up,"));

    // The stick is pushed before the two presses that must not count; if either were taken as
    // confirmation, the dialogue would close with axis 1.
    pad_->SetAxis(1, -30000);
    other.Press(3); // not the configured controller
    pad_->Press(2); // not the confirming button
    EXPECT_TRUE(DialogueOpen());
    pad_->Press(3);
    EXPECT_FALSE(DialogueOpen());
    EXPECT_EQ(axis_, 1);
}

TEST_F(JoystickAxisTest, BackspaceClearsTheAxisButNotTheInvertFlag)
{
    txt_joystick_axis_t *field = OpenField(JOYSTICK_AXIS_VERTICAL);
    invert_ = 1;

    PressKey(SDL_SCANCODE_BACKSPACE);
    // -1 is the stored form of no axis, shown as (none).
    EXPECT_EQ(axis_, -1);
    EXPECT_EQ(invert_, 1);
    EXPECT_EQ(FieldText(field), "(none)              ");
}

TEST_F(JoystickAxisTest, WithoutAControllerTheDialogueAsksForOneFirst)
{
    OpenField(JOYSTICK_AXIS_HORIZONTAL);
    // Set after OpenField, which configures the pad; the pad stays attached, so it is the missing
    // configuration that counts.
    joystick_index = -1;

    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(ScreenShows("Please configure a controller first!"));
    EXPECT_EQ(axis_, 7);
}

TEST_F(JoystickAxisTest, ACompletedDialogueRunsItsCallbackOnce)
{
    int runs = 0;
    txt_joystick_axis_t *field = OpenField(JOYSTICK_AXIS_VERTICAL);
    auto count = [](void *user_data) { ++*static_cast<int *>(user_data); };

    // started by a button: no centring step
    TXT_ConfigureJoystickAxis(field, 4, count, &runs);
    // Button 4 is passed in as the confirming button, so the first prompt is already the one for
    // the direction.
    ExpectGolden(ActiveWindowDump());
    pad_->SetAxis(1, -30000);
    pad_->Press(4);
    EXPECT_EQ(runs, 1);

    TXT_ConfigureJoystickAxis(field, 4, count, &runs);
    // Escape ends the dialogue without completing it, so the callback does not run and the count
    // stays at 1.
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(runs, 1);
}

// The fixture's end closes the dialogue that is still open, and checks that
// the joystick subsystem stopped with it.
TEST_F(JoystickAxisTest, ADialogueClosedWithItsWindowsStopsTheSubsystem)
{
    OpenField(JOYSTICK_AXIS_VERTICAL);
    StartDialogue();
    EXPECT_TRUE(DialogueOpen());
}

} // namespace
