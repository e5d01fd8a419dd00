#include "txt_keyinput.h"

#include "m_bounded.h"

namespace
{

constexpr int kWidth = 8;

txt_key_input_t *AsKeyInput(void *key_input)
{
    return static_cast<txt_key_input_t *>(key_input);
}

} // namespace

txt_key_input_t *TXT_NewKeyInput(int *variable)
{
    txt_key_input_t *key_input = TXT_AllocWidget<txt_key_input_t>();

    TXT_InitWidget(key_input, &txt_key_input_class);
    key_input->variable = variable;
    return key_input;
}

namespace
{

void TXT_KeyInputSizeCalc(void *key_input)
{
    AsKeyInput(key_input)->widget.w = kWidth;
    AsKeyInput(key_input)->widget.h = 1;
}

void TXT_KeyInputDrawer(void *uncast_key_input)
{
    txt_key_input_t *key_input = AsKeyInput(uncast_key_input);
    char name[20];

    if (*key_input->variable == 0)
    {
        M_StringCopy(name, "(none)", sizeof(name));
    }
    else
    {
        TXT_GetKeyDescription(*key_input->variable, name, sizeof(name));
    }
    TXT_SetWidgetBG(key_input);
    TXT_FGColor(TXT_COLOR_BRIGHT_WHITE);
    TXT_DrawPaddedString(name, kWidth);
}

int KeyPressCallback(txt_window_t *window, int key, void *user_data)
{
    txt_key_input_t *key_input = AsKeyInput(user_data);

    // left to the box's own action, which closes it
    if (key == KEY_ESCAPE)
    {
        return 0;
    }
    *key_input->variable = key;
    if (key_input->check_conflicts)
    {
        TXT_EmitSignal(key_input, "set");
    }
    TXT_CloseWindow(window);
    return 1;
}

// However the prompt closes, keys are read by their symbols again.
void ReleaseGrab(void *, void *)
{
    TXT_SetInputMode(TXT_INPUT_NORMAL);
}

void OpenPromptWindow(txt_key_input_t *key_input)
{
    key_input->check_conflicts = !TXT_GetModifierState(TXT_MOD_SHIFT);

    txt_window_t *window =
        TXT_MessageBox(nullptr, "%s",
                       TXT_ScreenReportsEveryKey() ? "Press the new key..."
                                                   : "Press the new key...\n\n"
                                                     "A terminal cannot report a lone Shift, Ctrl\n"
                                                     "or Alt, nor keypad keys in some terminals:\n"
                                                     "bind those in setup's window.");
    TXT_SetKeyListener(window, KeyPressCallback, key_input);
    TXT_SignalConnect(window, "closed", ReleaseGrab, nullptr);
    TXT_SetInputMode(TXT_INPUT_RAW);
}

int TXT_KeyInputKeyPress(void *uncast_key_input, int key)
{
    txt_key_input_t *key_input = AsKeyInput(uncast_key_input);

    if (key == KEY_ENTER)
    {
        OpenPromptWindow(key_input);
        return 1;
    }
    // clears without touching other controls, and leaves the key to the
    // containers
    if (key == KEY_BACKSPACE || key == KEY_DEL)
    {
        *key_input->variable = 0;
    }
    return 0;
}

void TXT_KeyInputMousePress(void *key_input, int, int, int b)
{
    if (b == TXT_MOUSE_LEFT)
    {
        TXT_KeyInputKeyPress(key_input, KEY_ENTER);
    }
}

// The record owns nothing.
void TXT_KeyInputDestructor(void *) {}

} // namespace

const txt_widget_class_t txt_key_input_class = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = TXT_KeyInputSizeCalc,
    .drawer = TXT_KeyInputDrawer,
    .key_press = TXT_KeyInputKeyPress,
    .destructor = TXT_KeyInputDestructor,
    .mouse_press = TXT_KeyInputMousePress,
    .layout = nullptr,
    .focus_change = nullptr,
};
