#include "mouse.h"

#include "textscreen.h"

void BindMouseVariables(void) {}

void ConfigMouse(void *, void *)
{
    TXT_MessageBox(nullptr, "%s is not available yet.", "Configure Mouse");
}
