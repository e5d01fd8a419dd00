#include "mouse.h"

#include <span>

#include "binding_note.h"
#include "compatibility.h"
#include "form.h"
#include "m_config.h"
#include "m_controls.h"
#include "mode.h"
#include "restore_defaults.h"
#include "textscreen.h"
#include "txt_mouseinput.h"

int usemouse;
int novert;
int grabmouse;
int mouseSensitivity;
int mouse_threshold;
float mouse_acceleration;
int mouseSensitivity_x2;
int mouseSensitivity_y;
int mouse_threshold_y;
float mouse_acceleration_y;

void BindMouseVariables(void)
{
    M_BindIntVariable("use_mouse", &usemouse, 1);
    M_BindIntVariable("novert", &novert, 1);
    M_BindIntVariable("grabmouse", &grabmouse, 1);
    M_BindIntVariable("mouse_sensitivity", &mouseSensitivity, 5);
    M_BindIntVariable("mouse_threshold", &mouse_threshold, 10);
    M_BindFloatVariable("mouse_acceleration", &mouse_acceleration, 2.0f);

    if (GetMissionConfig()->engine_controls)
    {
        M_BindIntVariable("mouse_sensitivity_x2", &mouseSensitivity_x2, 5);
        M_BindIntVariable("mouse_sensitivity_y", &mouseSensitivity_y, 5);
        M_BindIntVariable("mouse_threshold_y", &mouse_threshold_y, 0);
        M_BindFloatVariable("mouse_acceleration_y", &mouse_acceleration_y, 1.0f);
        M_BindIntVariable("pelmy_mouselook", &pelmy_s.mouselook, 0);
    }
}

namespace
{

// The buttons among which a button may be bound only once.
constexpr int *all_mouse_buttons[] = {
    &mousebfire,      &mousebstrafe,  &mousebforward, &mousebstrafeleft, &mousebstraferight,
    &mousebbackward,  &mousebuse,     &mousebjump,    &mousebprevweapon, &mousebnextweapon,
    &mousebmouselook, &mousebreverse, &mousebinvleft, &mousebinvright,
};

// A spin control of the "Mouse motion" section, on an int or a float.
struct motion_setting_t
{
    const char *label;
    int *int_variable;
    float *float_variable;
    int min, max;
};

// The engine's Gorv turns, strafes and looks with settings of their own.
constexpr motion_setting_t split_motion_settings[] = {
    {"Speed (h/turn)", &mouseSensitivity, nullptr, 0, 255},
    {"Speed (h/strafe)", &mouseSensitivity_x2, nullptr, 0, 255},
    {"Acceleration (h)", nullptr, &mouse_acceleration, 1, 5},
    {"Acceleration threshold (h)", &mouse_threshold, nullptr, 0, 32},
    {"Speed (v)", &mouseSensitivity_y, nullptr, 0, 255},
    {"Acceleration (v)", nullptr, &mouse_acceleration_y, 1, 5},
    {"Acceleration threshold (v)", &mouse_threshold_y, nullptr, 0, 32},
};

constexpr motion_setting_t motion_settings[] = {
    {"Speed", &mouseSensitivity, nullptr, 1, 256},
    {"Acceleration", nullptr, &mouse_acceleration, 1, 5},
    {"Acceleration threshold", &mouse_threshold, nullptr, 0, 32},
};

// A button of the windows: its caption and its variable.
struct button_control_t
{
    const char *name;
    int *variable;
};

// The mouse window's own buttons.
constexpr button_control_t main_buttons[] = {
    {"Fire/Attack", &mousebfire},
    {"Use", &mousebuse},
};

constexpr button_control_t extra_buttons[] = {
    {"Move forward", &mousebforward},       {"Strafe left", &mousebstrafeleft},
    {"Move backward", &mousebbackward},     {"Strafe right", &mousebstraferight},
    {"Previous weapon", &mousebprevweapon}, {"Strafe on", &mousebstrafe},
    {"Next weapon", &mousebnextweapon},
};

constexpr button_control_t inventory_buttons[] = {
    {"Inventory left", &mousebinvleft},
    {"Inventory right", &mousebinvright},
};

constexpr button_control_t engine_buttons[] = {
    {"Quick Reverse", &mousebreverse},
    {"Mouse Look [*]", &mousebmouselook},
};

// The caption of the button's control, as a window shows it.
const char *ButtonCaption(const int *variable)
{
    constexpr std::span<const button_control_t> windows_buttons[] = {
        main_buttons, extra_buttons, inventory_buttons, engine_buttons};

    for (std::span<const button_control_t> buttons : windows_buttons)
    {
        for (const button_control_t &button : buttons)
        {
            if (button.variable == variable)
            {
                return button.name;
            }
        }
    }
    return "Jump";
}

// Takes the button just bound away from every other control.
void MouseSetCallback(void *, void *uncast_variable)
{
    const int *variable = static_cast<int *>(uncast_variable);

    for (int *other : all_mouse_buttons)
    {
        if (other != variable && *other == *variable)
        {
            char button[20];
            TXT_GetMouseButtonDescription(*variable, button, sizeof(button));
            NoteBindingTaken(button, ButtonCaption(other));
            *other = -1;
        }
    }
}

void AddMouseControl(txt_table_t *table, const char *label, int *variable)
{
    txt_mouse_input_t *mouse_input = TXT_NewMouseInput(variable);

    AddFormRow(table, label, &mouse_input->widget);
    TXT_SignalConnect(mouse_input, "set", MouseSetCallback, variable);
}

void AddMouseControls(txt_table_t *table, std::span<const button_control_t> buttons)
{
    for (const button_control_t &button : buttons)
    {
        AddMouseControl(table, button.name, button.variable);
    }
}

void AddMotionSettings(txt_table_t *table, std::span<const motion_setting_t> settings)
{
    for (const motion_setting_t &setting : settings)
    {
        txt_spincontrol_t *spin =
            setting.int_variable != nullptr
                ? TXT_NewSpinControl(setting.int_variable, setting.min, setting.max)
                : TXT_NewFloatSpinControl(setting.float_variable, static_cast<float>(setting.min),
                                          static_cast<float>(setting.max));
        AddFormRow(table, setting.label, &spin->widget);
    }
}

void ConfigExtraButtons(void *, void *)
{
    const mission_config_t *game = GetMissionConfig();
    txt_window_t *window = TXT_NewWindow("Additional mouse buttons");
    txt_table_t *table = TXT_NewTable(4);

    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-mouse"));
    TXT_SetColumnWidths(table, 16, 11, 14, 10);
    TXT_AddWidget(window, table);

    AddMouseControls(table, extra_buttons);
    if (game->inventory == INVENTORY_MALVANE_ARTIFACTS)
    {
        AddMouseControls(table, inventory_buttons);
    }
    if (game->engine_controls)
    {
        AddMouseControls(table, engine_buttons);
    }
    if (game->has_jump)
    {
        AddMouseControl(table, game->engine_controls ? "Jump [*]" : "Jump", &mousebjump);
    }
    AddBindingNote(window);
    AddRestoreDefaults(window);
}

} // namespace

void ConfigMouse(void *, void *)
{
    const mission_config_t *game = GetMissionConfig();
    txt_window_t *window = TXT_NewWindow("Mouse configuration");
    txt_table_t *table = &window->table;

    TXT_SetTableColumns(window, 2);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-mouse"));
    AddTestAction(window);

    AddFormSpan(table, &TXT_NewCheckBox("Enable mouse", &usemouse)->widget);
    AddFormSpan(table, &TXT_NewInvertedCheckBox("Allow vertical mouse movement", &novert)->widget);
    AddFormSpan(table, &TXT_NewCheckBox("Grab mouse in windowed mode", &grabmouse)->widget);
    AddFormSpan(table, &TXT_NewCheckBox("Double click acts as \"use\"", &dclick_use)->widget);

    AddFormSection(table, "Mouse motion");
    AddMotionSettings(table, game->engine_controls
                                 ? std::span<const motion_setting_t>(split_motion_settings)
                                 : std::span<const motion_setting_t>(motion_settings));

    AddFormSection(table, "Buttons");
    AddMouseControls(table, main_buttons);
    TXT_AddWidget(window, TXT_NewButton2("More controls...", ConfigExtraButtons, nullptr));
    AddBindingNote(window);
    AddRestoreDefaults(window);
}
