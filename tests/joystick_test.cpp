#include "joystick.h"

#include <string>

#include <gtest/gtest.h>

#include "m_config.h"
#include "mode.h"
#include "test_support.h"
#include "virtual_pad.h"

namespace
{

// A configured controller, as the game leaves it.
constexpr const char *configured_extra_lines =
    "joystick_guid                 \"030000005e0400008e02000014010000\"\n"
    "joystick_index                2\n"
    "joystick_x_axis               131328\n"
    "joystick_x_invert             1\n"
    "joystick_y_axis               66823\n"
    "joystick_y_invert             1\n"
    "joystick_strafe_axis          3\n"
    "joystick_strafe_invert        1\n"
    "joystick_look_axis            4\n"
    "joystick_look_invert          1\n"
    "joystick_physical_button0     15\n"
    "joystick_physical_button1     14\n"
    "joystick_physical_button2     13\n"
    "joystick_physical_button3     12\n"
    "joystick_physical_button4     8\n"
    "joystick_physical_button5     9\n"
    "joystick_physical_button6     10\n"
    "joystick_physical_button7     11\n"
    "joystick_physical_button8     3\n"
    "joystick_physical_button9     7\n"
    "joystick_physical_button10    6\n";

constexpr GameMission_t all_games[] = {gorv, malvane, tolbe, pindle};

TEST(BindJoystickVariables, EveryGameWritesEveryGamepadSettingWithItsStartValue)
{
    for (GameMission_t game : all_games)
    {
        RunIsolated(
            [game]
            {
                gamemission = game;
                BindJoystickVariables();
                EXPECT_EQ(M_DefaultsText(false), "use_joystick                  0\n") << game;
                EXPECT_EQ(M_DefaultsText(true), kFreshGamepadExtraLines) << game;
            });
    }
}

TEST(BindJoystickVariables, AnUnchangedSaveKeepsAConfiguredController)
{
    for (GameMission_t game : all_games)
    {
        RunIsolated(
            [game]
            {
                const std::string main_lines = "use_joystick                  1\n";
                const std::string extra_lines = configured_extra_lines;

                gamemission = game;
                BindJoystickVariables();
                M_LoadDefaultsText(false, main_lines.data(), main_lines.size());
                M_LoadDefaultsText(true, extra_lines.data(), extra_lines.size());
                EXPECT_EQ(M_DefaultsText(false), main_lines) << game;
                EXPECT_EQ(M_DefaultsText(true), extra_lines) << game;
                EXPECT_EQ(usejoystick, 1);
                EXPECT_STREQ(joystick_guid, "030000005e0400008e02000014010000");
                EXPECT_EQ(joystick_physical_buttons[10], 6);
            });
    }
}

} // namespace
