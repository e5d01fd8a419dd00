/*
 * Checks the built-in controller sets against the settings that the configuration code has bound,
 * then loads the neutral set and looks at the variables themselves. A set is an array of name and
 * value pairs that ends at a null name, which is what the loops rely on.
 */
#include "controller_db.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "joystick.h"
#include "m_config.h"
#include "m_controls.h"
#include "virtual_pad.h"

namespace
{

using ControllerDbTest = GamepadTest;

// Every set and the neutral settings before them.
std::vector<const joystick_config_t *> AllSets()
{
    // The vector only points at the sets; nothing is copied or owned.
    std::vector<const joystick_config_t *> sets{empty_defaults};
    for (const known_joystick_t &known : known_joysticks)
    {
        sets.push_back(known.configs);
    }
    return sets;
}

// A misspelt key would be ignored when the set is loaded.
TEST_F(ControllerDbTest, EverySetNamesOnlyGamepadSettings)
{
    for (const joystick_config_t *set : AllSets())
    {
        int buttons = 0;
        for (const joystick_config_t *config = set; config->name != nullptr; ++config)
        {
            const default_t *variable = M_FindVariable(config->name);
            // The null test comes first, so an unknown name fails the check without being
            // dereferenced.
            EXPECT_TRUE(variable != nullptr && variable->bound) << config->name;
            const std::string name = config->name;
            EXPECT_TRUE(name.starts_with("joy")) << name;
            // The condition adds 0 or 1. A value of -1 means unset and uses no button, so joyb_
            // values of 0, 3 and -1 count as two.
            buttons += name.starts_with("joyb_") && config->value >= 0;
        }
        EXPECT_LE(buttons, NUM_VIRTUAL_BUTTONS);
    }
}

// Only a pattern's last character makes it a prefix.
TEST_F(ControllerDbTest, APatternHoldsAStarOnlyAtItsEnd)
{
    for (const known_joystick_t &known : known_joysticks)
    {
        const char *star = strchr(known.name, '*');
        // strchr finds the first star, so a pattern ending in two stars fails as well.
        EXPECT_TRUE(star == nullptr || star[1] == '\0') << known.name;
    }
}

TEST_F(ControllerDbTest, TheNeutralSettingsUnsetEveryInputAndKeepPhysicalButtonTen)
{
    int *const inputs[] = {
        &joystick_x_axis, &joystick_y_axis, &joystick_strafe_axis, &joystick_look_axis,
        &joybfire,        &joybuse,         &joybstrafe,           &joybspeed,
        &joybstrafeleft,  &joybstraferight, &joybprevweapon,       &joybnextweapon,
        &joybjump,        &joybmenu,        &joybautomap,
    };
    int *const inverts[] = {&joystick_x_invert, &joystick_y_invert, &joystick_strafe_invert,
                            &joystick_look_invert};
    // Inputs, inverts and buttons first get values the neutral set doesn't hold, so a key missing
    // from the set shows up as a leftover 5, 1 or 42.
    for (int *input : inputs)
    {
        *input = 5;
    }
    for (int *invert : inverts)
    {
        *invert = 1;
    }
    for (int &button : joystick_physical_buttons)
    {
        button = 42;
    }

    LoadConfigurationSet(empty_defaults);
    for (int *input : inputs)
    {
        EXPECT_EQ(*input, -1);
    }
    for (int *invert : inverts)
    {
        EXPECT_EQ(*invert, 0);
    }
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(joystick_physical_buttons[i], i);
    }
    // The set covers buttons 0 to 9 only, so the next one keeps its earlier value.
    EXPECT_EQ(joystick_physical_buttons[10], 42);
}

} // namespace
