/*
 * Binds the mouse settings to their configuration keys and builds the two windows that edit them.
 * The widgets are given the addresses of the variables, so the windows need no step that copies
 * values back. ConfigMouse opens the main window, and its "More controls..." button leads to
 * ConfigExtraButtons. Both fill their button rows through AddMouseControls, so a newly bound
 * button is handled by MouseSetCallback in either window. The engine_controls flag of the selected
 * game decides both which variables are bound and which motion rows appear.
 */
#include "mouse.h"

#include <span>

#include "binding_note.h"
#include "compatibility.h"
#include "control_rows.h"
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
// The _x2 and _y variables are bound only for a game with engine_controls; for the others they
// keep their initial zero.
int mouseSensitivity_x2;
int mouseSensitivity_y;
int mouse_threshold_y;
float mouse_acceleration_y;

// Reads the selected profile, so the game has to be known before this is called.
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
        // The vertical axis starts with threshold 0 and acceleration 1.0, where the horizontal one
        // starts with 10 and 2.0.
        M_BindIntVariable("mouse_threshold_y", &mouse_threshold_y, 0);
        M_BindFloatVariable("mouse_acceleration_y", &mouse_acceleration_y, 1.0f);
        // Bound along with the mouse settings, though neither window below has a check box for it.
        M_BindIntVariable("pelmy_mouselook", &pelmy_s.mouselook, 0);
    }
}

namespace
{

// A spin control of the "Mouse motion" section, on an int or a float.
struct motion_setting_t
{
    // Exactly one of the two pointers is set, and a null int_variable marks a float setting. The
    // bounds are whole numbers in both cases.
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

// For games without engine_controls. It lists only variables that BindMouseVariables binds for
// every game, so each value shown here has a configuration key.
constexpr motion_setting_t motion_settings[] = {
    {"Speed", &mouseSensitivity, nullptr, 1, 256},
    {"Acceleration", nullptr, &mouse_acceleration, 1, 5},
    {"Acceleration threshold", &mouse_threshold, nullptr, 0, 32},
};

// Takes the button just bound away from every other control.
void MouseSetCallback(void *, void *uncast_variable)
{
    const int *variable = static_cast<int *>(uncast_variable);
    char button[20];

    // The description is cut to the 20 bytes of the local buffer, end mark included, and is the
    // form in which TakeFromOthers receives the button.
    TXT_GetMouseButtonDescription(*variable, button, sizeof(button));
    TakeFromOthers(variable, -1, button);
}

// The buttons of the part of the window, each with its caption.
void AddMouseControls(txt_table_t *table, control_place_t place)
{
    for (const control_t *control : ShownControls(place))
    {
        txt_mouse_input_t *mouse_input = TXT_NewMouseInput(control->variable);

        AddFormRow(table, WindowCaption(*control).c_str(), &mouse_input->widget);
        // The variable's address goes along as user data; MouseSetCallback casts it back to int *,
        // so no other type may be passed here.
        TXT_SignalConnect(mouse_input, "set", MouseSetCallback, control->variable);
    }
}

// Adds one row per entry, in table order. "Acceleration" has no int_variable, so it becomes a
// float control from 1.0 to 5.0, while "Acceleration threshold" becomes an integer control from 0
// to 32.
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
    txt_window_t *window = TXT_NewWindow("Additional mouse buttons");
    txt_table_t *table = TXT_NewTable(4);

    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-mouse"));
    // Four columns hold two pairs of caption and button side by side, so the widths alternate
    // between caption (16, 14) and button (11, 10).
    TXT_SetColumnWidths(table, 16, 11, 14, 10);
    TXT_AddWidget(window, table);

    AddMouseControls(table, PLACE_MOUSE_EXTRA);
    AddBindingNote(window);
    AddRestoreDefaults(window);
}

} // namespace

void ConfigMouse(void *, void *)
{
    const mission_config_t *game = GetMissionConfig();
    txt_window_t *window = TXT_NewWindow("Mouse configuration");
    // The form helpers take a table, so the window's own table is passed to them; the other window
    // adds a separate one.
    txt_table_t *table = &window->table;

    TXT_SetTableColumns(window, 2);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-mouse"));
    AddTestAction(window);

    AddFormSpan(table, &TXT_NewCheckBox("Enable mouse", &usemouse)->widget);
    // The box shows the opposite of novert: the start value 1 appears as an unticked box, and
    // ticking it stores 0.
    AddFormSpan(table, &TXT_NewInvertedCheckBox("Allow vertical mouse movement", &novert)->widget);
    AddFormSpan(table, &TXT_NewCheckBox("Grab mouse in windowed mode", &grabmouse)->widget);
    // dclick_use is not among the variables bound in BindMouseVariables, so its key and start
    // value are not set there.
    AddFormSpan(table, &TXT_NewCheckBox("Double click acts as \"use\"", &dclick_use)->widget);

    AddFormSection(table, "Mouse motion");
    // The tables have seven and three entries and are therefore different array types. Naming the
    // span in both branches gives them a common type that keeps the length.
    AddMotionSettings(table, game->engine_controls
                                 ? std::span<const motion_setting_t>(split_motion_settings)
                                 : std::span<const motion_setting_t>(motion_settings));

    AddFormSection(table, "Buttons");
    AddMouseControls(table, PLACE_MOUSE_MAIN);
    // ConfigExtraButtons ignores its arguments, so there is no user data to pass.
    TXT_AddWidget(window, TXT_NewButton2("More controls...", ConfigExtraButtons, nullptr));
    AddBindingNote(window);
    AddRestoreDefaults(window);
}
