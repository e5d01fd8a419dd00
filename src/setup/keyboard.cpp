#include "keyboard.h"

#include "m_config.h"
#include "textscreen.h"

int vanilla_keyboard_mapping = 1;

void BindKeyboardVariables(void)
{
    M_BindIntVariable("vanilla_keyboard_mapping", &vanilla_keyboard_mapping);
}

void ConfigKeyboard(void *, void *)
{
    TXT_MessageBox(nullptr, "%s is not available yet.", "Configure Keyboard");
}
