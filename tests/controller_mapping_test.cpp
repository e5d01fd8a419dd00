#include "controller_mapping.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

#include "joystick_device.h"
#include "virtual_pad.h"

namespace
{

using ControllerMappingTest = GamepadTest;

// The set's value for the key, or "none".
std::string Entry(const std::vector<joystick_config_t> &set, const std::string &key)
{
    for (const joystick_config_t &config : set)
    {
        if (config.name != nullptr && config.name == key)
        {
            return std::to_string(config.value);
        }
    }
    return "none";
}

// Mappings for a test's pads, as a user's SDL_GAMECONTROLLERCONFIG brings
// them. SDL forgets them when the test lets the subsystem go.
class MappedPads
{
  public:
    MappedPads() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }
    ~MappedPads() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
    MappedPads(const MappedPads &) = delete;
    MappedPads &operator=(const MappedPads &) = delete;

    void Map(const VirtualPad &pad, const std::string &inputs)
    {
        const std::string mapping = pad.GUID() + ",Mapped Pad," + inputs;
        EXPECT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
    }
};

TEST_F(ControllerMappingTest, ADeviceThatIsNoGameControllerGetsNoSet)
{
    VirtualPad &pad = Attach("Plain Stick", 2, 4, 0);

    EXPECT_TRUE(ControllerMappingSet(pad.Index()).empty());
}

// A mapping from the user's environment may name inputs the axis encoding
// cannot hold: those are left out, the rest is taken.
TEST_F(ControllerMappingTest, InputsBeyondTheAxisEncodingAreLeftOut)
{
    VirtualPad &pad = Attach("Odd Mapped Pad", 0, 8, 1, SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    MappedPads mapped;
    mapped.Map(pad, "a:b0,b:b1,dpleft:b300,dpright:b2,leftx:a0,");

    const std::vector<joystick_config_t> set = ControllerMappingSet(pad.Index());

    ASSERT_FALSE(set.empty());
    EXPECT_EQ(set.back().name, nullptr);
    EXPECT_EQ(Entry(set, "joyb_use"), "0");
    EXPECT_EQ(Entry(set, "joyb_jump"), "1");
    EXPECT_EQ(Entry(set, "joystick_strafe_axis"), "0");
    EXPECT_EQ(Entry(set, "joystick_x_axis"), "none");
}

// The D-pad on a hat moves and turns; a hat wired the other way round is
// inverted.
TEST_F(ControllerMappingTest, AHatDPadMovesAndTurnsInItsOwnDirections)
{
    const struct
    {
        const char *dpad;
        const char *y_invert, *x_invert;
    } cases[] = {
        {"dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,", "0", "0"},
        {"dpup:h0.4,dpdown:h0.1,dpleft:h0.2,dpright:h0.8,", "1", "1"},
    };
    VirtualPad &pad = Attach("Hat Mapped Pad", 0, 8, 1, SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    MappedPads mapped;

    for (const auto &c : cases)
    {
        mapped.Map(pad, std::string("a:b0,") + c.dpad);
        const std::vector<joystick_config_t> set = ControllerMappingSet(pad.Index());

        EXPECT_EQ(Entry(set, "joystick_y_axis"),
                  std::to_string(JoystickHatAxis(0, JOYSTICK_HAT_VERTICAL)));
        EXPECT_EQ(Entry(set, "joystick_y_invert"), c.y_invert) << c.dpad;
        EXPECT_EQ(Entry(set, "joystick_x_axis"),
                  std::to_string(JoystickHatAxis(0, JOYSTICK_HAT_HORIZONTAL)));
        EXPECT_EQ(Entry(set, "joystick_x_invert"), c.x_invert) << c.dpad;
    }
}

} // namespace
