/*
 * Shows the mouse button bound to one control and rebinds it from a prompt. The shared binding
 * prompt code handles the field's own keys and clicks and calls OpenPromptWindow through kPrompt.
 * The prompt's listener, MousePressCallback, turns the mouse code into a button number counted
 * from 0 and hands it to StoreBinding. The drawer turns that number back into text with
 * TXT_GetMouseButtonDescription, which other code can call too.
 */
#include "txt_mouseinput.h"

#include <iterator>

#include "binding_prompt.h"
#include "m_bounded.h"

namespace
{

txt_mouse_input_t *AsMouseInput(void *mouse_input)
{
    return static_cast<txt_mouse_input_t *>(mouse_input);
}

void OpenPromptWindow(void *mouse_input);

constexpr binding_prompt_t kPrompt = {
    .width = 10,
    .none = -1,
    .open_prompt = OpenPromptWindow,
};

} // namespace

void TXT_GetMouseButtonDescription(int button, char *buf, size_t buf_len)
{
    // Indexed by button number, so the order matters: 0 is left, 1 is right and 2 is the middle
    // button. Numbers past the end are shown counted from 1, so 3 becomes "BUTTON #4".
    constexpr const char *names[] = {"LEFT", "RIGHT", "MID"};

    if (button < 0)
    {
        M_StringCopy(buf, "(none)", buf_len);
    }
    else if (button < static_cast<int>(std::size(names)))
    {
        M_StringCopy(buf, names[button], buf_len);
    }
    else
    {
        // widened, so that the largest number a file can hold still counts on
        M_snprintf(buf, buf_len, "BUTTON #%lli", static_cast<long long>(button) + 1);
    }
}

txt_mouse_input_t *TXT_NewMouseInput(int *variable)
{
    txt_mouse_input_t *mouse_input = TXT_AllocWidget<txt_mouse_input_t>();

    TXT_InitWidget(mouse_input, &txt_mouse_input_class);
    mouse_input->variable = variable;
    return mouse_input;
}

namespace
{

void TXT_MouseInputSizeCalc(void *mouse_input)
{
    BindingPromptSizeCalc(mouse_input, &kPrompt);
}

void TXT_MouseInputDrawer(void *uncast_mouse_input)
{
    txt_mouse_input_t *mouse_input = AsMouseInput(uncast_mouse_input);
    // The longest text, "BUTTON #2147483648", has 18 characters and fits with its terminator.
    char name[20];

    TXT_GetMouseButtonDescription(*mouse_input->variable, name, sizeof(name));
    BindingPromptDrawField(mouse_input, name, kPrompt.width);
}

// Tells whether a cell lies on one of the window's action widgets. An action slot can be null and
// is skipped.
bool OnAction(txt_window_t *window, int x, int y)
{
    for (txt_widget_t *action : window->actions)
    {
        if (action != nullptr && TXT_PointInWidget(action, x, y))
        {
            return true;
        }
    }
    return false;
}

// Takes every press that reaches the prompt, wherever it is, but a click on
// the prompt's own action, which acts as the action.
int MousePressCallback(txt_window_t *window, int x, int y, int b, void *user_data)
{
    txt_mouse_input_t *mouse_input = AsMouseInput(user_data);

    // Returning 0 leaves the click to the window, so the prompt can still be abandoned with the
    // mouse. Other buttons pressed on the action are bound like anywhere else.
    if (b == TXT_MOUSE_LEFT && OnAction(window, x, y))
    {
        return 0;
    }
    // Mouse codes start at TXT_MOUSE_BASE, which is 256, and the variable counts from 0: code 258
    // is stored as 2 and shown as "MID".
    StoreBinding(window, mouse_input, mouse_input->variable, b - TXT_MOUSE_BASE,
                 mouse_input->check_conflicts);
    return 1;
}

void OpenPromptWindow(void *uncast_mouse_input)
{
    txt_mouse_input_t *mouse_input = AsMouseInput(uncast_mouse_input);

    // Shift counts as it is when the prompt opens; the listener reads the saved value when the
    // press arrives.
    mouse_input->check_conflicts = BindingPromptChecksConflicts();

    txt_window_t *window = OpenBindingPrompt("Press the new mouse button...",
                                             "A terminal reports the left, middle and right\n"
                                             "buttons and the wheel: bind other buttons\n"
                                             "in setup's window.");
    TXT_SetMouseListener(window, MousePressCallback, mouse_input);
}

int TXT_MouseInputKeyPress(void *mouse_input, int key)
{
    return BindingPromptKeyPress(mouse_input, AsMouseInput(mouse_input)->variable, key, &kPrompt);
}

void TXT_MouseInputMousePress(void *mouse_input, int, int, int b)
{
    BindingPromptMousePress(mouse_input, b, &kPrompt);
}

// The record owns nothing.
void TXT_MouseInputDestructor(void *) {}

} // namespace

const txt_widget_class_t txt_mouse_input_class = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = TXT_MouseInputSizeCalc,
    .drawer = TXT_MouseInputDrawer,
    .key_press = TXT_MouseInputKeyPress,
    .destructor = TXT_MouseInputDestructor,
    .mouse_press = TXT_MouseInputMousePress,
    .layout = nullptr,
    .focus_change = nullptr,
};
