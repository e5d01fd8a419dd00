/*
 * Opens game controllers for two kinds of caller and keeps the button map that the settings share.
 * Calibration opens everything with OpenAllJoysticks, picks a device through SetJoystickGUID and
 * ends with CloseAllJoysticks; a prompt opens just the configured device and must pair that with
 * CloseConfiguredJoystick. The two can overlap, because each holds its own count on SDL's joystick
 * subsystem and configured_open keeps events on for a prompt when calibration ends. The button
 * functions go from the table of actions to each action's variable, and from there through
 * joystick_physical_buttons. BindJoystickVariables has to run first.
 */
#include "joystick_device.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "binding_note.h"
#include "i_system.h"
#include "m_config.h"
#include "m_controls.h"
#include "m_misc.h"
#include "textscreen.h"

int usejoystick;
char *joystick_guid;
int joystick_index;

int joystick_x_axis;
int joystick_x_invert;
int joystick_y_axis;
int joystick_y_invert;
int joystick_strafe_axis;
int joystick_strafe_invert;
int joystick_look_axis;
int joystick_look_invert;

int joystick_physical_buttons[NUM_VIRTUAL_BUTTONS];

namespace
{

// The actions that take a controller button, each at its own virtual
// button; the table of controls gives each its number and its caption in
// the window and the binding note.
const std::array<const control_t *, NUM_VIRTUAL_BUTTONS> &Actions(void)
{
    // Built once, on the first call. The users of this array dereference its slots without a null
    // check, so the table of controls needs a row for every number below NUM_VIRTUAL_BUTTONS and
    // none above.
    static const auto actions = []
    {
        std::array<const control_t *, NUM_VIRTUAL_BUTTONS> by_button{};
        for (const control_t &control : controls_table)
        {
            if (control.virtual_button >= 0)
            {
                by_button[control.virtual_button] = &control;
            }
        }
        return by_button;
    }();
    return actions;
}

// The action of a variable, or null.
const control_t *ActionOf(const int *variable)
{
    const auto action = std::ranges::find(Actions(), variable, &control_t::variable);
    return action != Actions().end() ? *action : nullptr;
}

// The subsystem has been started by this module.
bool joystick_initted = false;

// The devices that calibration opened, by device index (null where a
// device would not open).
std::vector<SDL_Joystick *> all_joysticks;

// Controllers opened by OpenConfiguredJoystick and not closed yet: their
// events stay on while there is one.
int configured_open = 0;

bool SameGUID(SDL_JoystickGUID a, SDL_JoystickGUID b)
{
    return memcmp(a.data, b.data, sizeof(a.data)) == 0;
}

SDL_JoystickGUID ConfiguredGUID(void)
{
    return SDL_JoystickGetGUIDFromString(joystick_guid);
}

// Reads the text without a null check: joystick_guid is null until the settings are bound.
bool HasStoredGUID(void)
{
    return joystick_guid[0] != '\0';
}

} // namespace

void BindJoystickVariables(void)
{
    M_BindIntVariable("use_joystick", &usejoystick, 0);
    M_BindIntVariable("joystick_index", &joystick_index, -1);
    M_BindIntVariable("joystick_x_axis", &joystick_x_axis, 0);
    M_BindIntVariable("joystick_y_axis", &joystick_y_axis, 1);
    M_BindIntVariable("joystick_strafe_axis", &joystick_strafe_axis, -1);
    M_BindIntVariable("joystick_look_axis", &joystick_look_axis, -1);
    M_BindIntVariable("joystick_x_invert", &joystick_x_invert, 0);
    M_BindIntVariable("joystick_y_invert", &joystick_y_invert, 0);
    M_BindIntVariable("joystick_strafe_invert", &joystick_strafe_invert, 0);
    M_BindIntVariable("joystick_look_invert", &joystick_look_invert, 0);
    M_BindStringVariable("joystick_guid", &joystick_guid, "");

    for (int i = 0; i < NUM_VIRTUAL_BUTTONS; ++i)
    {
        char name[32];

        M_snprintf(name, sizeof(name), "joystick_physical_button%i", i);
        // each virtual button starts on the physical button of its number
        M_BindIntVariable(name, &joystick_physical_buttons[i], i);
    }
}

void InitJoystick(void)
{
    // The flag stays false when SDL fails to start, so a later call tries again and UnInitJoystick
    // gives back nothing it did not take.
    if (!joystick_initted && SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0)
    {
        joystick_initted = true;
    }
}

void UnInitJoystick(void)
{
    if (joystick_initted)
    {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        joystick_initted = false;
    }
}

bool JoystickConfigured(void)
{
    return usejoystick && HasStoredGUID();
}

bool ConfiguredJoystickConnected(void)
{
    // The range test guards the SDL call. The GUID is compared as well because device indexes
    // shift as controllers come and go.
    return joystick_index >= 0 && joystick_index < SDL_NumJoysticks() &&
           SameGUID(SDL_JoystickGetDeviceGUID(joystick_index), ConfiguredGUID());
}

void UpdateJoystickIndex(void)
{
    // Two controllers of the same model can share a GUID, so an index that still fits is kept
    // rather than moved to the first match.
    if (ConfiguredJoystickConnected())
    {
        return;
    }
    const SDL_JoystickGUID guid = ConfiguredGUID();
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
    {
        if (SameGUID(SDL_JoystickGetDeviceGUID(i), guid))
        {
            joystick_index = i;
            return;
        }
    }
}

SDL_Joystick *OpenJoystickIfConfigured(void)
{
    // SDL counts these starts, so this one is independent of joystick_initted and needs its own
    // SDL_QuitSubSystem on every way out.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
    {
        return nullptr;
    }
    // With no GUID stored there is nothing to compare, and the index alone decides; at -1 the open
    // fails and gives null.
    SDL_Joystick *joystick = !HasStoredGUID() || ConfiguredJoystickConnected()
                                 ? SDL_JoystickOpen(joystick_index)
                                 : nullptr;
    if (joystick == nullptr)
    {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return nullptr;
    }
    ++configured_open;
    SDL_JoystickEventState(SDL_ENABLE);
    return joystick;
}

SDL_Joystick *OpenConfiguredJoystick(void)
{
    SDL_Joystick *joystick = OpenJoystickIfConfigured();

    if (joystick == nullptr)
    {
        TXT_MessageBox(nullptr, "Please configure a controller first!");
    }
    return joystick;
}

void CloseConfiguredJoystick(SDL_Joystick *joystick)
{
    SDL_JoystickClose(joystick);
    if (--configured_open == 0)
    {
        SDL_JoystickEventState(SDL_IGNORE);
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

int OpenAllJoysticks(void)
{
    bool any = false;

    InitJoystick();
    // One slot per device, so that a slot's number stays the SDL device index even when some
    // devices fail to open.
    all_joysticks.assign(joystick_initted ? SDL_NumJoysticks() : 0, nullptr);
    for (size_t i = 0; i < all_joysticks.size(); ++i)
    {
        all_joysticks[i] = SDL_JoystickOpen(static_cast<int>(i));
        any = any || all_joysticks[i] != nullptr;
    }
    if (!any)
    {
        all_joysticks.clear();
        UnInitJoystick();
        return 0;
    }
    SDL_JoystickEventState(SDL_ENABLE);
    return 1;
}

void CloseAllJoysticks(void)
{
    for (SDL_Joystick *joystick : all_joysticks)
    {
        if (joystick != nullptr)
        {
            SDL_JoystickClose(joystick);
        }
    }
    all_joysticks.clear();
    // A prompt may still have the configured controller open and be waiting for its events.
    if (configured_open == 0)
    {
        SDL_JoystickEventState(SDL_IGNORE);
    }
    UnInitJoystick();
}

void ResetJoystick(void)
{
    if (joystick_initted || !all_joysticks.empty())
    {
        CloseAllJoysticks();
    }
}

SDL_Joystick *OpenedJoystick(int index)
{
    if (index < 0 || index >= static_cast<int>(all_joysticks.size()))
    {
        return nullptr;
    }
    return all_joysticks[index];
}

int SetJoystickGUID(int instance_id)
{
    for (size_t i = 0; i < all_joysticks.size(); ++i)
    {
        // An instance id names one connection of a device and is not its index, hence the search;
        // the slot found gives the index.
        if (all_joysticks[i] != nullptr && SDL_JoystickInstanceID(all_joysticks[i]) == instance_id)
        {
            // 32 hexadecimal digits and the terminating null.
            char guid[33];

            SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(all_joysticks[i]), guid, sizeof(guid));
            M_SetVariable("joystick_guid", guid);
            joystick_index = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

bool IsAlwaysRun(const int *variable)
{
    // Only joybspeed has this second meaning: at 29 it is always run, while another action holding
    // 29 is still bound to a button.
    return variable == &joybspeed && *variable >= 20;
}

int PhysicalForVirtualButton(int vbutton)
{
    if (vbutton >= 0 && vbutton < NUM_VIRTUAL_BUTTONS)
    {
        return joystick_physical_buttons[vbutton];
    }
    return vbutton;
}

void CanonicalizeButtons(void)
{
    // Filled separately because later actions still look up their buttons in the old map. If an
    // action with canonical button 0 holds 3, and 3 maps to physical 7, then entry 0 becomes 7 and
    // the variable becomes 0.
    int new_mapping[NUM_VIRTUAL_BUTTONS];

    for (int i = 0; i < NUM_VIRTUAL_BUTTONS; ++i)
    {
        int *variable = Actions()[i]->variable;

        if (*variable < 0 || IsAlwaysRun(variable))
        {
            // No button to keep: the entry returns to its own number and the variable stays as it
            // is.
            new_mapping[i] = i;
        }
        else
        {
            new_mapping[i] = PhysicalForVirtualButton(*variable);
            *variable = i;
        }
    }
    memcpy(joystick_physical_buttons, new_mapping, sizeof(new_mapping));
}

void ClearVariablesUsingButton(int physbutton, const int *taker)
{
    for (const control_t *action : Actions())
    {
        int *variable = action->variable;

        // Compares physical buttons, so actions on different virtual buttons that share one
        // physical button are all unbound.
        if (*variable >= 0 && !IsAlwaysRun(variable) &&
            PhysicalForVirtualButton(*variable) == physbutton)
        {
            // The taker loses its old binding too, but without a note. The note counts buttons
            // from 1, so physical button 0 reads "BUTTON #1".
            if (variable != taker)
            {
                char button[20];
                M_snprintf(button, sizeof(button), "BUTTON #%i", physbutton + 1);
                NoteBindingTaken(button, action->caption);
            }
            *variable = -1;
        }
    }
}

int VirtualButtonForVariable(int *variable)
{
    const control_t *action = ActionOf(variable);

    if (action == nullptr)
    {
        I_Error("Couldn't find virtual button");
    }
    return action->virtual_button;
}
