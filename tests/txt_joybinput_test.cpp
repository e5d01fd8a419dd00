/*
 * Checks the text-mode field that binds a game action to a gamepad button. An action's variable
 * holds a virtual button number, or -1 for none, and joystick_physical_buttons maps that number to
 * the physical button, so most checks look at both. The tests open a window on one such variable,
 * press Return or click to bring up the prompt, and answer it through a virtual pad. Opening a
 * prompt that listens needs a configured pad that is still attached.
 */
#include "txt_joybinput.h"

#include <climits>

#include <gtest/gtest.h>

#include "joystick.h"
#include "m_controls.h"
#include "txt_test_harness.h"
#include "virtual_pad.h"

namespace
{

using txt_test::PressKey;

class JoystickInputTest : public GamepadTest
{
  protected:
    // A window holding one field on the variable, selected.
    txt_joystick_input_t *OpenField(int *variable)
    {
        // Kept in the fixture so that tests can see the prompt has closed by comparing the active
        // window with it.
        window_ = TXT_NewWindow("Buttons");
        txt_joystick_input_t *input = TXT_NewJoystickInput(variable);
        TXT_AddWidget(window_, input);
        TXT_SelectWidget(window_, input);
        return input;
    }

    // What the field shows.
    std::string FieldText(const txt_joystick_input_t *input)
    {
        // Drawing comes first, because the row is read back from the screen at the position the
        // field was given.
        TXT_DrawDesktop();
        std::string row = txt_test::Row(input->widget.y, input->widget.x, 10);
        // Row ends its text with a line feed, which is cut off here so that the expected strings
        // can do without it.
        return row.substr(0, row.find('\n'));
    }

    txt_window_t *window_ = nullptr;
};

TEST_F(JoystickInputTest, ShowsThePhysicalButtonCountingFromOne)
{
    const struct
    {
        int variable;
        const char *shown;
    } cases[] = {
        {-1, "(none)    "},
        // virtual button 1 on physical button 2
        {1, "BUTTON #3 "},
        {4, "BUTTON #5 "},
        // beyond the table: taken as it is
        {15, "BUTTON #16"},
        // 2147483648, cut to the field
        {INT_MAX, "BUTTON #21"},
    };
    // Only entry 1 departs from its own number: 1 maps to 2 and shows as #3, while 4 still maps to
    // 4 and shows as #5.
    joystick_physical_buttons[1] = 2;
    int variable;
    txt_joystick_input_t *input = OpenField(&variable);

    for (const auto &c : cases)
    {
        variable = c.variable;
        EXPECT_EQ(FieldText(input), c.shown) << c.variable;
    }
}

TEST_F(JoystickInputTest, ANewButtonIsTakenFromTheOtherActionsUnlessShiftIsHeld)
{
    const struct
    {
        SDL_Keymod mod;
        int use_after;
    } cases[] = {
        {KMOD_NONE, -1},
        {KMOD_LSHIFT, 1},
    };
    // Both rounds start from the same state, as the first one changes the variables and the table.
    for (const auto &c : cases)
    {
        VirtualPad &pad = Attach("Test Pad", 2, 8, 0);
        Configure(pad);
        // Use on physical button 2
        joybfire = 0;
        joybuse = 1;
        joystick_physical_buttons[0] = 0;
        joystick_physical_buttons[1] = 2;
        OpenField(&joybfire);

        PressKey(SDL_SCANCODE_RETURN, c.mod);
        EXPECT_TRUE(ScreenShows("Press the new button on the controller..."));
        pad.Press(2);

        EXPECT_EQ(TXT_GetActiveWindow(), window_) << "the prompt closes";
        EXPECT_EQ(joybfire, 0);
        EXPECT_EQ(joystick_physical_buttons[0], 2);
        // Without Shift, Use loses its binding because Fire now has physical button 2. With Shift
        // held, both actions stay on it, Fire through virtual button 0 and Use through 1.
        EXPECT_EQ(joybuse, c.use_after) << c.mod;
        if (c.use_after >= 0)
        {
            EXPECT_EQ(PhysicalForVirtualButton(joybuse), 2);
        }
        TXT_CloseWindow(window_);
        Detach(pad);
    }
}

TEST_F(JoystickInputTest, AfterABindingEveryActionHoldsItsOwnVirtualButton)
{
    VirtualPad &pad = Attach("Test Pad", 2, 12, 0);
    Configure(pad);
    // the Wiimote's set: Fire and menu share physical button 9
    LoadConfigurationSet(empty_defaults);
    LoadConfigurationSet(known_joysticks[2].configs);
    // Menu starts on virtual button 5 and is expected on 9 afterwards, so the binding of Use also
    // renumbers actions that were not being edited.
    ASSERT_EQ(joybmenu, 5);
    OpenField(&joybuse);

    PressKey(SDL_SCANCODE_RETURN);
    pad.Press(1);

    const struct
    {
        int *variable;
        int vbutton, physical;
    } expected[] = {
        {&joybfire, 0, 9},   {&joybuse, 1, 1},        {&joybstrafe, -1, 0},
        {&joybspeed, 3, 10}, {&joybprevweapon, 6, 7}, {&joybnextweapon, 7, 6},
        {&joybmenu, 9, 9},   {&joybjump, -1, 0},      {&joybautomap, -1, 0},
    };
    for (const auto &e : expected)
    {
        EXPECT_EQ(*e.variable, e.vbutton) << e.vbutton;
        // An unbound action has -1, which is no index into the table; the physical 0 in those rows
        // is never compared.
        if (e.vbutton >= 0)
        {
            EXPECT_EQ(joystick_physical_buttons[e.vbutton], e.physical) << e.vbutton;
        }
    }
}

TEST_F(JoystickInputTest, BackspaceAndDeleteUnbindWithoutTouchingTheButtons)
{
    for (SDL_Scancode key : {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_DELETE})
    {
        joybuse = 1;
        joystick_physical_buttons[1] = 2;
        txt_joystick_input_t *input = OpenField(&joybuse);

        PressKey(key);
        EXPECT_EQ(joybuse, -1);
        EXPECT_EQ(FieldText(input), "(none)    ");
        // Only the variable is cleared: the table entry stays at 2, where another action could
        // still refer to it.
        EXPECT_EQ(joystick_physical_buttons[1], 2);
        TXT_CloseWindow(window_);
    }
}

TEST_F(JoystickInputTest, WithoutAControllerThePromptAsksForOneFirst)
{
    Attach("Test Pad", 2, 8, 0);
    // One pad is attached here, so index 5 refers to no controller.
    joystick_index = 5;
    OpenField(&joybfire);

    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(ScreenShows("Please configure a controller first!"));
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(TXT_GetActiveWindow(), window_);
    EXPECT_EQ(joybfire, 0);
}

TEST_F(JoystickInputTest, AnotherControllerAtTheIndexOfAnUnpluggedOneIsNotUsed)
{
    VirtualPad &configured = Attach("Test Pad", 2, 8, 0);
    Configure(configured);
    Detach(configured);
    VirtualPad &other = Attach("Other Pad", 2, 8, 0);
    // The second pad has taken over the index, so a check by index alone would accept it.
    ASSERT_EQ(other.Index(), joystick_index);
    OpenField(&joybfire);

    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(ScreenShows("Please configure a controller first!"));
    // Neither the variable nor the table may follow a press on the wrong pad.
    other.Press(4);
    EXPECT_EQ(joybfire, 0);
    EXPECT_EQ(joystick_physical_buttons[0], 0);
}

TEST_F(JoystickInputTest, EscapeClosesThePromptAndKeepsTheBinding)
{
    VirtualPad &pad = Attach("Test Pad", 2, 8, 0);
    Configure(pad);
    OpenField(&joybfire);

    PressKey(SDL_SCANCODE_RETURN);
    txt_test::ExpectGolden(ActiveWindowDump());
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(TXT_GetActiveWindow(), window_);
    // A press after the prompt has closed must change nothing, which shows that it no longer
    // listens.
    pad.Press(4);
    EXPECT_EQ(joybfire, 0);
    EXPECT_EQ(joystick_physical_buttons[0], 0);
}

TEST_F(JoystickInputTest, ALeftClickOpensThePrompt)
{
    VirtualPad &pad = Attach("Test Pad", 2, 8, 0);
    Configure(pad);
    txt_joystick_input_t *input = OpenField(&joybstrafe);
    // The click below needs the field's position on the screen, so the desktop is drawn first.
    TXT_DrawDesktop();

    txt_test::ClickCell(input->widget.x, input->widget.y);
    pad.Press(6);
    // Compared through the table, as the test leaves open which virtual button the action gets.
    EXPECT_EQ(PhysicalForVirtualButton(joybstrafe), 6);
}

} // namespace
