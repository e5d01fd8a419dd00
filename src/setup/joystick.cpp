#include "joystick.h"

#include "textscreen.h"

void BindJoystickVariables(void) {}

void ConfigJoystick(void *, void *)
{
    TXT_MessageBox(nullptr, "%s is not available yet.", "Configure Gamepad/Joystick");
}
