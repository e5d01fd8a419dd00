#include "joystick.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>

#include "binding_note.h"
#include "form.h"
#include "i_system.h"
#include "m_config.h"
#include "m_controls.h"
#include "m_misc.h"
#include "mode.h"
#include "restore_defaults.h"
#include "txt_padstate.h"
#include "textscreen.h"
#include "txt_fit.h"
#include "txt_joyaxis.h"
#include "txt_joybinput.h"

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

constexpr int kHatHorizontal = JoystickHatAxis(0, JOYSTICK_HAT_HORIZONTAL);
constexpr int kHatVertical = JoystickHatAxis(0, JOYSTICK_HAT_VERTICAL);

// The ready-made sets, in their stored order: button entries take virtual
// buttons in this order.
constexpr joystick_config_t ps3_controller[] = {
    {"joystick_x_axis", JoystickButtonAxis(7, 5)},
    {"joystick_y_axis", JoystickButtonAxis(4, 6)},
    {"joyb_fire", 15},
    {"joyb_speed", 14},
    {"joyb_use", 13},
    {"joyb_jump", 12},
    {"joyb_strafeleft", 8},
    {"joyb_straferight", 9},
    {"joyb_prevweapon", 10},
    {"joyb_nextweapon", 11},
    {"joyb_menu_activate", 3},
    {nullptr, 0},
};

constexpr joystick_config_t ps4_ds4_controller[] = {
    {"joystick_x_axis", kHatHorizontal},
    {"joystick_y_axis", kHatVertical},
    {"joyb_fire", 0},
    {"joyb_speed", 1},
    {"joyb_use", 2},
    {"joyb_jump", 3},
    {"joyb_strafeleft", 6},
    {"joyb_straferight", 7},
    {"joyb_prevweapon", 4},
    {"joyb_nextweapon", 5},
    {"joyb_menu_activate", 12},
    {nullptr, 0},
};

constexpr joystick_config_t airflo_controller[] = {
    {"joystick_x_axis", kHatHorizontal},
    {"joystick_y_axis", kHatVertical},
    {"joyb_fire", 2},
    {"joyb_speed", 0},
    {"joyb_jump", 3},
    {"joyb_use", 1},
    {"joyb_strafeleft", 6},
    {"joyb_straferight", 7},
    {"joyb_prevweapon", 4},
    {"joyb_nextweapon", 5},
    {"joyb_menu_activate", 9},
    {nullptr, 0},
};

constexpr joystick_config_t wii_controller_wjoy[] = {
    {"joystick_x_axis", JoystickButtonAxis(2, 3)},
    {"joystick_y_axis", JoystickButtonAxis(1, 0)},
    {"joyb_fire", 9},
    {"joyb_speed", 10},
    {"joyb_use", 5},
    {"joyb_prevweapon", 7},
    {"joyb_nextweapon", 6},
    {"joyb_menu_activate", 9},
    {nullptr, 0},
};

constexpr joystick_config_t xbox360_controller[] = {
    {"joystick_x_axis", kHatHorizontal},
    {"joystick_y_axis", kHatVertical},
    {"joystick_strafe_axis", 2},
    {"joyb_fire", 2},
    {"joyb_speed", 0},
    {"joyb_jump", 3},
    {"joyb_use", 1},
    {"joyb_prevweapon", 4},
    {"joyb_nextweapon", 5},
    {"joyb_menu_activate", 9},
    {nullptr, 0},
};

constexpr joystick_config_t xbox360_controller_linux[] = {
    {"joystick_x_axis", kHatHorizontal},
    {"joystick_y_axis", kHatVertical},
    {"joyb_fire", 2},
    {"joyb_speed", 0},
    {"joyb_jump", 3},
    {"joyb_use", 1},
    {"joyb_strafeleft", 4},
    {"joyb_straferight", 5},
    {"joyb_menu_activate", 7},
    {"joyb_prevweapon", 6},
    {nullptr, 0},
};

constexpr joystick_config_t logitech_f310_controller[] = {
    {"joystick_x_axis", kHatHorizontal},
    {"joystick_y_axis", kHatVertical},
    {"joyb_fire", 0},
    {"joyb_speed", 1},
    {"joyb_jump", 3},
    {"joyb_use", 2},
    {"joyb_strafeleft", 6},
    {"joyb_straferight", 7},
    {"joyb_prevweapon", 4},
    {"joyb_nextweapon", 5},
    {"joyb_menu_activate", 11},
    {nullptr, 0},
};

constexpr joystick_config_t multilaser_js030_controller[] = {
    {"joystick_x_axis", 0}, {"joystick_y_axis", 1},    {"joyb_fire", 3},
    {"joyb_speed", 2},      {"joyb_use", 1},           {"joyb_jump", 0},
    {"joyb_strafeleft", 6}, {"joyb_straferight", 7},   {"joyb_prevweapon", 4},
    {"joyb_nextweapon", 5}, {"joyb_menu_activate", 9}, {nullptr, 0},
};

constexpr joystick_config_t buffalo_classic_controller[] = {
    {"joystick_x_axis", 0}, {"joystick_y_axis", 1},
    {"joyb_use", 0},        {"joyb_speed", 1},
    {"joyb_jump", 2},       {"joyb_fire", 3},
    {"joyb_strafeleft", 4}, {"joyb_straferight", 5},
    {"joyb_prevweapon", 6}, {"joyb_menu_activate", 7},
    {nullptr, 0},
};

constexpr joystick_config_t pc_gameport_controller[] = {
    {"joystick_x_axis", 0}, {"joystick_y_axis", 1}, {"joyb_fire", 0}, {"joyb_strafe", 1},
    {"joyb_use", 3},        {"joyb_speed", 2},      {nullptr, 0},
};

constexpr joystick_config_t nes30_pro_controller[] = {
    {"joystick_x_axis", kHatHorizontal},
    {"joystick_y_axis", kHatVertical},
    {"joyb_fire", 4},
    {"joyb_speed", 1},
    {"joyb_jump", 3},
    {"joyb_use", 0},
    {"joyb_strafeleft", 6},
    {"joyb_straferight", 7},
    {"joyb_prevweapon", 8},
    {"joyb_nextweapon", 9},
    {"joyb_menu_activate", 11},
    {"joyb_toggle_automap", 10},
    {nullptr, 0},
};

constexpr joystick_config_t sfc30_controller[] = {
    {"joystick_x_axis", 0},
    {"joystick_y_axis", 1},
    {"joyb_fire", 4},
    {"joyb_speed", 1},
    {"joyb_jump", 3},
    {"joyb_use", 0},
    {"joyb_strafeleft", 6},
    {"joyb_straferight", 7},
    {"joyb_menu_activate", 11},
    {"joyb_toggle_automap", 10},
    {nullptr, 0},
};

} // namespace

const joystick_config_t empty_defaults[] = {
    {"joystick_x_axis", -1},
    {"joystick_x_invert", 0},
    {"joystick_y_axis", -1},
    {"joystick_y_invert", 0},
    {"joystick_strafe_axis", -1},
    {"joystick_strafe_invert", 0},
    {"joystick_look_axis", -1},
    {"joystick_look_invert", 0},
    {"joyb_fire", -1},
    {"joyb_use", -1},
    {"joyb_strafe", -1},
    {"joyb_speed", -1},
    {"joyb_strafeleft", -1},
    {"joyb_straferight", -1},
    {"joyb_prevweapon", -1},
    {"joyb_nextweapon", -1},
    {"joyb_jump", -1},
    {"joyb_menu_activate", -1},
    {"joyb_toggle_automap", -1},
    // physical button 10 keeps its value
    {"joystick_physical_button0", 0},
    {"joystick_physical_button1", 1},
    {"joystick_physical_button2", 2},
    {"joystick_physical_button3", 3},
    {"joystick_physical_button4", 4},
    {"joystick_physical_button5", 5},
    {"joystick_physical_button6", 6},
    {"joystick_physical_button7", 7},
    {"joystick_physical_button8", 8},
    {"joystick_physical_button9", 9},
    {nullptr, 0},
};

const known_joystick_t known_joysticks[NUM_KNOWN_JOYSTICKS] = {
    {"PLAYSTATION(R)3 Controller", 4, 19, 0, ps3_controller},
    {"AIRFLO             ", 4, 13, 1, airflo_controller},
    {"Wiimote (*", 6, 26, 0, wii_controller_wjoy},
    {"Controller (XBOX 360 For Windows)", 5, 10, 1, xbox360_controller},
    {"Controller (XBOX One For Windows)", 5, 10, 1, xbox360_controller},
    {"Microsoft X-Box 360 pad", 6, 11, 1, xbox360_controller_linux},
    {"Microsoft X-Box One pad", 6, 11, 1, xbox360_controller_linux},
    {"Logitech Dual Action", 4, 12, 1, logitech_f310_controller},
    {"USB Vibration Joystick", 4, 12, 1, multilaser_js030_controller},
    {"USB,2-axis 8-button gamepad  ", 2, 8, 0, buffalo_classic_controller},
    {"Wireless Controller", 6, 14, 1, ps4_ds4_controller},
    {"WiseGroup.,Ltd Gameport to USB Controller", 4, 8, 1, pc_gameport_controller},
    {"Gameport to USB Controller", 2, 8, 1, pc_gameport_controller},
    {"8Bitdo NES30 Pro", 4, 16, 1, nes30_pro_controller},
    {"8Bitdo NES30 Pro*", 6, 15, 1, nes30_pro_controller},
    {"8Bitdo NES30 Pro", 6, 16, 1, nes30_pro_controller},
    {"8Bitdo NES30 Pro Joystick", 6, 16, 1, nes30_pro_controller},
    {"8Bitdo NES30 Pro", 4, 15, 1, nes30_pro_controller},
    {"8Bitdo FC30 Pro", 4, 16, 1, nes30_pro_controller},
    {"8Bitdo FC30 Pro*", 6, 15, 1, nes30_pro_controller},
    {"8Bitdo FC30 Pro", 6, 16, 1, nes30_pro_controller},
    {"8Bitdo FC30 Pro", 4, 15, 1, nes30_pro_controller},
    {"8Bitdo SFC30 GamePad*", 4, 16, 1, sfc30_controller},
    {"8Bitdo SFC30 GamePad*", 6, 16, 1, sfc30_controller},
    {"8Bitdo SNES30 GamePad*", 4, 16, 1, sfc30_controller},
    {"SFC30 *", 4, 12, 1, sfc30_controller},
    {"8Bitdo NES30 GamePad*", 4, 16, 1, sfc30_controller},
    {"8Bitdo FC30 GamePad*", 4, 16, 1, sfc30_controller},
    {"NES30*", 4, 12, 1, sfc30_controller},
    {"FC30*", 4, 12, 1, sfc30_controller},
};

namespace
{

// The action variables, each at its canonical virtual button.
int *const all_joystick_buttons[NUM_VIRTUAL_BUTTONS] = {
    &joybfire,       &joybuse,        &joybstrafe, &joybspeed, &joybstrafeleft, &joybstraferight,
    &joybprevweapon, &joybnextweapon, &joybjump,   &joybmenu,  &joybautomap,
};

// The actions with their captions, in the window's order.
struct button_caption_t
{
    const char *caption;
    int *variable;
};
constexpr button_caption_t button_captions[] = {
    {"Fire/Attack", &joybfire},
    {"Strafe Left", &joybstrafeleft},
    {"Use", &joybuse},
    {"Strafe Right", &joybstraferight},
    {"Previous weapon", &joybprevweapon},
    {"Strafe", &joybstrafe},
    {"Next weapon", &joybnextweapon},
    {"Speed", &joybspeed},
    {"Jump", &joybjump},
    {"Activate menu", &joybmenu},
    {"Toggle Automap", &joybautomap},
};
static_assert(std::size(button_captions) == NUM_VIRTUAL_BUTTONS);

const char *ButtonCaption(const int *variable)
{
    return std::ranges::find(button_captions, variable, &button_caption_t::variable)->caption;
}

// The subsystem has been started by this module.
int joystick_initted = 0;

// The devices that calibration opened, by device index (null where a
// device would not open).
std::vector<SDL_Joystick *> all_joysticks;

// The window's own state, freed when it closes.
struct joystick_window_t
{
    txt_button_t *joystick_button;
    txt_joystick_axis_t *x_axis_widget;
    txt_joystick_axis_t *y_axis_widget;
    txt_window_t *calibration_window;
    int calibrate_button; // the button pressed to start calibration, -1 before
    SDL_Joystick *live;   // the configured controller, open while the window is
};

// Controllers opened by OpenConfiguredJoystick and not closed yet: their
// events stay on while there is one.
int configured_open = 0;

void OpenLiveJoystick(joystick_window_t *state);

// joybspeed holding always run rather than a button.
bool IsAlwaysRun(const int *variable)
{
    return variable == &joybspeed && *variable >= 20;
}

bool SameGUID(SDL_JoystickGUID a, SDL_JoystickGUID b)
{
    return memcmp(a.data, b.data, sizeof(a.data)) == 0;
}

// The configured device is connected at joystick_index.
bool ConfiguredDeviceAtIndex(SDL_JoystickGUID guid)
{
    return joystick_index >= 0 && joystick_index < SDL_NumJoysticks() &&
           SameGUID(SDL_JoystickGetDeviceGUID(joystick_index), guid);
}

bool HasStoredGUID(void)
{
    return joystick_guid[0] != '\0';
}

SDL_JoystickGUID ConfiguredGUID(void)
{
    return SDL_JoystickGetGUIDFromString(joystick_guid);
}

bool NameMatches(const char *pattern, const char *name)
{
    const size_t length = strlen(pattern);

    if (length > 0 && pattern[length - 1] == '*')
    {
        return strncmp(pattern, name, length - 1) == 0;
    }
    return strcmp(pattern, name) == 0;
}

SDL_Joystick *OpenedJoystick(int index)
{
    if (index < 0 || index >= static_cast<int>(all_joysticks.size()))
    {
        return nullptr;
    }
    return all_joysticks[index];
}

const char *JoystickName(SDL_Joystick *joystick)
{
    const char *name = SDL_JoystickName(joystick);

    return name != nullptr ? name : "";
}

void SetIntVariable(const char *name, int value)
{
    char text[10];

    M_snprintf(text, sizeof(text), "%i", value);
    M_SetVariable(name, text);
}

void SetJoystickButtonLabel(txt_button_t *joystick_button)
{
    const SDL_JoystickGUID guid = ConfiguredGUID();

    if (!usejoystick || !HasStoredGUID())
    {
        TXT_SetButtonLabel(joystick_button, "None set");
    }
    else if (ConfiguredDeviceAtIndex(guid))
    {
        const char *name = SDL_JoystickNameForIndex(joystick_index);

        TXT_SetButtonLabel(joystick_button, name != nullptr ? name : "Unnamed controller");
    }
    else
    {
        TXT_SetButtonLabel(joystick_button, "Not found (device disconnected?)");
    }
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
    if (!joystick_initted && SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0)
    {
        joystick_initted = 1;
    }
}

void UnInitJoystick(void)
{
    if (joystick_initted)
    {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        joystick_initted = 0;
    }
}

void UpdateJoystickIndex(void)
{
    const SDL_JoystickGUID guid = ConfiguredGUID();

    if (ConfiguredDeviceAtIndex(guid))
    {
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
    {
        if (SameGUID(SDL_JoystickGetDeviceGUID(i), guid))
        {
            joystick_index = i;
            return;
        }
    }
}

namespace
{

// As OpenConfiguredJoystick, without a word when there is none.
SDL_Joystick *OpenJoystickIfConfigured(void)
{
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
    {
        return nullptr;
    }
    SDL_Joystick *joystick = !HasStoredGUID() || ConfiguredDeviceAtIndex(ConfiguredGUID())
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

} // namespace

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

int SetJoystickGUID(int instance_id)
{
    for (size_t i = 0; i < all_joysticks.size(); ++i)
    {
        if (all_joysticks[i] != nullptr && SDL_JoystickInstanceID(all_joysticks[i]) == instance_id)
        {
            char guid[33];

            SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(all_joysticks[i]), guid, sizeof(guid));
            M_SetVariable("joystick_guid", guid);
            joystick_index = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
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
        if (NameMatches(known.name, name) && known.axes == axes && known.buttons == buttons &&
            known.hats == hats)
        {
            return &known;
        }
    }
    return nullptr;
}

namespace
{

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

} // namespace

int IsKnownJoystick(int index)
{
    if (GetJoystickType(index) != nullptr)
    {
        return 1;
    }
    fputs(UnknownJoystickReport(index).c_str(), stdout);
    return 0;
}

void LoadConfigurationSet(const joystick_config_t *configs)
{
    int button = 0;

    for (const joystick_config_t *config = configs; config->name != nullptr; ++config)
    {
        if (strcmp(config->name, "joyb_speed") == 0 && IsAlwaysRun(&joybspeed))
        {
            continue;
        }
        if (M_StringStartsWith(config->name, "joyb_") && config->value >= 0)
        {
            char physical[32];

            // more buttons than virtual ones would be saved under no key
            if (button >= NUM_VIRTUAL_BUTTONS)
            {
                continue;
            }
            M_snprintf(physical, sizeof(physical), "joystick_physical_button%i", button);
            SetIntVariable(physical, config->value);
            SetIntVariable(config->name, button);
            ++button;
        }
        else
        {
            SetIntVariable(config->name, config->value);
        }
    }
}

void LoadKnownConfiguration(void)
{
    const known_joystick_t *known = GetJoystickType(joystick_index);

    if (known != nullptr)
    {
        LoadConfigurationSet(empty_defaults);
        LoadConfigurationSet(known->configs);
    }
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
    int new_mapping[NUM_VIRTUAL_BUTTONS];

    for (int i = 0; i < NUM_VIRTUAL_BUTTONS; ++i)
    {
        int *variable = all_joystick_buttons[i];

        if (*variable < 0 || IsAlwaysRun(variable))
        {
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
    for (int *variable : all_joystick_buttons)
    {
        if (*variable >= 0 && !IsAlwaysRun(variable) &&
            PhysicalForVirtualButton(*variable) == physbutton)
        {
            if (variable != taker)
            {
                char button[20];
                M_snprintf(button, sizeof(button), "BUTTON #%i", physbutton + 1);
                NoteBindingTaken(button, ButtonCaption(variable));
            }
            *variable = -1;
        }
    }
}

int VirtualButtonForVariable(int *variable)
{
    for (int i = 0; i < NUM_VIRTUAL_BUTTONS; ++i)
    {
        if (all_joystick_buttons[i] == variable)
        {
            return i;
        }
    }
    I_Error("Couldn't find virtual button");
}

namespace
{

// Controllers outside the table that SDL's own controller database knows
// get a set built from SDL's mapping of their raw inputs: the left stick
// moves and strafes, the right stick turns and looks (the D-pad moves and
// turns when a stick is missing), and the face buttons, shoulders, back and
// start take the actions.
class ControllerSet
{
  public:
    // Builds the set of the device at the index; empty when SDL does not
    // know it as a game controller.
    explicit ControllerSet(int index)
    {
        if (!SDL_IsGameController(index) || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        {
            return;
        }
        controller_ = SDL_GameControllerOpen(index);
        if (controller_ != nullptr)
        {
            AddAxes();
            AddButtons();
            SDL_GameControllerClose(controller_);
            configs_.push_back({nullptr, 0});
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    bool empty() const { return configs_.empty(); }
    const joystick_config_t *data() const { return configs_.data(); }

  private:
    void Add(const char *name, int value) { configs_.push_back({name, value}); }

    // A mapping may come from the user's environment (SDL_GAMECONTROLLERCONFIG):
    // numbers the axis encoding cannot hold are not taken.
    static bool Encodable(int number) { return number >= 0 && number <= 255; }

    // The raw input of a stick axis as an axis value, or -1.
    int StickAxis(SDL_GameControllerAxis axis, int hat_direction) const
    {
        const SDL_GameControllerButtonBind bind =
            SDL_GameControllerGetBindForAxis(controller_, axis);

        switch (bind.bindType)
        {
        case SDL_CONTROLLER_BINDTYPE_AXIS:
            return bind.value.axis < JOYSTICK_AXIS_BUTTONS ? bind.value.axis : -1;
        case SDL_CONTROLLER_BINDTYPE_HAT:
            return Encodable(bind.value.hat.hat)
                       ? JoystickHatAxis(bind.value.hat.hat, hat_direction)
                       : -1;
        default:
            return -1;
        }
    }

    // The D-pad's two directions as an axis value with its invert flag:
    // a hat, or two buttons (negative first).
    bool DpadAxis(SDL_GameControllerButton negative, SDL_GameControllerButton positive,
                  int hat_direction, int *axis, int *invert) const
    {
        const SDL_GameControllerButtonBind n = SDL_GameControllerGetBindForButton(controller_,
                                                                                  negative),
                                           p = SDL_GameControllerGetBindForButton(controller_,
                                                                                  positive);

        if (n.bindType == SDL_CONTROLLER_BINDTYPE_HAT && Encodable(n.value.hat.hat))
        {
            *axis = JoystickHatAxis(n.value.hat.hat, hat_direction);
            // the hat's own negative end is up or left
            *invert = (n.value.hat.hat_mask & (SDL_HAT_DOWN | SDL_HAT_RIGHT)) != 0;
            return true;
        }
        if (n.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON &&
            p.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON && Encodable(n.value.button) &&
            Encodable(p.value.button))
        {
            *axis = JoystickButtonAxis(n.value.button, p.value.button);
            *invert = 0;
            return true;
        }
        return false;
    }

    void AddMovement(const char *axis_name, const char *invert_name, int stick_axis,
                     SDL_GameControllerButton negative, SDL_GameControllerButton positive,
                     int hat_direction)
    {
        int axis = stick_axis, invert = 0;

        if (axis < 0 && !DpadAxis(negative, positive, hat_direction, &axis, &invert))
        {
            return;
        }
        Add(axis_name, axis);
        Add(invert_name, invert);
    }

    void AddAxes(void)
    {
        AddMovement("joystick_y_axis", "joystick_y_invert",
                    StickAxis(SDL_CONTROLLER_AXIS_LEFTY, JOYSTICK_HAT_VERTICAL),
                    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                    JOYSTICK_HAT_VERTICAL);
        AddMovement("joystick_x_axis", "joystick_x_invert",
                    StickAxis(SDL_CONTROLLER_AXIS_RIGHTX, JOYSTICK_HAT_HORIZONTAL),
                    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                    JOYSTICK_HAT_HORIZONTAL);

        const int strafe = StickAxis(SDL_CONTROLLER_AXIS_LEFTX, JOYSTICK_HAT_HORIZONTAL),
                  look = StickAxis(SDL_CONTROLLER_AXIS_RIGHTY, JOYSTICK_HAT_VERTICAL);
        if (strafe >= 0)
        {
            Add("joystick_strafe_axis", strafe);
        }
        if (look >= 0)
        {
            Add("joystick_look_axis", look);
        }
    }

    void AddButtons(void)
    {
        const struct
        {
            const char *name;
            SDL_GameControllerButton button;
        } actions[] = {
            {"joyb_fire", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
            {"joyb_speed", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
            {"joyb_use", SDL_CONTROLLER_BUTTON_A},
            {"joyb_jump", SDL_CONTROLLER_BUTTON_B},
            {"joyb_prevweapon", SDL_CONTROLLER_BUTTON_X},
            {"joyb_nextweapon", SDL_CONTROLLER_BUTTON_Y},
            {"joyb_menu_activate", SDL_CONTROLLER_BUTTON_START},
            {"joyb_toggle_automap", SDL_CONTROLLER_BUTTON_BACK},
        };
        for (const auto &action : actions)
        {
            const SDL_GameControllerButtonBind bind =
                SDL_GameControllerGetBindForButton(controller_, action.button);

            if (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON)
            {
                Add(action.name, bind.value.button);
            }
        }
    }

    SDL_GameController *controller_ = nullptr;
    std::vector<joystick_config_t> configs_;
};

// Loads the set built from SDL's mapping of the configured device; false
// when SDL does not know it.
bool LoadControllerConfiguration(void)
{
    const ControllerSet set(joystick_index);

    if (set.empty())
    {
        return false;
    }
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
        const std::string text =
            TXT_WrapText(report.substr(0, report.size() - 1).c_str(), TXT_SCREEN_W - 4);
        TXT_AddWidget(axis->config_window, TXT_NewLabel(text.c_str()));
    }
}

void CalibrateXAxis(void *user_data)
{
    joystick_window_t *state = static_cast<joystick_window_t *>(user_data);

    TXT_ConfigureJoystickAxis(state->x_axis_widget, state->calibrate_button, nullptr, nullptr);
}

int CalibrationEventCallback(SDL_Event *event, void *user_data)
{
    joystick_window_t *state = static_cast<joystick_window_t *>(user_data);

    if (event->type != SDL_JOYBUTTONDOWN || !SetJoystickGUID(event->jbutton.which))
    {
        return 0;
    }
    usejoystick = 1;
    state->calibrate_button = event->jbutton.button;

    // the set is loaded while the devices are still open
    bool configured = IsKnownJoystick(joystick_index);
    if (configured)
    {
        LoadKnownConfiguration();
    }
    else
    {
        configured = LoadControllerConfiguration();
    }
    const std::string report = configured ? "" : UnknownJoystickReport(joystick_index);
    TXT_CloseWindow(state->calibration_window);
    if (!configured)
    {
        // forward and backward first, then turning; the user is told why
        TXT_ConfigureJoystickAxis(state->y_axis_widget, state->calibrate_button, CalibrateXAxis,
                                  state);
        ShowUnknownJoystick(state->y_axis_widget, report);
    }
    return 1;
}

void CalibrateWindowClosed(void *, void *user_data)
{
    joystick_window_t *state = static_cast<joystick_window_t *>(user_data);

    TXT_SDL_SetEventCallback(nullptr, nullptr);
    state->calibration_window = nullptr;
    SetJoystickButtonLabel(state->joystick_button);
    CloseAllJoysticks();
    OpenLiveJoystick(state);
}

void NoJoystick(joystick_window_t *state)
{
    TXT_MessageBox(nullptr, "No gamepads or joysticks could be found.\n\n"
                            "Try configuring your controller from within\n"
                            "your OS first. Maybe you need to install\n"
                            "some drivers or otherwise configure it.");
    usejoystick = 0;
    joystick_index = -1;
    SetJoystickButtonLabel(state->joystick_button);
}

void CalibrateJoystick(void *, void *user_data)
{
    joystick_window_t *state = static_cast<joystick_window_t *>(user_data);

    if (!OpenAllJoysticks())
    {
        NoJoystick(state);
        return;
    }
    state->calibration_window =
        NewCalibrationWindow(TXT_NewLabel("Center the D-pad or joystick,\nand press a button."));

    TXT_SDL_SetEventCallback(CalibrationEventCallback, state);
    TXT_SignalConnect(state->calibration_window, "closed", CalibrateWindowClosed, state);

    // no controller is configured until a button is pressed
    usejoystick = 0;
    joystick_index = -1;
}

void AddAxisRow(txt_window_t *window, const char *caption, txt_joystick_axis_t *axis)
{
    TXT_AddWidgets(window, TXT_NewLabel(caption), axis, &txt_table_overflow_right,
                   &txt_table_overflow_right, &txt_table_empty, &txt_table_empty, nullptr);
}

void AddButton(txt_window_t *window, const char *caption, int *variable)
{
    TXT_AddWidgets(window, TXT_NewLabel(caption), TXT_NewJoystickInput(variable), &txt_table_empty,
                   nullptr);
}

void CloseLiveJoystick(joystick_window_t *state)
{
    if (state->live != nullptr)
    {
        CloseConfiguredJoystick(state->live);
        state->live = nullptr;
    }
}

// The configured controller open for the line that shows it respond.
void OpenLiveJoystick(joystick_window_t *state)
{
    CloseLiveJoystick(state);
    if (usejoystick && HasStoredGUID())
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
    SetJoystickButtonLabel(state->joystick_button);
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
    txt_window_t *window = TXT_NewWindow("Gamepad/Joystick configuration");

    state->calibrate_button = -1;
    TXT_SignalConnect(window, "closed", FreeWindowState, state);
    TXT_SetTableColumns(window, 6);
    TXT_SetColumnWidths(window, 18, 10, 1, 15, 10, 0);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-gamepad"));

    state->x_axis_widget =
        TXT_NewJoystickAxis(&joystick_x_axis, &joystick_x_invert, JOYSTICK_AXIS_HORIZONTAL);
    state->y_axis_widget =
        TXT_NewJoystickAxis(&joystick_y_axis, &joystick_y_invert, JOYSTICK_AXIS_VERTICAL);
    state->joystick_button = TXT_NewButton("");

    TXT_AddWidgets(window, TXT_NewLabel("Controller"), state->joystick_button, &txt_table_eol,
                   TXT_NewSeparator("Axes"), nullptr);
    AddAxisRow(window, "Forward/backward", state->y_axis_widget);
    AddAxisRow(window, "Turn left/right", state->x_axis_widget);
    AddAxisRow(window, "Strafe left/right",
               TXT_NewJoystickAxis(&joystick_strafe_axis, &joystick_strafe_invert,
                                   JOYSTICK_AXIS_HORIZONTAL));
    AddAxisRow(
        window, "Look up/down",
        TXT_NewJoystickAxis(&joystick_look_axis, &joystick_look_invert, JOYSTICK_AXIS_VERTICAL));

    TXT_AddWidget(window, TXT_NewSeparator("Buttons"));
    for (const button_caption_t &button : button_captions)
    {
        // always run needs no button
        const bool shown = button.variable == &joybspeed  ? !IsAlwaysRun(&joybspeed)
                           : button.variable == &joybjump ? GetMissionConfig()->has_jump
                                                          : true;
        if (shown)
        {
            AddButton(window, button.caption, button.variable);
        }
    }
    TXT_AddWidgets(window, &txt_table_eol, TXT_NewPadState(&state->live), &txt_table_eol, nullptr);
    AddBindingNote(window);

    TXT_SignalConnect(state->joystick_button, "pressed", CalibrateJoystick, state);
    AddTestAction(window);

    // the controller is a setting too, chosen through its button
    std::vector<const void *> controller{&usejoystick, &joystick_index, &joystick_guid};
    for (const int &button : joystick_physical_buttons)
    {
        controller.push_back(&button);
    }
    TXT_SignalConnect(AddRestoreDefaults(window, controller), "changed", ShowController, state);
    ShowController(nullptr, state);
}
