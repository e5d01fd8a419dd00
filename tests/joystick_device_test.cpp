#include "joystick_device.h"

#include <string>

#include <gtest/gtest.h>

#include "binding_note.h"
#include "m_controls.h"
#include "textscreen.h"
#include "virtual_pad.h"

namespace
{

using JoystickDeviceTest = GamepadTest;

// Taking a button from an action names the action as the gamepad window
// captions it; always run holds no button and is never taken.
TEST_F(JoystickDeviceTest, ATakenButtonNamesTheActionItWasTakenFrom)
{
    const struct
    {
        int *variable;
        const char *caption;
    } cases[] = {
        // as the gamepad window lists them
        {&joybfire, "Fire/Attack"},
        {&joybstrafeleft, "Strafe Left"},
        {&joybuse, "Use"},
        {&joybstraferight, "Strafe Right"},
        {&joybprevweapon, "Previous weapon"},
        {&joybstrafe, "Strafe"},
        {&joybnextweapon, "Next weapon"},
        {&joybspeed, "Speed"},
        {&joybjump, "Jump"},
        {&joybmenu, "Activate menu"},
        {&joybautomap, "Toggle Automap"},
    };
    txt_window_t *window = TXT_NewWindow("Buttons");
    AddBindingNote(window);

    for (const auto &c : cases)
    {
        *c.variable = 4;
        joystick_physical_buttons[4] = 7;
        ClearVariablesUsingButton(7, &joybfire == c.variable ? &joybuse : &joybfire);
        EXPECT_EQ(*c.variable, -1) << c.caption;
        EXPECT_TRUE(ScreenShows(std::string("BUTTON #8 was taken from ") + c.caption + "."))
            << c.caption;
    }

    // the taker itself is not named, and always run stays on
    joybspeed = 29;
    joybuse = 4;
    ClearVariablesUsingButton(7, &joybuse);
    EXPECT_EQ(joybuse, -1);
    EXPECT_EQ(joybspeed, 29);
    EXPECT_FALSE(ScreenShows("taken from Use."));
}

TEST_F(JoystickDeviceTest, ThePressingDeviceBecomesTheConfiguredOne)
{
    Attach("First Pad", 2, 4, 0);
    VirtualPad &second = Attach("Second Pad", 2, 4, 0);
    ASSERT_TRUE(OpenAllJoysticks());

    EXPECT_FALSE(SetJoystickGUID(-1));
    EXPECT_EQ(joystick_index, -1);
    EXPECT_STREQ(joystick_guid, "");

    EXPECT_TRUE(SetJoystickGUID(SDL_JoystickGetDeviceInstanceID(second.Index())));
    EXPECT_EQ(joystick_index, second.Index());
    EXPECT_EQ(joystick_guid, second.GUID());
    CloseAllJoysticks();
}

// Finding the stored controller again needs its GUID: a device at the
// stored index that is another model does not count.
TEST_F(JoystickDeviceTest, TheConfiguredControllerIsFoundOnlyByItsGUID)
{
    VirtualPad &pad = Attach("Stored Pad", 2, 4, 0);
    Configure(pad);
    EXPECT_TRUE(ConfiguredJoystickConnected());

    Detach(pad);
    Attach("Other Pad", 2, 4, 0);
    EXPECT_FALSE(ConfiguredJoystickConnected());
    UpdateJoystickIndex();
    EXPECT_EQ(joystick_index, 0);
    EXPECT_EQ(OpenJoystickIfConfigured(), nullptr);
}

} // namespace
