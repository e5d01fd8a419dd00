/*
 * Constant data that turns a recognised controller into a list of key and value settings. A row of
 * known_joysticks leads by its configs pointer to one of the sets, and several rows may share a
 * set. The sets name only what differs from empty_defaults, which is loaded first, so loading a
 * set alone would leave older settings in place. Each array has no stored length and must end with
 * a null name, or a reader would run past it.
 */
#include "controller_db.h"

#include "joystick_device.h"

namespace
{

// An axis setting holds either a plain axis number or a value packed by a helper, here for hat 0;
// JoystickButtonAxis does the same for a pair of buttons. The rows whose sets use the hat values
// all declare one hat.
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

// The one set that fills joystick_strafe_axis, with physical axis 2. It names no strafe buttons,
// so joyb_strafeleft and joyb_straferight keep the -1 of empty_defaults.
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

// What a number means depends on its key: 0 is a physical axis for joystick_x_axis but a button
// for joyb_jump, so the repeated 0 and 1 do not clash.
constexpr joystick_config_t multilaser_js030_controller[] = {
    {"joystick_x_axis", 0}, {"joystick_y_axis", 1},    {"joyb_fire", 3},
    {"joyb_speed", 2},      {"joyb_use", 1},           {"joyb_jump", 0},
    {"joyb_strafeleft", 6}, {"joyb_straferight", 7},   {"joyb_prevweapon", 4},
    {"joyb_nextweapon", 5}, {"joyb_menu_activate", 9}, {nullptr, 0},
};

// Uses each of the eight buttons its row declares, 0 to 7, once; joyb_nextweapon is left out and
// stays at -1.
constexpr joystick_config_t buffalo_classic_controller[] = {
    {"joystick_x_axis", 0}, {"joystick_y_axis", 1},
    {"joyb_use", 0},        {"joyb_speed", 1},
    {"joyb_jump", 2},       {"joyb_fire", 3},
    {"joyb_strafeleft", 4}, {"joyb_straferight", 5},
    {"joyb_prevweapon", 6}, {"joyb_menu_activate", 7},
    {nullptr, 0},
};

// Shared by a row with four axes and one with two, which works because it uses only axes 0 and 1.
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

// Has the same button numbers as nes30_pro_controller but steers by axes 0 and 1 and leaves out
// the weapon buttons. Its highest button is 11, which still fits the rows that declare only 12
// buttons.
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

// Here -1 stands for no axis or button, as 0 is a valid number for both. A key that some set names
// needs a row here too; otherwise its value from an earlier controller would survive loading a set
// without it.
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

// Names repeat with different counts, as "8Bitdo NES30 Pro" does with 4 axes and 16 buttons, 6 and
// 16, and 4 and 15, so a name alone does not pick a row. Trailing spaces belong to the reported
// name and must stay. The array size is fixed: a row beyond NUM_KNOWN_JOYSTICKS does not compile,
// while a missing one leaves a last entry with a null name, so change the constant together with
// the rows. Editing a shared set affects each row that points to it, nine in the case of
// nes30_pro_controller.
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
