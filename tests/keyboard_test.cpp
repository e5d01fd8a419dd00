#include "keyboard.h"

#include <gtest/gtest.h>

#include "settings_test_support.h"

namespace
{

TEST(KeyboardBinder, BindsTheKeyboardMappingForEveryGame)
{
    ExpectBoundLines(BindKeyboardVariables, {},
                     {
                         {"vanilla_keyboard_mapping", "1", ALL_GAMES},
                     });
}

} // namespace
