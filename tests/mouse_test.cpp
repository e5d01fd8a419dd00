#include "mouse.h"

#include <gtest/gtest.h>

#include "settings_test_support.h"

namespace
{

TEST(MouseBinder, BindsEachGamesSettingsWithTheirStartValues)
{
    ExpectBoundLines(BindMouseVariables,
                     {
                         {"mouse_sensitivity", "5", ALL_GAMES},
                         {"mouse_sensitivity_x2", "5", GORV},
                         {"mouse_sensitivity_y", "5", GORV},
                         {"use_mouse", "1", ALL_GAMES},
                     },
                     {
                         {"mouse_acceleration_y", "1.000000", GORV},
                         {"mouse_threshold_y", "0", GORV},
                         {"grabmouse", "1", ALL_GAMES},
                         {"novert", "1", ALL_GAMES},
                         {"mouse_acceleration", "2.000000", ALL_GAMES},
                         {"mouse_threshold", "10", ALL_GAMES},
                     });
}

} // namespace
