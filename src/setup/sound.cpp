#include "sound.h"

#include "textscreen.h"

void BindSoundVariables(void) {}

void ConfigSound(void *, void *)
{
    TXT_MessageBox(nullptr, "%s is not available yet.", "Configure Sound");
}
