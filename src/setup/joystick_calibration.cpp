/*
 * Finds out which controller the user wants and loads settings for it. CalibrateJoystick opens the
 * devices and waits for a button press; CalibrationEventCallback then tries the table of known
 * controllers, next SDL's own mapping, and last asks the user to move the axes. The devices must
 * stay open until the set is loaded and the report written, because both look at the opened
 * device. Closing the calibration window, by a press or by the user, ends in
 * CalibrateWindowClosed, which releases them.
 */
#include "joystick_calibration.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>

#include "controller_mapping.h"
#include "joystick_device.h"
#include "m_config.h"
#include "m_controls.h"
#include "m_misc.h"
#include "txt_fit.h"

namespace
{

// A star counts only at the end of the pattern, where it matches any rest: "Pad*" has length 4, so
// three characters are compared and "Pad 2" matches. A lone "*" compares none and matches every
// name. Case matters.
bool NameMatches(const char *pattern, const char *name)
{
    const size_t length = strlen(pattern);

    if (length > 0 && pattern[length - 1] == '*')
    {
        return strncmp(pattern, name, length - 1) == 0;
    }
    return strcmp(pattern, name) == 0;
}

const char *JoystickName(SDL_Joystick *joystick)
{
    const char *name = SDL_JoystickName(joystick);

    // SDL may have no name for a device; the empty string keeps the comparison and the printed
    // report valid.
    return name != nullptr ? name : "";
}

void SetIntVariable(const char *name, int value)
{
    // Room for nine characters, sign included, and the terminating NUL.
    char text[10];

    M_snprintf(text, sizeof(text), "%i", value);
    M_SetVariable(name, text);
}

// What is said of a controller outside the table, a line feed after each
// line; "" when the device is not open.
std::string UnknownJoystickReport(int index)
{
    SDL_Joystick *joystick = OpenedJoystick(index);

    if (joystick == nullptr)
    {
        return "";
    }
    char line[300];
    M_snprintf(line, sizeof(line), "Unknown joystick '%s' with %i axes, %i buttons, %i hats\n",
               JoystickName(joystick), SDL_JoystickNumAxes(joystick),
               SDL_JoystickNumButtons(joystick), SDL_JoystickNumHats(joystick));
    return std::string(line) + "Please consider sending in details about your gamepad!\n";
}

// Loads the set built from SDL's mapping of the configured device; false
// when SDL does not know it.
bool LoadControllerConfiguration(void)
{
    const std::vector<joystick_config_t> set = ControllerMappingSet(joystick_index);

    if (set.empty())
    {
        return false;
    }
    // The neutral settings come first, so that what the new set does not mention is not left over
    // from the previous controller.
    LoadConfigurationSet(empty_defaults);
    LoadConfigurationSet(set.data());
    return true;
}

// Adds the report under the first axis prompt, as it went to standard
// output.
void ShowUnknownJoystick(txt_joystick_axis_t *axis, const std::string &report)
{
    if (axis->config_window != nullptr && !report.empty())
    {
        // The last line feed is cut off so that the label gets no empty line; the test for an
        // empty report above also keeps size() - 1 from wrapping round.
        const std::string text =
            TXT_WrapText(report.substr(0, report.size() - 1).c_str(), TXT_SCREEN_W - 4);
        TXT_AddWidget(axis->config_window, TXT_NewLabel(text.c_str()));
    }
}

joystick_calibration_t *AsCalibration(void *calibration)
{
    return static_cast<joystick_calibration_t *>(calibration);
}

void CalibrateXAxis(void *user_data)
{
    joystick_calibration_t *calibration = AsCalibration(user_data);

    // The second and last prompt: with no callback given, nothing follows it.
    TXT_ConfigureJoystickAxis(calibration->x_axis_widget, calibration->calibrate_button, nullptr,
                              nullptr);
}

// Loads the neutral settings and then the set of the configured device,
// when it is opened and known.
void LoadKnownConfiguration(void)
{
    // Null when the device is not open or not in the table; the settings then stay as they are.
    const known_joystick_t *known = GetJoystickType(joystick_index);

    if (known != nullptr)
    {
        LoadConfigurationSet(empty_defaults);
        LoadConfigurationSet(known->configs);
    }
}

int CalibrationEventCallback(SDL_Event *event, void *user_data)
{
    joystick_calibration_t *calibration = AsCalibration(user_data);

    // Other events, and presses whose device cannot be identified, are left to the toolkit, and
    // the window goes on waiting.
    if (event->type != SDL_JOYBUTTONDOWN || !SetJoystickGUID(event->jbutton.which))
    {
        return 0;
    }
    usejoystick = 1;
    calibration->calibrate_button = event->jbutton.button;

    // the set is loaded while the devices are still open
    bool configured = IsKnownJoystick(joystick_index);
    if (configured)
    {
        LoadKnownConfiguration();
    }
    else
    {
        // A controller outside the table may still be one that SDL can map; the axis prompts are
        // needed only when this fails too.
        configured = LoadControllerConfiguration();
    }
    // Written before the window closes, since closing it runs CalibrateWindowClosed and so closes
    // the device the report describes.
    const std::string report = configured ? "" : UnknownJoystickReport(joystick_index);
    TXT_CloseWindow(calibration->calibration_window);
    if (!configured)
    {
        // forward and backward first, then turning; the user is told why
        TXT_ConfigureJoystickAxis(calibration->y_axis_widget, calibration->calibrate_button,
                                  CalibrateXAxis, calibration);
        // Comes after the prompt is opened, because the report is added to the prompt's own
        // window.
        ShowUnknownJoystick(calibration->y_axis_widget, report);
    }
    return 1;
}

void CalibrateWindowClosed(void *, void *user_data)
{
    joystick_calibration_t *calibration = AsCalibration(user_data);

    // Removed first, so that no later button press reaches a calibration whose window is gone.
    TXT_SDL_SetEventCallback(nullptr, nullptr);
    calibration->calibration_window = nullptr;
    // Set while the devices are still open; the owner's callback comes last, when they are closed
    // and it can open its own.
    SetJoystickButtonLabel(calibration->joystick_button);
    CloseAllJoysticks();
    if (calibration->closed != nullptr)
    {
        calibration->closed(calibration->closed_data);
    }
}

void NoJoystick(joystick_calibration_t *calibration)
{
    TXT_MessageBox(nullptr, "No gamepads or joysticks could be found.\n\n"
                            "Try configuring your controller from within\n"
                            "your OS first. Maybe you need to install\n"
                            "some drivers or otherwise configure it.");
    usejoystick = 0;
    joystick_index = -1;
    // No calibration window was opened, so CalibrateWindowClosed will not refresh the label.
    SetJoystickButtonLabel(calibration->joystick_button);
}

} // namespace

void CalibrateJoystick(void *, void *user_data)
{
    joystick_calibration_t *calibration = AsCalibration(user_data);

    if (!OpenAllJoysticks())
    {
        NoJoystick(calibration);
        return;
    }
    calibration->calibration_window =
        NewCalibrationWindow(TXT_NewLabel("Center the D-pad or joystick,\nand press a button."));

    TXT_SDL_SetEventCallback(CalibrationEventCallback, calibration);
    TXT_SignalConnect(calibration->calibration_window, "closed", CalibrateWindowClosed,
                      calibration);

    // no controller is configured until a button is pressed
    usejoystick = 0;
    joystick_index = -1;
}

void SetJoystickButtonLabel(txt_button_t *joystick_button)
{
    if (!JoystickConfigured())
    {
        TXT_SetButtonLabel(joystick_button, "None set");
    }
    else if (ConfiguredJoystickConnected())
    {
        // The name can be null even for a connected device, hence the substitute text.
        const char *name = SDL_JoystickNameForIndex(joystick_index);

        TXT_SetButtonLabel(joystick_button, name != nullptr ? name : "Unnamed controller");
    }
    else
    {
        TXT_SetButtonLabel(joystick_button, "Not found (device disconnected?)");
    }
}

const known_joystick_t *GetJoystickType(int index)
{
    SDL_Joystick *joystick = OpenedJoystick(index);

    if (joystick == nullptr)
    {
        return nullptr;
    }
    const char *name = JoystickName(joystick);
    const int axes = SDL_JoystickNumAxes(joystick), buttons = SDL_JoystickNumButtons(joystick),
              hats = SDL_JoystickNumHats(joystick);

    for (const known_joystick_t &known : known_joysticks)
    {
        // The name alone is not enough: the axes, buttons and hats must agree too. The first entry
        // that fits wins, so the order of the table matters where patterns overlap.
        if (NameMatches(known.name, name) && known.axes == axes && known.buttons == buttons &&
            known.hats == hats)
        {
            return &known;
        }
    }
    return nullptr;
}

int IsKnownJoystick(int index)
{
    if (GetJoystickType(index) != nullptr)
    {
        return 1;
    }
    // Prints nothing when the device is not open, as the report is empty then.
    fputs(UnknownJoystickReport(index).c_str(), stdout);
    return 0;
}

// Applies a list that ends at a null name, giving virtual buttons out in list order. With two
// button entries of values 2 and 5, joystick_physical_button0 becomes 2 and the first entry's
// setting 0, then joystick_physical_button1 becomes 5 and the second's setting 1. The count
// restarts at each call, so a set loaded after another reuses the same numbers.
void LoadConfigurationSet(const joystick_config_t *configs)
{
    int button = 0;

    for (const joystick_config_t *config = configs; config->name != nullptr; ++config)
    {
        if (strcmp(config->name, "joyb_speed") == 0 && IsAlwaysRun(&joybspeed))
        {
            // Skipped before the count moves on, so always run uses up no virtual button.
            continue;
        }
        if (M_StringStartsWith(config->name, "joyb_") && config->value >= 0)
        {
            char physical[32];

            // more buttons than virtual ones would be saved under no key
            if (button >= NUM_VIRTUAL_BUTTONS)
            {
                // Goes on rather than stopping, as axis settings may still follow in the list.
                continue;
            }
            M_snprintf(physical, sizeof(physical), "joystick_physical_button%i", button);
            SetIntVariable(physical, config->value);
            SetIntVariable(config->name, button);
            ++button;
        }
        else
        {
            // Axis settings, and buttons with a negative value, are stored as they are and take no
            // virtual button.
            SetIntVariable(config->name, config->value);
        }
    }
}
