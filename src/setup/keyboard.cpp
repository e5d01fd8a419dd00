#include "keyboard.h"

#include "textscreen.h"

void BindKeyboardVariables(void) {}

void ConfigKeyboard(void *, void *)
{
    TXT_MessageBox(nullptr, "%s is not available yet.", "Configure Keyboard");
}
