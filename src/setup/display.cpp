#include "display.h"

#include "textscreen.h"

void BindDisplayVariables(void) {}

void ConfigDisplay(void *, void *)
{
    TXT_MessageBox(nullptr, "%s is not available yet.", "Configure Display");
}

void SetDisplayDriver(void) {}
