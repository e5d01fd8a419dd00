#include "mouse.h"

#include "m_config.h"
#include "mode.h"
#include "textscreen.h"

int usemouse = 1;
int novert = 1;
int grabmouse = 1;
int mouseSensitivity = 5;
int mouse_threshold = 10;
float mouse_acceleration = 2.0f;
int mouseSensitivity_x2 = 5;
int mouseSensitivity_y = 5;
int mouse_threshold_y = 0;
float mouse_acceleration_y = 1.0f;

void BindMouseVariables(void)
{
    M_BindIntVariable("use_mouse", &usemouse);
    M_BindIntVariable("novert", &novert);
    M_BindIntVariable("grabmouse", &grabmouse);
    M_BindIntVariable("mouse_sensitivity", &mouseSensitivity);
    M_BindIntVariable("mouse_threshold", &mouse_threshold);
    M_BindFloatVariable("mouse_acceleration", &mouse_acceleration);

    if (gamemission == gorv)
    {
        M_BindIntVariable("mouse_sensitivity_x2", &mouseSensitivity_x2);
        M_BindIntVariable("mouse_sensitivity_y", &mouseSensitivity_y);
        M_BindIntVariable("mouse_threshold_y", &mouse_threshold_y);
        M_BindFloatVariable("mouse_acceleration_y", &mouse_acceleration_y);
    }
}

void ConfigMouse(void *, void *)
{
    TXT_MessageBox(nullptr, "%s is not available yet.", "Configure Mouse");
}
