/*
 * Builds the controller window and keeps its device open while it is shown. ConfigJoystick
 * allocates one state that the callbacks share: the controller button starts the calibration,
 * whose end reopens the device, and restoring the defaults refreshes both the label and the
 * device. The state lives until the "closed" signal frees it.
 */
#include "joystick.h"

#include <vector>

#include <SDL.h>

#include "binding_note.h"
#include "control_rows.h"
#include "form.h"
#include "m_controls.h"
#include "restore_defaults.h"
#include "textscreen.h"
#include "txt_joyaxis.h"
#include "txt_joybinput.h"
#include "txt_padstate.h"

namespace
{

// The window's own state, freed when it closes.
struct joystick_window_t
{
    // Lives inside the window's state, so the pointer given to CalibrateJoystick is good until the
    // window closes.
    joystick_calibration_t calibration;
    SDL_Joystick *live; // the configured controller, open while the window is
};

void AddAxisRow(txt_window_t *window, const char *caption, txt_joystick_axis_t *axis)
{
    // Fills all six columns: the caption, the axis widget spread over three cells by the two
    // overflow markers, and two empty cells.
    TXT_AddWidgets(window, TXT_NewLabel(caption), axis, &txt_table_overflow_right,
                   &txt_table_overflow_right, &txt_table_empty, &txt_table_empty, nullptr);
}

void AddButton(txt_window_t *window, const control_t &action)
{
    // Takes three cells, half a row, so two buttons stand side by side.
    TXT_AddWidgets(window, TXT_NewLabel(WindowCaption(action).c_str()),
                   TXT_NewJoystickInput(action.variable), &txt_table_empty, nullptr);
}

void CloseLiveJoystick(joystick_window_t *state)
{
    if (state->live != nullptr)
    {
        CloseConfiguredJoystick(state->live);
        // Cleared so that a second call does not close the same handle again.
        state->live = nullptr;
    }
}

// The configured controller open for the line that shows it respond.
void OpenLiveJoystick(void *uncast_state)
{
    joystick_window_t *state = static_cast<joystick_window_t *>(uncast_state);

    // The old handle goes first: this runs again after a calibration or a restore, when another
    // controller may be configured.
    CloseLiveJoystick(state);
    if (JoystickConfigured())
    {
        state->live = OpenJoystickIfConfigured();
    }
}

// The controller's name on its button, and the controller open.
void ShowController(void *, void *uncast_state)
{
    joystick_window_t *state = static_cast<joystick_window_t *>(uncast_state);

    InitJoystick();
    UpdateJoystickIndex();
    // The label is set between InitJoystick and UnInitJoystick, because SDL can name a device only
    // while its joystick subsystem is running.
    SetJoystickButtonLabel(state->calibration.joystick_button);
    UnInitJoystick();
    OpenLiveJoystick(state);
}

void FreeWindowState(void *, void *user_data)
{
    joystick_window_t *state = static_cast<joystick_window_t *>(user_data);

    CloseLiveJoystick(state);
    delete state;
}

} // namespace

void ConfigJoystick(void *, void *)
{
    joystick_window_t *state = new joystick_window_t{};
    joystick_calibration_t *calibration = &state->calibration;
    txt_window_t *window = TXT_NewWindow("Gamepad/Joystick configuration");

    calibration->calibrate_button = -1;
    // The calibration calls this once it has closed its own devices, so the live line follows the
    // controller just chosen.
    calibration->closed = OpenLiveJoystick;
    calibration->closed_data = state;
    TXT_SignalConnect(window, "closed", FreeWindowState, state);
    TXT_SetTableColumns(window, 6);
    // Two groups of caption, input and gap: 18, 10 and 1, then 15, 10 and 0.
    TXT_SetColumnWidths(window, 18, 10, 1, 15, 10, 0);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-gamepad"));

    calibration->x_axis_widget =
        TXT_NewJoystickAxis(&joystick_x_axis, &joystick_x_invert, JOYSTICK_AXIS_HORIZONTAL);
    calibration->y_axis_widget =
        TXT_NewJoystickAxis(&joystick_y_axis, &joystick_y_invert, JOYSTICK_AXIS_VERTICAL);
    // Empty for now: ShowController writes the label at the end.
    calibration->joystick_button = TXT_NewButton("");

    TXT_AddWidgets(window, TXT_NewLabel("Controller"), calibration->joystick_button, &txt_table_eol,
                   TXT_NewSeparator("Axes"), nullptr);
    AddAxisRow(window, "Forward/backward", calibration->y_axis_widget);
    AddAxisRow(window, "Turn left/right", calibration->x_axis_widget);
    AddAxisRow(window, "Strafe left/right",
               TXT_NewJoystickAxis(&joystick_strafe_axis, &joystick_strafe_invert,
                                   JOYSTICK_AXIS_HORIZONTAL));
    AddAxisRow(
        window, "Look up/down",
        TXT_NewJoystickAxis(&joystick_look_axis, &joystick_look_invert, JOYSTICK_AXIS_VERTICAL));

    TXT_AddWidget(window, TXT_NewSeparator("Buttons"));
    for (const control_t *action : ShownControls(PLACE_GAMEPAD))
    {
        // always run needs no button
        if (!IsAlwaysRun(action->variable))
        {
            AddButton(window, *action);
        }
    }
    // The first end-of-line marker closes a row left half full by an odd number of buttons. The
    // pad widget gets the address of the handle, not the handle, since the device is reopened
    // while the window is up.
    TXT_AddWidgets(window, &txt_table_eol, TXT_NewPadState(&state->live), &txt_table_eol, nullptr);
    AddBindingNote(window);

    TXT_SignalConnect(calibration->joystick_button, "pressed", CalibrateJoystick, calibration);
    AddTestAction(window);

    // the controller is a setting too, chosen through its button
    std::vector<const void *> controller{&usejoystick, &joystick_index, &joystick_guid};
    for (const int &button : joystick_physical_buttons)
    {
        controller.push_back(&button);
    }
    // Restoring the defaults can change the configured controller without a calibration, so the
    // label and the open device are brought up to date here too.
    TXT_SignalConnect(AddRestoreDefaults(window, controller), "changed", ShowController, state);
    ShowController(nullptr, state);
}
