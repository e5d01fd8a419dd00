#include "joystick.h"

#include <cstdio>

#include "m_config.h"
#include "m_misc.h"
#include "textscreen.h"

int usejoystick = 0;
char *joystick_guid = nullptr;
int joystick_index = -1;

int joystick_x_axis = 0;
int joystick_x_invert = 0;
int joystick_y_axis = 1;
int joystick_y_invert = 0;
int joystick_strafe_axis = -1;
int joystick_strafe_invert = 0;
int joystick_look_axis = -1;
int joystick_look_invert = 0;

int joystick_physical_buttons[NUM_VIRTUAL_BUTTONS] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

void BindJoystickVariables(void)
{
    M_BindIntVariable("use_joystick", &usejoystick);
    M_BindIntVariable("joystick_index", &joystick_index);
    M_BindIntVariable("joystick_x_axis", &joystick_x_axis);
    M_BindIntVariable("joystick_y_axis", &joystick_y_axis);
    M_BindIntVariable("joystick_strafe_axis", &joystick_strafe_axis);
    M_BindIntVariable("joystick_look_axis", &joystick_look_axis);
    M_BindIntVariable("joystick_x_invert", &joystick_x_invert);
    M_BindIntVariable("joystick_y_invert", &joystick_y_invert);
    M_BindIntVariable("joystick_strafe_invert", &joystick_strafe_invert);
    M_BindIntVariable("joystick_look_invert", &joystick_look_invert);
    M_BindStringVariable("joystick_guid", &joystick_guid);

    for (int i = 0; i < NUM_VIRTUAL_BUTTONS; ++i)
    {
        char name[32];

        M_snprintf(name, sizeof(name), "joystick_physical_button%i", i);
        M_BindIntVariable(name, &joystick_physical_buttons[i]);
    }
}

void ConfigJoystick(void *, void *)
{
    TXT_MessageBox(nullptr, "%s is not available yet.", "Configure Gamepad/Joystick");
}
