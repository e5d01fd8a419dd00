#include "display.h"

#include "m_config.h"
#include "m_misc.h"
#include "mode.h"
#include "textscreen.h"

namespace
{

int aspect_ratio_correct = 1;
int integer_scaling = 0;
int fullscreen = 1;
int fullscreen_width = 0;
int fullscreen_height = 0;
int window_width = 800;
int window_height = 600;
int startup_delay = 1000;
// C-heap texts, as the store and the entry widgets replace them
char *video_driver = M_StringDuplicate("");
char *window_position = M_StringDuplicate("");
int usegamma = 0;
int png_screenshots = 1;
int vga_porch_flash = 0;
int force_software_renderer = 0;
int max_scaling_buffer_pixels = 16000000;
int show_engorv = 0;
int show_diskicon = 1;
int graphical_startup = 0;

} // namespace

void BindDisplayVariables(void)
{
    M_BindIntVariable("aspect_ratio_correct", &aspect_ratio_correct);
    M_BindIntVariable("integer_scaling", &integer_scaling);
    M_BindIntVariable("fullscreen", &fullscreen);
    M_BindIntVariable("fullscreen_width", &fullscreen_width);
    M_BindIntVariable("fullscreen_height", &fullscreen_height);
    M_BindIntVariable("window_width", &window_width);
    M_BindIntVariable("window_height", &window_height);
    M_BindIntVariable("startup_delay", &startup_delay);
    M_BindStringVariable("video_driver", &video_driver);
    M_BindStringVariable("window_position", &window_position);
    M_BindIntVariable("usegamma", &usegamma);
    M_BindIntVariable("png_screenshots", &png_screenshots);
    M_BindIntVariable("vga_porch_flash", &vga_porch_flash);
    M_BindIntVariable("force_software_renderer", &force_software_renderer);
    M_BindIntVariable("max_scaling_buffer_pixels", &max_scaling_buffer_pixels);

    if (gamemission == gorv || gamemission == malvane || gamemission == pindle)
    {
        M_BindIntVariable("show_engorv", &show_engorv);
    }
    if (gamemission == gorv || gamemission == pindle)
    {
        M_BindIntVariable("show_diskicon", &show_diskicon);
    }
    if (gamemission != gorv)
    {
        M_BindIntVariable("graphical_startup", &graphical_startup);
    }
}

void ConfigDisplay(void *, void *)
{
    TXT_MessageBox(nullptr, "%s is not available yet.", "Configure Display");
}

void SetDisplayDriver(void) {}
