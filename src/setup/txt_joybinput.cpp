/*
 * Shows the controller button bound to one action and rebinds it from a prompt. The shared binding
 * prompt code reaches OpenPromptWindow through kPrompt; that opens the controller and routes SDL
 * events to EventCallback while the prompt is up. The action variable holds a virtual button, and
 * joystick_physical_buttons maps it to the physical one, so a press changes the map and then
 * stores the virtual number. Closing the prompt undoes both the event routing and the open
 * controller.
 */
#include "txt_joybinput.h"

#include <SDL.h>

#include "binding_prompt.h"
#include "joystick_device.h"
#include "txt_gui.h"

namespace
{

txt_joystick_input_t *AsJoystickInput(void *input)
{
    return static_cast<txt_joystick_input_t *>(input);
}

void OpenPromptWindow(void *input);

constexpr binding_prompt_t kPrompt = {
    .width = 10,
    .none = -1,
    .open_prompt = OpenPromptWindow,
};

int EventCallback(SDL_Event *event, void *user_data)
{
    txt_joystick_input_t *input = AsJoystickInput(user_data);

    // everything else goes on to the window, so Escape closes the prompt
    if (event->type != SDL_JOYBUTTONDOWN)
    {
        return 0;
    }

    // renumber first, so that the button of this action is its own
    CanonicalizeButtons();
    const int vbutton = VirtualButtonForVariable(input->variable);
    const int physbutton = event->jbutton.button;

    // The other actions are cleared before vbutton is pointed at the new physical button, so the
    // map is still the old one while they are looked through.
    if (input->check_conflicts)
    {
        ClearVariablesUsingButton(physbutton, input->variable);
    }
    joystick_physical_buttons[vbutton] = physbutton;
    // The variable gets the virtual number, not the physical one. The last argument is false
    // because conflicts were settled above, so no "set" is asked for.
    StoreBinding(input->prompt_window, input, input->variable, vbutton, false);
    return 1;
}

// Receives the controller that OpenPromptWindow opened. Events are unhooked before it is closed,
// so no press is handled for a prompt that has gone.
void PromptWindowClosed(void *, void *user_data)
{
    TXT_SDL_SetEventCallback(nullptr, nullptr);
    CloseConfiguredJoystick(static_cast<SDL_Joystick *>(user_data));
}

void OpenPromptWindow(void *uncast_input)
{
    txt_joystick_input_t *input = AsJoystickInput(uncast_input);

    input->check_conflicts = BindingPromptChecksConflicts();

    SDL_Joystick *joystick = OpenConfiguredJoystick();
    // Without a controller no prompt appears, and as nothing has been hooked up yet there is
    // nothing to undo.
    if (joystick == nullptr)
    {
        return;
    }
    input->prompt_window = OpenBindingPrompt("Press the new button on the controller...", nullptr);
    TXT_SDL_SetEventCallback(EventCallback, input);
    TXT_SignalConnect(input->prompt_window, "closed", PromptWindowClosed, joystick);
}

} // namespace

txt_joystick_input_t *TXT_NewJoystickInput(int *variable)
{
    txt_joystick_input_t *input = TXT_AllocWidget<txt_joystick_input_t>();

    TXT_InitWidget(input, &txt_joystick_input_class);
    input->variable = variable;
    return input;
}

namespace
{

void TXT_JoystickInputSizeCalc(void *input)
{
    BindingPromptSizeCalc(input, &kPrompt);
}

void TXT_JoystickInputDrawer(void *uncast_input)
{
    txt_joystick_input_t *input = AsJoystickInput(uncast_input);
    char buf[20];

    // Negative means unbound and is tested first, so the lookup below gets 0 or more. Physical
    // button 0 shows as "BUTTON #1".
    if (*input->variable < 0)
    {
        M_StringCopy(buf, "(none)", sizeof(buf));
    }
    else
    {
        // widened, so that the largest number a file can hold still counts on
        M_snprintf(buf, sizeof(buf), "BUTTON #%lli",
                   static_cast<long long>(PhysicalForVirtualButton(*input->variable)) + 1);
    }
    BindingPromptDrawField(input, buf, kPrompt.width);
}

int TXT_JoystickInputKeyPress(void *input, int key)
{
    return BindingPromptKeyPress(input, AsJoystickInput(input)->variable, key, &kPrompt);
}

void TXT_JoystickInputMousePress(void *input, int, int, int b)
{
    BindingPromptMousePress(input, b, &kPrompt);
}

void TXT_JoystickInputDestructor(void *) {}

} // namespace

const txt_widget_class_t txt_joystick_input_class = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = TXT_JoystickInputSizeCalc,
    .drawer = TXT_JoystickInputDrawer,
    .key_press = TXT_JoystickInputKeyPress,
    .destructor = TXT_JoystickInputDestructor,
    .mouse_press = TXT_JoystickInputMousePress,
    .layout = nullptr,
    .focus_change = nullptr,
};
