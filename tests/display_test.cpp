#include "display.h"

#include <gtest/gtest.h>

#include "settings_test_support.h"

namespace
{

TEST(DisplayBinder, BindsEachGamesSettingsWithTheirStartValues)
{
    ExpectBoundLines(BindDisplayVariables, {{"usegamma", "0", ALL_GAMES}},
                     {
                         {"video_driver", "\"\"", ALL_GAMES},
                         {"window_position", "\"\"", ALL_GAMES},
                         {"fullscreen", "1", ALL_GAMES},
                         {"aspect_ratio_correct", "1", ALL_GAMES},
                         {"integer_scaling", "0", ALL_GAMES},
                         {"vga_porch_flash", "0", ALL_GAMES},
                         {"window_width", "800", ALL_GAMES},
                         {"window_height", "600", ALL_GAMES},
                         {"fullscreen_width", "0", ALL_GAMES},
                         {"fullscreen_height", "0", ALL_GAMES},
                         {"force_software_renderer", "0", ALL_GAMES},
                         {"max_scaling_buffer_pixels", "16000000", ALL_GAMES},
                         {"startup_delay", "1000", ALL_GAMES},
                         {"graphical_startup", "0", MALVANE | TOLBE | PINDLE},
                         {"show_engorv", "0", GORV | MALVANE | PINDLE},
                         {"show_diskicon", "1", GORV | PINDLE},
                         {"png_screenshots", "1", ALL_GAMES},
                     });
}

} // namespace
