#include "compatibility.h"

#include "mode.h"
#include "textscreen.h"

void BindCompatibilityVariables(void) {}

void CompatibilitySettings(void *, void *)
{
    TXT_MessageBox(nullptr, "%s is not available yet.",
                   gamemission == gorv ? "Pelmness" : "Compatibility");
}
