#include "display.h"

#include <cstdlib>
#include <span>

#include "m_config.h"
#include "m_misc.h"
#include "mode.h"
#include "restore_defaults.h"
#include "textscreen.h"

namespace
{

int aspect_ratio_correct;
int integer_scaling;
int fullscreen;
int fullscreen_width;
int fullscreen_height;
int window_width;
int window_height;
int startup_delay;
// C-heap texts, as the store and the entry widgets replace them
char *video_driver;
char *window_position;
int usegamma;
int png_screenshots;
int vga_porch_flash;
int force_software_renderer;
int max_scaling_buffer_pixels;
int show_engorv;
int show_diskicon;
int graphical_startup;

struct window_size_t
{
    int w, h;
};

// Offered without aspect ratio correction.
constexpr window_size_t window_sizes_unscaled[] = {
    {640, 400}, {960, 600}, {1280, 800}, {1600, 1000}, {1920, 1200}, {2560, 1600}, {3200, 2000},
};

// Offered with aspect ratio correction.
constexpr window_size_t window_sizes_scaled[] = {
    {640, 480},   {800, 600},   {960, 720},   {1024, 800},  {1280, 960},
    {1600, 1200}, {1920, 1440}, {2560, 1920}, {3200, 2400},
};

// The size of the window when the list shown lacks it, for its own button.
window_size_t current_size;

// The radio group of the size buttons: the index of the button whose width
// and height are the window's, or -1.
int selected_size = -1;

bool system_video_env_set = false;
bool first_display_driver_call = true;

void WindowSizeSelected(void *, void *user_data)
{
    const window_size_t *size = static_cast<const window_size_t *>(user_data);

    window_width = size->w;
    window_height = size->h;
}

// Size button number index of the radio group: selected only while both
// numbers are the window's.
txt_radiobutton_t *SizeSelectButton(const window_size_t *size, int index)
{
    char label[15];

    M_snprintf(label, sizeof(label), "%ix%i", size->w, size->h);
    txt_radiobutton_t *button = TXT_NewRadioButton(label, &selected_size, index);
    TXT_SignalConnect(button, "selected", WindowSizeSelected, const_cast<window_size_t *>(size));
    return button;
}

bool IsWindowSize(const window_size_t &size)
{
    return size.w == window_width && size.h == window_height;
}

// Fills the table with the sizes of the list that aspect ratio correction
// chooses, and the current size after them when it is not in that list.
void GenerateSizesTable(void *, void *user_data)
{
    txt_table_t *sizes_table = static_cast<txt_table_t *>(user_data);
    std::span<const window_size_t> sizes = window_sizes_unscaled;
    if (aspect_ratio_correct == 1)
    {
        sizes = window_sizes_scaled;
    }
    const int count = static_cast<int>(sizes.size());

    TXT_ClearTable(sizes_table);
    TXT_SetColumnWidths(sizes_table, 14, 14, 14);
    TXT_AddWidget(sizes_table, TXT_NewSeparator("Window size"));
    selected_size = -1;
    for (int i = 0; i < count; ++i)
    {
        TXT_AddWidget(sizes_table, SizeSelectButton(&sizes[i], i));
        selected_size = IsWindowSize(sizes[i]) ? i : selected_size;
    }
    if (selected_size < 0)
    {
        current_size = {window_width, window_height};
        selected_size = count;
        TXT_AddWidget(sizes_table, SizeSelectButton(&current_size, count));
    }
}

void AdvancedDisplayConfig(void *, void *sizes_table)
{
    const mission_config_t *game = GetMissionConfig();
    txt_window_t *window = TXT_NewWindow("Advanced display options");
    txt_checkbox_t *aspect = TXT_NewCheckBox("Force correct aspect ratio", &aspect_ratio_correct);

    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-display"));
    TXT_SetColumnWidths(window, 40);
    TXT_AddWidgets(
        window, aspect,
        TXT_If(game->graphical_startup, TXT_NewCheckBox("Graphical startup", &graphical_startup)),
        TXT_If(game->show_engorv, TXT_NewCheckBox("Show ENGORV screen on exit", &show_engorv)),
        TXT_NewCheckBox("Save screenshots in PNG format", &png_screenshots), nullptr);
    // the offered sizes follow the box at once
    TXT_SignalConnect(aspect, "changed", GenerateSizesTable, sizes_table);
}

} // namespace

void BindDisplayVariables(void)
{
    M_BindIntVariable("aspect_ratio_correct", &aspect_ratio_correct, 1);
    M_BindIntVariable("integer_scaling", &integer_scaling, 0);
    M_BindIntVariable("fullscreen", &fullscreen, 1);
    M_BindIntVariable("fullscreen_width", &fullscreen_width, 0);
    M_BindIntVariable("fullscreen_height", &fullscreen_height, 0);
    M_BindIntVariable("window_width", &window_width, 800);
    M_BindIntVariable("window_height", &window_height, 600);
    M_BindIntVariable("startup_delay", &startup_delay, 1000);
    M_BindStringVariable("video_driver", &video_driver, "");
    M_BindStringVariable("window_position", &window_position, "");
    M_BindIntVariable("usegamma", &usegamma, 0);
    M_BindIntVariable("png_screenshots", &png_screenshots, 1);
    M_BindIntVariable("vga_porch_flash", &vga_porch_flash, 0);
    M_BindIntVariable("force_software_renderer", &force_software_renderer, 0);
    M_BindIntVariable("max_scaling_buffer_pixels", &max_scaling_buffer_pixels, 16000000);

    const mission_config_t *game = GetMissionConfig();
    if (game->show_engorv)
    {
        M_BindIntVariable("show_engorv", &show_engorv, 0);
    }
    if (game->show_diskicon)
    {
        M_BindIntVariable("show_diskicon", &show_diskicon, 1);
    }
    if (game->graphical_startup)
    {
        M_BindIntVariable("graphical_startup", &graphical_startup, 0);
    }
}

void ConfigDisplay(void *, void *)
{
    txt_window_t *window = TXT_NewWindow("Display Configuration");
    txt_table_t *sizes_table = TXT_NewTable(3);
    txt_window_action_t *advanced = TXT_NewWindowAction('a', "Advanced");

    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-display"));
    TXT_AddWidgets(window, TXT_NewCheckBox("Full screen", &fullscreen),
                   TXT_NewConditional(&fullscreen, 0, sizes_table), nullptr);
    TXT_SetColumnWidths(window, 42);
    TXT_SetWindowPosition(window, TXT_HORIZ_CENTER, TXT_VERT_TOP, 40, 6);
    GenerateSizesTable(nullptr, sizes_table);

    TXT_SignalConnect(advanced, "pressed", AdvancedDisplayConfig, sizes_table);
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, advanced);
    // the window size is a choice among the sizes the table offers
    TXT_SignalConnect(AddRestoreDefaults(window, {&window_width, &window_height}), "changed",
                      GenerateSizesTable, sizes_table);
}

void SetDisplayDriver(void)
{
    if (first_display_driver_call)
    {
        system_video_env_set = getenv("SDL_VIDEODRIVER") != nullptr;
        first_display_driver_call = false;
    }
    if (const char *driver = FileDisplayDriver(); driver != nullptr)
    {
        setenv("SDL_VIDEODRIVER", driver, 1);
    }
}

void ResetDisplayDriver(void)
{
    first_display_driver_call = true;
    system_video_env_set = false;
}

const char *FileDisplayDriver(void)
{
    // a driver chosen in the user's environment always wins
    return system_video_env_set || video_driver == nullptr || video_driver[0] == '\0'
               ? nullptr
               : video_driver;
}
