/*
 * Shows the key bound to one control and rebinds it from a prompt. The shared binding prompt code
 * handles the field's keys and clicks and calls OpenPromptWindow through kPrompt. That puts the
 * input into raw mode and listens for one key, which KeyPressCallback stores through StoreBinding;
 * the window's "closed" signal then restores normal input.
 */
#include "txt_keyinput.h"

#include "binding_prompt.h"
#include "m_bounded.h"

namespace
{

txt_key_input_t *AsKeyInput(void *key_input)
{
    return static_cast<txt_key_input_t *>(key_input);
}

void OpenPromptWindow(void *key_input);

// An unbound key is 0 here, where the button fields use -1, because 0 is no key's code but is the
// number of a real button.
constexpr binding_prompt_t kPrompt = {
    .width = 8,
    .none = 0,
    .open_prompt = OpenPromptWindow,
};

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
    BindingPromptSizeCalc(key_input, &kPrompt);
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
    BindingPromptDrawField(key_input, name, kPrompt.width);
}

int KeyPressCallback(txt_window_t *window, int key, void *user_data)
{
    txt_key_input_t *key_input = AsKeyInput(user_data);

    // left to the box's own action, which closes it
    if (key == KEY_ESCAPE)
    {
        return 0;
    }
    // Uses the choice saved when the prompt opened; Shift's state at the moment of the answer
    // plays no part, so Shift itself can be bound.
    StoreBinding(window, key_input, key_input->variable, key, key_input->check_conflicts);
    return 1;
}

// However the prompt closes, keys are read by their symbols again.
void ReleaseGrab(void *, void *)
{
    TXT_SetInputMode(TXT_INPUT_NORMAL);
}

void OpenPromptWindow(void *uncast_key_input)
{
    txt_key_input_t *key_input = AsKeyInput(uncast_key_input);

    // Read now, while the key or click that opens the prompt is being handled, and kept in the
    // record for KeyPressCallback.
    key_input->check_conflicts = BindingPromptChecksConflicts();

    txt_window_t *window =
        OpenBindingPrompt("Press the new key...", "A terminal cannot report a lone Shift, Ctrl\n"
                                                  "or Alt, nor keypad keys in some terminals:\n"
                                                  "bind those in setup's window.");
    TXT_SetKeyListener(window, KeyPressCallback, key_input);
    // Connected before raw mode is switched on, so that each way of closing the window, by a
    // stored key or by Escape, brings normal input back. Without it the rest of the program would
    // go on reading raw keys.
    TXT_SignalConnect(window, "closed", ReleaseGrab, nullptr);
    TXT_SetInputMode(TXT_INPUT_RAW);
}

int TXT_KeyInputKeyPress(void *key_input, int key)
{
    return BindingPromptKeyPress(key_input, AsKeyInput(key_input)->variable, key, &kPrompt);
}

void TXT_KeyInputMousePress(void *key_input, int, int, int b)
{
    BindingPromptMousePress(key_input, b, &kPrompt);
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
